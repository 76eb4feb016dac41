// SPDX-License-Identifier: GPL-3.0-or-later
#include "PowerSession.h"

#include <algorithm>

#include "Handshake.h"

namespace {

constexpr std::uint8_t Ack = 0x06;
constexpr std::uint8_t ReadRow = 0x53;     // 'S'
constexpr std::uint8_t WriteByte = 0x58;   // 'X'
constexpr std::uint8_t RowReply = ReadRow + 5;
constexpr std::uint8_t EndFrame = 0x45;    // 'E'
constexpr int HandshakeNumber = 97;        // any number above 9: a random final letter
constexpr int BufferSize = 79;
constexpr int RowReplyLength = 20;

}  // namespace

// Each frame goes at once; the transmit buffer is polled every 20 ms, at
// most 50 times, and 20 ms more pass before the reply is awaited.
constexpr FrameTiming Timing{.pauseBeforeMs = 0, .pollMs = 20, .polls = 50, .pauseAfterMs = 20};

PowerSession::PowerSession(SessionWorld world)
    : FrameLayer(BufferSize, Timing), framing_(RowReplyLength, RowReply), world_(std::move(world)) {}

PowerSession::Record PowerSession::Handshake() const {
    const HandshakeFrame h = BuildHandshake(HandshakeNumber, world_.random);
    return {{h.begin(), h.end()}, 1, Reply::Handshake};
}

std::vector<std::uint8_t> PowerSession::RowRequest(int row) {
    const int address = row * RowSize;
    return {ReadRow, std::uint8_t(address >> 8), std::uint8_t(address & 0xFF), RowSize};
}

LinkActions PowerSession::Online(bool portOpen) {
    if (!portOpen || running_) return {};
    row_ = 0;
    framing_.Reset();
    return Run(Operation::Online, {Handshake(), {RowRequest(0), RowReplyLength, Reply::CalibrationRow}, End()});
}

LinkActions PowerSession::SetPower(int row, int column, int value, bool portOpen) {
    if (row < 0 || row >= Rows || column < 0 || column >= RowSize) return {};
    const auto v = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    table_[row * RowSize + column] = v;
    if (!portOpen || running_) return {};
    const int address = row * RowSize + column;
    return Run(Operation::SetPower,
               {Handshake(), {{WriteByte, std::uint8_t(address >> 8), std::uint8_t(address & 0xFF), 0x01, v}, 1, Reply::Acknowledge},
                End()});
}

LinkActions PowerSession::Close(bool portOpen) {
    LinkActions out;
    if (portOpen && !running_) out = Run(Operation::Close, {Handshake(), End()});
    Add(out, Finished(LinkOutcome::Closed));
    return out;
}

LinkActions PowerSession::Run(Operation operation, std::vector<Record> records) {
    LinkActions out;
    operation_ = operation;
    records_ = std::move(records);
    current_ = 0;
    running_ = true;
    ended_ = completed_ = false;
    errorShown_ = false;
    progress_ = 0;
    maximum_ = static_cast<int>(records_.size()) + (operation == Operation::Online ? Rows - 1 : 0);
    Add(out, Simple(LinkAction::ProgressMax, maximum_));
    Add(out, Simple(LinkAction::Progress, 0));
    Add(out, Simple(LinkAction::Started));
    SendRecord(out);
    return out;
}

void PowerSession::SendRecord(LinkActions& out) {
    const Record& r = records_[current_];
    if (r.frame.front() == EndFrame) {
        // Nothing is awaited any more: the list completes after a pause,
        // whatever becomes of the line (a radio may hang up after End).
        ended_ = true;
        Add(out, Simple(LinkAction::Progress, maximum_));
        Add(out, StopTimer(LinkTimer::Reply));
        Add(out, StartTimer(LinkTimer::ListDone, CompletionMs));
        ++current_;
        SendFrame(out, r.frame, r.expected);
        return;
    }
    SendFrame(out, r.reply == Reply::CalibrationRow ? RowRequest(row_) : r.frame, r.expected);
    Add(out, StartTimer(LinkTimer::Reply, ReplyTimeoutMs));
}

void PowerSession::HandleReply(LinkActions& out) {
    if (!running_ || current_ >= records_.size()) return;
    Record& r = records_[current_];
    switch (r.reply) {
        case Reply::Handshake:
            if (buffer_[0] != Ack && buffer_[1] != Ack) return;
            ++current_;
            break;
        case Reply::CalibrationRow: {
            // A reply that is not the row's (another row's, or none yet) waits for the time-out.
            const std::vector<std::uint8_t> request = RowRequest(row_);
            const FramingGuard::Match reply =
                framing_.Find(buffer_.data(), received_, {RowReply, request[1], request[2], request[3]});
            if (reply.found != FramingGuard::Found::Reply) return;
            std::copy_n(buffer_.begin() + reply.at + 4, RowSize, table_.begin() + row_ * RowSize);
            if (++row_ >= Rows) ++current_;  // else the same record asks for the next row
            break;
        }
        case Reply::Acknowledge:
            if (r.expected != 1 || (buffer_[0] != Ack && buffer_[1] != Ack)) return;
            ++current_;
            break;
        case Reply::None: return;
    }
    Add(out, StopTimer(LinkTimer::Reply));
    Add(out, Simple(LinkAction::Progress, ++progress_));
    SendRecord(out);
}

LinkActions PowerSession::OnTimer(LinkTimer timer) {
    LinkActions out;
    switch (timer) {
        case LinkTimer::Reply:
            if (running_ && !ended_ && !errorShown_) {
                errorShown_ = true;
                Add(out, Ask(LinkMessage::ComErrorRetry));
            }
            break;
        case LinkTimer::ListDone:
            running_ = false;
            completed_ = true;
            if (operation_ == Operation::Online) Add(out, Simple(LinkAction::Online));
            Add(out, Finished(LinkOutcome::Completed));
            break;
        case LinkTimer::CleanUp:
            running_ = false;
            Add(out, Simple(LinkAction::ClosePort));
            Add(out, Finished(LinkOutcome::Failed));
            break;
        default: break;
    }
    return out;
}

// Retry runs the list again from its first record; a calibration read goes
// on from the row that failed.
LinkActions PowerSession::OnAnswer(bool retry) {
    LinkActions out;
    if (!running_ || records_.empty()) return out;
    if (retry) {
        current_ = 0;
        errorShown_ = false;
        progress_ = 0;
        Add(out, Simple(LinkAction::Progress, 0));
        SendRecord(out);
    } else {
        Add(out, Simple(LinkAction::Progress, 0));
        Add(out, StartTimer(LinkTimer::CleanUp, CleanUpMs));
    }
    return out;
}

// A broken line is a reply that will not come.
LinkActions PowerSession::OnLineError() {
    LinkActions out;
    if (!running_ || ended_ || errorShown_) return out;
    Add(out, Simple(LinkAction::Abandon));
    Add(out, StopTimer(LinkTimer::Reply));
    errorShown_ = true;
    Add(out, Ask(LinkMessage::ComErrorRetry));
    return out;
}

LinkActions PowerSession::OnPortError() {
    LinkActions out;
    if (!running_ || ended_ || errorShown_) return out;  // one message for the list; none after End
    errorShown_ = true;
    records_.clear();  // the list is over: nothing more is sent for it
    current_ = 0;
    Add(out, StopTimer(LinkTimer::Reply));
    Add(out, Show(LinkMessage::PortError));
    Add(out, StartTimer(LinkTimer::CleanUp, CleanUpMs));
    return out;
}
