// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProbeSession.h"

// Each attempt clears the last attempt's state and result flags, empties the port and waits
// FlushPauseMs before the wake-up; the HandshakePause timer then brings the next step.
LinkActions ProbeSession::BeginAttempt() {
    LinkActions out;
    state_ = State::Idle;
    errorShown_ = false;
    found_ = false;
    Add(out, Simple(LinkAction::Started));
    Add(out, Simple(LinkAction::Flush));
    Add(out, Pause(FlushPauseMs));
    SendWakeUp(out);
    Add(out, StartTimer(LinkTimer::HandshakePause, HandshakePauseMs));
    return out;
}

// The identification is all a probe needs: End goes out at once and the attempt completes with
// found_ set, reading no memory.
void ProbeSession::HandleIdentification(LinkActions& out) {
    found_ = true;
    SendEnd(out);
    EndAttempt();
    Add(out, Finished(LinkOutcome::Completed));
}

// Only the handshake-reply time-out of a running probe is handled here; every other timer goes to
// TransferSession unchanged.
LinkActions ProbeSession::OnTimer(LinkTimer timer) {
    if (timer != LinkTimer::HandshakeReply || !running_) return TransferSession::OnTimer(timer);
    LinkActions out;
    if (StopHere(out)) return out;
    // Silence right after the handshake is an echo-only cable or no answer, while silence later
    // means the radio answered the handshake but never identified itself.
    const LineFault fault = state_ == State::HandshakeSent ? (CableEchoes() ? LineFault::EchoOnly : LineFault::NoAnswer)
                                                           : LineFault::NoIdentification;
    EndAttempt();
    fault_ = fault;
    Add(out, Finished(LinkOutcome::Failed));
    return out;
}

// A lost line ends the probe at once as LineLost, with no Retry question.
LinkActions ProbeSession::OnLineError() {
    LinkActions out;
    if (!running_) return out;
    Add(out, Simple(LinkAction::Abandon));
    EndAttempt();
    Add(out, Finished(LinkOutcome::LineLost));
    return out;
}
