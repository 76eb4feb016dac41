// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteSession.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/TextCodecs.h"

LinkActions WriteSession::BeginAttempt() {
    LinkActions out;
    Add(out, Pause(StartPauseMs));
    state_ = State::Idle;
    errorShown_ = false;
    blockSent_ = false;
    Add(out, Simple(LinkAction::Progress, 0));
    Add(out, Simple(LinkAction::Flush));
    Add(out, Simple(LinkAction::Started));
    Add(out, Pause(FlushPauseMs));
    SendWakeUp(out);
    Add(out, StartTimer(LinkTimer::HandshakePause, HandshakePauseMs));
    return out;
}

void WriteSession::HandleIdentification(LinkActions& out) {
    const TMacType* radio = MacList().FindByCode(ReplyModelCode());
    if (radio && radio->Code == source_.ModelCode) {
        BeginTransfer(out);
    } else if (radio && radio->ChannelCount == source_.ChannelCount) {
        LinkAction ask{LinkAction::Question};
        ask.message = LinkMessage::Force;
        Add(out, ask);
    } else {
        SendEnd(out);
        EndWith(out, LinkOutcome::WrongModel, LinkMessage::ModError);
    }
}

LinkActions WriteSession::OnAnswer(bool yes) {
    LinkActions out;
    if (yes) {
        BeginTransfer(out);
    } else {
        EndAttempt();
        Add(out, Finished(LinkOutcome::Declined));
    }
    return out;
}

void WriteSession::BeginTransfer(LinkActions& out) {
    // The stamp goes into the image; it does not count as a change of the data.
    StoreWriteTime(&source_.Image[Layout::WriteTime], world_.now());
    state_ = State::Transfer;
    block_ = -1;
    SendAck(out);
    Add(out, StartTimer(LinkTimer::Reply, ReplyTimeoutMs));
}

void WriteSession::HandleTransfer(LinkActions& out) {
    if (buffer_[0] == Ack && std::find(buffer_.begin() + 1, buffer_.begin() + received_, Ack) != buffer_.begin() + received_) {
        // Which block the second one is for cannot be told: the radio and the count may differ.
        Add(out, StopTimer(LinkTimer::Reply));
        EndWith(out, LinkOutcome::Failed, LinkMessage::AckTwice);  // without End, as every failure
        return;
    }
    const AckResult ack = TakeAcknowledgement(out, Blocks);
    if (ack == AckResult::AllDone) {
        blockSent_ = false;  // the radio holds all of it
        FinishTransfer(out, Blocks);
        Add(out, Finished(LinkOutcome::Completed, true, LinkMessage::WriteOk));
        Add(out, Simple(LinkAction::Progress, 0));
        return;
    }
    if (ack == AckResult::NotAcknowledged || StopHere(out)) return;  // the time-out decides
    blockSent_ = true;
    const int address = block_ * static_cast<int>(Layout::BlockSize);
    std::vector<std::uint8_t> frame = {WriteCommand, std::uint8_t(address >> 8), std::uint8_t(address & 0xFF),
                                       std::uint8_t(Layout::BlockSize)};
    const auto& image = source_.Image;
    frame.insert(frame.end(), image.begin() + address, image.begin() + address + Layout::BlockSize);
    SendFrame(out, std::move(frame), 1, false);
    Add(out, StartTimer(LinkTimer::Reply, ReplyTimeoutMs));
    Add(out, Simple(LinkAction::Progress, block_ + 1));
}

LinkActions WriteSession::OnTimer(LinkTimer timer) {
    if (timer != LinkTimer::Reply) return TransferSession::OnTimer(timer);
    LinkActions out;
    // No End, stopped or not: the radio keeps the blocks acknowledged so far,
    // and one that holds part of the last frame would take End for its data.
    if (running_ && !StopHere(out, false)) FailUnanswered(out);
    return out;
}

// The line went away: the attempt stops where it is, whatever it was waiting for.
LinkActions WriteSession::OnLineError() {
    LinkActions out;
    if (!running_) return out;
    Add(out, Simple(LinkAction::Abandon));
    if (StopHere(out, false)) return out;
    EndWith(out, LinkOutcome::LineLost, LinkMessage::LineLost);
    return out;
}
