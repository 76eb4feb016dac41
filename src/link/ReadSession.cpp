// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadSession.h"

#include <algorithm>

#include "core/Derivation.h"
#include "core/Globals.h"

ReadSession::ReadSession(int portNumber, RadioDocument& target, SessionWorld world)
    : TransferSession(portNumber, Timing, std::move(world)), target_(target), staging_(Blocks * Layout::BlockSize) {}

ReadSession::ReadSession(int portNumber, RadioDocument& target, std::vector<std::uint8_t> written, SessionWorld world)
    : ReadSession(portNumber, target, std::move(world)) {
    blocks_ = static_cast<int>(written.size() / Layout::BlockSize);
    written_ = std::move(written);
}

LinkActions ReadSession::BeginAttempt() {
    LinkActions out;
    completed_ = false;
    state_ = State::Idle;
    errorShown_ = false;
    framing_.Reset();
    Add(out, Simple(LinkAction::Progress, 0));
    Add(out, Simple(LinkAction::Started));
    Add(out, Pause(StartPauseMs));
    received_ = 0;
    Add(out, Simple(LinkAction::Flush));
    Add(out, Pause(FlushPauseMs));
    SendWakeUp(out);  // its reply is ignored: the state stays idle
    Add(out, StartTimer(LinkTimer::HandshakePause, HandshakePauseMs));
    return out;
}

void ReadSession::HandleIdentification(LinkActions& out) {
    const std::string code = ReplyModelCode();
    if (!MacList().FindByCode(code)) {
        // The attempt is over: a chatty radio's later bytes bring nothing more.
        SendEnd(out);
        EndWith(out, LinkOutcome::WrongModel, LinkMessage::ModError);
        return;
    }
    modelCode_ = code;
    identificationByte_ = IdentificationByte(6);
    state_ = State::Transfer;
    block_ = -1;
    SendAck(out);
    Add(out, StartTimer(LinkTimer::Reply, ReplyTimeoutMs));
}

std::vector<std::uint8_t> ReadSession::Request() const {
    const int address = block_ * static_cast<int>(Layout::BlockSize);
    return {ReadCommand, std::uint8_t(address >> 8), std::uint8_t(address & 0xFF), std::uint8_t(Layout::BlockSize)};
}

void ReadSession::HandleTransfer(LinkActions& out) {
    if (ackMode_) {
        // Bytes beyond the reply came before its acknowledgement left: the
        // reply may have started later than it seemed, and the block is asked for again.
        const bool suspect = block_ >= 0 && Strays() > 0;
        const AckResult ack = TakeAcknowledgement(out, blocks_);
        if (ack != AckResult::NotAcknowledged && suspect) {
            --block_;
            AskAgainOrFail(out);
            return;
        }
        if (ack == AckResult::AllDone) {
            Finish(out);
            return;
        }
        if (ack == AckResult::NotAcknowledged || StopHere(out)) return;  // the time-out decides
        askedAgain_ = false;
        SendFrame(out, Request(), ReplyLength, false);
        Add(out, StartTimer(LinkTimer::Reply, ReplyTimeoutMs));
        return;
    }
    const std::vector<std::uint8_t> request = Request();
    const FramingGuard::Match reply =
        framing_.Find(buffer_.data(), received_, {BlockReply, request[1], request[2], request[3]});
    // A complete reply for another block will not become the right one.
    if (reply.found == FramingGuard::Found::OtherBlock) AskAgainOrFail(out);
    if (reply.found != FramingGuard::Found::Reply) return;
    // More than one reply's bytes from its header on: where the block starts cannot be told.
    if (received_ - reply.at > ReplyLength) {
        AskAgainOrFail(out);
        return;
    }
    Add(out, StopTimer(LinkTimer::Reply));
    std::copy_n(buffer_.begin() + reply.at + 4, Layout::BlockSize, staging_.begin() + block_ * Layout::BlockSize);
    Add(out, Simple(LinkAction::Progress, block_ + 1));
    if (StopHere(out)) return;
    SendAck(out);
    Add(out, StartTimer(LinkTimer::Reply, ReplyTimeoutMs));
}

// A block not matched is asked for once more; then the attempt fails.
void ReadSession::AskAgainOrFail(LinkActions& out) {
    Add(out, StopTimer(LinkTimer::Reply));
    if (StopHere(out)) return;
    if (!askedAgain_) {
        askedAgain_ = true;
        Add(out, Note("block " + std::to_string(block_) + " asked again"));
        SendFrame(out, Request(), ReplyLength, false);
        Add(out, StartTimer(LinkTimer::Reply, ReplyTimeoutMs));
        return;
    }
    FailUnanswered(out);
}

void ReadSession::Finish(LinkActions& out) {
    if (!Verifying()) {
        FinishTransfer(out, blocks_);
        Add(out, Simple(LinkAction::Commit));
        Add(out, Finished(LinkOutcome::Completed, true, LinkMessage::ReadOk));
        return;
    }
    differing_.clear();
    for (int b = 0; b < blocks_; ++b)
        if (!std::equal(written_.begin() + b * Layout::BlockSize, written_.begin() + (b + 1) * Layout::BlockSize,
                        staging_.begin() + b * Layout::BlockSize))
            differing_.push_back(b);
    completed_ = true;
    FinishTransfer(out, blocks_);
    Add(out, differing_.empty() ? Finished(LinkOutcome::Completed, true, LinkMessage::Verified)
                                : Finished(LinkOutcome::Mismatch, true, LinkMessage::VerifyFailed));
}

LinkActions ReadSession::OnTimer(LinkTimer timer) {
    switch (timer) {
        case LinkTimer::Reply: {
            LinkActions out;
            if (!running_ || StopHere(out)) return out;
            // No (matching) block reply: asked once more. A missing acknowledgement ends it.
            if (state_ == State::Transfer && !ackMode_) {
                AskAgainOrFail(out);
                return out;
            }
            FailUnanswered(out);
            return out;
        }
        case LinkTimer::Restart: {
            EndAttempt();
            return Start();
        }
        default: return TransferSession::OnTimer(timer);
    }
}

LinkActions ReadSession::OnLineError() {
    LinkActions out;
    if (!running_) return out;  // an attempt that is over hears nothing more
    lineFailed_ = true;
    if (stopping_) {
        Add(out, Simple(LinkAction::Abandon));
        StopHere(out, false);  // no restart: the user wants it to end
        return out;
    }
    Add(out, Simple(LinkAction::Abandon));
    Add(out, Simple(LinkAction::Flush));
    state_ = State::Idle;
    // A time-out of the broken attempt must not end the restarted one.
    Add(out, StopTimer(LinkTimer::HandshakeReply));
    Add(out, StopTimer(LinkTimer::Reply));
    if (firstAttempt_) {
        errorShown_ = true;
        firstAttempt_ = false;
        Add(out, StartTimer(LinkTimer::Restart, RetryDelayMs));
    } else {
        Add(out, StartTimer(LinkTimer::Reply, ReplyTimeoutMs));
    }
    return out;
}

// A restart that cannot even send after a line error: the radio is gone.
LinkActions ReadSession::OnPortError() {
    if (!lineFailed_) return TransferSession::OnPortError();
    LinkActions out;
    EndWith(out, LinkOutcome::LineLost, LinkMessage::LineLost);
    return out;
}

void ReadSession::Commit() {
    if (Verifying()) return;
    std::copy(staging_.begin(), staging_.end(), target_.Image.begin());
    target_.BlockZeroRead = true;
    target_.WholeRead = staging_;
    DeriveOnRead(target_, modelCode_, identificationByte_);
    target_.StartHistory(false);  // what the radio holds is in no file yet
    completed_ = true;
}
