// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransferSession.h"

#include "Handshake.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"

// Texts come from the current language. Force joins ModError and Modforce, ComErrorRetry reuses
// ComError, and LineLost and AckTwice add a second line. An unlisted value gives "".
std::string MessageText(LinkMessage message) {
    const TLanguage& l = Lang();
    switch (message) {
        case LinkMessage::PortError: return l.PortError;
        case LinkMessage::ComError: return l.ComError;
        case LinkMessage::ModError: return l.ModError;
        case LinkMessage::ReadOk: return l.ReadOk;
        case LinkMessage::WriteOk: return l.WriteOk;
        case LinkMessage::Force: return l.ModError + l.Modforce;
        case LinkMessage::ComErrorRetry: return l.ComError;
        case LinkMessage::LineLost: return l.ComError + "\n" + ExtraText("LineLost");
        case LinkMessage::AckTwice: return l.ComError + "\n" + ExtraText("AckTwice");
        case LinkMessage::Verified: return ExtraText("Verified");
        case LinkMessage::VerifyFailed: return ExtraText("VerifyFailed");
        case LinkMessage::ReadStopped: return ExtraText("ReadStopped");
        case LinkMessage::WriteStopped: return ExtraText("WriteStopped");
        case LinkMessage::PartWritten: return ExtraText("PartWritten");
        case LinkMessage::VerifyStopped: return ExtraText("VerifyStopped");
        case LinkMessage::ConfirmWrite: return ExtraText("GoOn");
    }
    return {};
}

bool ReportsFailure(LinkMessage message) {
    // Every other message counts as a failure, including ConfirmWrite and the stop messages.
    return message != LinkMessage::ReadOk && message != LinkMessage::WriteOk && message != LinkMessage::Verified;
}

const char* TimerName(LinkTimer timer) {
    switch (timer) {
        case LinkTimer::HandshakePause: return "handshake pause";
        case LinkTimer::HandshakeReply: return "handshake reply";
        case LinkTimer::Reply: return "reply";
        case LinkTimer::Restart: return "restart";
        case LinkTimer::ListDone: return "list done";
        case LinkTimer::CleanUp: return "clean-up";
        case LinkTimer::NextStep: return "next step";
    }
    return "?";
}

const char* OutcomeName(LinkOutcome outcome) {
    switch (outcome) {
        case LinkOutcome::Completed: return "completed";
        case LinkOutcome::Mismatch: return "verification found other data";
        case LinkOutcome::Failed: return "failed";
        case LinkOutcome::LineLost: return "line lost";
        case LinkOutcome::WrongModel: return "another model";
        case LinkOutcome::Declined: return "declined";
        case LinkOutcome::Stopped: return "stopped";
        case LinkOutcome::PortFailed: return "port failed";
        case LinkOutcome::Closed: return "closed";
    }
    return "?";
}

// Every frame of a transfer goes 20 ms after the last event.
TransferSession::TransferSession(int portNumber, FrameTiming timing, SessionWorld world)
    : FrameLayer(BufferSize, timing), portNumber_(portNumber), world_(std::move(world)) {}

LinkActions TransferSession::Start() {
    // A start during a running attempt gives no actions. Otherwise the stop flag, fault and
    // answered flag are cleared, and the subclass supplies the first actions.
    if (running_) return {};
    running_ = true;
    stopping_ = false;
    fault_ = LineFault::None;
    answered_ = false;
    return BeginAttempt();
}

void TransferSession::SendFrame(LinkActions& out, std::vector<std::uint8_t> frame, int expected, bool ackMode) {
    // Acknowledge mode overwrites the frame's first byte, so the frame must not be empty.
    if (ackMode) frame[0] = Ack;
    ackMode_ = ackMode;
    FrameLayer::SendFrame(out, std::move(frame), expected);
}

void TransferSession::SendWakeUp(LinkActions& out) {
    // The wake-up handshake is always built for port 1, whatever the session's port, and awaits
    // one byte.
    const HandshakeFrame wake = BuildHandshake(1, world_.random);
    SendFrame(out, {wake.begin(), wake.end()}, 1, false);
}

void TransferSession::HandleReply(LinkActions& out) {
    switch (state_) {
        case State::Idle: return;
        case State::HandshakeSent:
            // An Ack in either of the first two bytes counts as an answer. A pending interrupt is
            // honoured before the identification is asked for, and the same reply timer then
            // guards it.
            if (buffer_[0] == Ack || buffer_[1] == Ack) {
                answered_ = true;
                ackMode_ = false;
                Add(out, StopTimer(LinkTimer::HandshakeReply));
                if (StopHere(out)) return;
                state_ = State::IdentificationRequested;
                SendFrame(out, {IdentifyRequest}, IdentificationLength, false);
                Add(out, StartTimer(LinkTimer::HandshakeReply, ReplyTimeoutMs));
            }
            return;
        case State::IdentificationRequested: {
            const int at = FindIdentification();
            // -1 means the identification is not all there yet, so the session waits for more
            // bytes.
            if (at < 0) return;
            identification_ = at;
            reportedModel_ = ReplyModelCode();
            Add(out, StopTimer(LinkTimer::HandshakeReply));
            if (StopHere(out)) return;
            HandleIdentification(out);
            return;
        }
        case State::Transfer: HandleTransfer(out); return;
    }
}

std::string TransferSession::ReplyModelCode() const {
    // With identification_ at 2, the code is buffer_[3] to buffer_[6].
    return std::string(buffer_.begin() + identification_ + 1, buffer_.begin() + identification_ + 5);
}

// A radio that answered the handshake twice: its second acknowledgement
// comes before the identification, which follows whole after it.
int TransferSession::FindIdentification() const {
    const auto code = [this](int at) { return std::string(buffer_.begin() + at + 1, buffer_.begin() + at + 5); };
    // If the code at the start names a known model, the reply starts at 0. Otherwise leading Acks
    // are skipped, and with none the reply is taken at 0.
    if (MacList().FindByCode(code(0))) return 0;
    int at = 0;
    while (at < received_ && buffer_[at] == Ack) ++at;
    if (at == 0) return 0;  // the reply is what it is
    // For example, with 9 bytes and one leading Ack, 8 remain, so the reply starts at 1. With 8
    // bytes it waits.
    return received_ - at >= IdentificationLength ? at : -1;
}

TransferSession::AckResult TransferSession::TakeAcknowledgement(LinkActions& out, int blocks) {
    // Only the first byte is checked. block_ advances on each Ack: with 4 blocks, the Ack taken at
    // block 3 gives AllDone.
    if (buffer_[0] != Ack) return AckResult::NotAcknowledged;
    Add(out, StopTimer(LinkTimer::Reply));
    return ++block_ == blocks ? AckResult::AllDone : AckResult::NextBlock;
}

void TransferSession::FinishTransfer(LinkActions& out, int blocks) {
    EndAttempt();
    SendEnd(out);
    // Progress ends at blocks - 1, the last block's index.
    Add(out, Simple(LinkAction::Progress, blocks - 1));
}

void TransferSession::EndWith(LinkActions& out, LinkOutcome outcome, LinkMessage message) {
    EndAttempt();
    // Said already: the attempt ended with it, or a silent restart is still to come.
    if (errorShown_) return;
    errorShown_ = true;
    Add(out, Finished(outcome, true, message));
}

void TransferSession::FailUnanswered(LinkActions& out) {
    // The state shows how far the exchange got. During the blocks, any bytes received mean Garbled
    // and none mean Silent, and the awaited block is kept.
    switch (state_) {
        case State::Idle: fault_ = LineFault::None; break;
        case State::HandshakeSent: fault_ = CableEchoes() ? LineFault::EchoOnly : LineFault::NoAnswer; break;
        case State::IdentificationRequested: fault_ = LineFault::NoIdentification; break;
        case State::Transfer:
            fault_ = received_ > 0 ? LineFault::Garbled : LineFault::Silent;
            faultBlock_ = block_;
            break;
    }
    EndWith(out, LinkOutcome::Failed, LinkMessage::ComError);
}

LinkActions TransferSession::OnTimer(LinkTimer timer) {
    LinkActions out;
    switch (timer) {
        case LinkTimer::HandshakePause: {
            if (!running_) break;  // the attempt ended during the pause
            state_ = State::HandshakeSent;
            const HandshakeFrame hs = BuildHandshake(portNumber_, world_.random);
            // This handshake carries the session's own port number.
            SendFrame(out, {hs.begin(), hs.end()}, 1, false);
            Add(out, StartTimer(LinkTimer::HandshakeReply, ReplyTimeoutMs));
            break;
        }
        case LinkTimer::HandshakeReply:
            // A pending interrupt is honoured at this time-out.
            if (!running_ || StopHere(out)) break;
            if (state_ == State::HandshakeSent && handshakeRetries_ > 0) {
                // Unanswered: the handshake goes once more after its pause.
                --handshakeRetries_;
                state_ = State::Idle;
                Add(out, StartTimer(LinkTimer::HandshakePause, HandshakePauseMs));
                break;
            }
            // The silence pause comes before the failure's Finished, and only when no message has
            // been shown yet.
            if (!errorShown_) Add(out, Pause(SilencePauseMs));
            FailUnanswered(out);
            break;
        default: break;
    }
    return out;
}

LinkActions TransferSession::OnAnswer(bool) { return {}; }

LinkActions TransferSession::Interrupt() {
    LinkActions out;
    if (!running_) return out;
    stopping_ = true;
    // In the other states the stop waits for StopHere at the next reply or time-out.
    if (state_ != State::Idle) return out;
    // The start-up pauses (or a restart's): nothing is awaited, so now.
    Add(out, Simple(LinkAction::Abandon));
    Add(out, StopTimer(LinkTimer::HandshakePause));
    Add(out, StopTimer(LinkTimer::Restart));
    StopHere(out);
    return out;
}

bool TransferSession::StopHere(LinkActions& out, bool lineUp) {
    if (!stopping_) return false;
    stopping_ = false;
    if (lineUp) SendEnd(out);
    // Stopped in a silent restart's pause: no message, but the attempt is over all the same.
    if (errorShown_)
        Add(out, Finished(LinkOutcome::Stopped));
    // Otherwise EndWith reports the stop with the subclass's message and marks that message as
    // shown.
    EndWith(out, LinkOutcome::Stopped, StoppedMessage());
    return true;
}

LinkActions TransferSession::OnPortError() {
    LinkActions out;
    // The attempt ends and one PortError is reported, unless a message was shown already.
    EndWith(out, LinkOutcome::PortFailed, LinkMessage::PortError);
    return out;
}
