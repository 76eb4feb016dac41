// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asking a port whether a radio is there: the wake-up, handshake and
// identification of a read, then End. Nothing of the radio's memory is read
// or written. An unanswered probe ends at the time-out, without the pause a
// transfer leaves a radio that fell silent: a search waits for the slowest port.

#include "TransferSession.h"

class ProbeSession : public TransferSession {
public:
    explicit ProbeSession(int portNumber, SessionWorld world = SystemWorld())
        : TransferSession(portNumber, Timing, std::move(world)) {}

    LinkActions OnTimer(LinkTimer timer) override;
    LinkActions OnLineError() override;
    // Completed: the radio identified itself as ReportedModel().
    bool Found() const { return found_; }

protected:
    LinkActions BeginAttempt() override;
    void HandleIdentification(LinkActions& out) override;
    void HandleTransfer(LinkActions&) override {}
    LinkMessage StoppedMessage() const override { return LinkMessage::ReadStopped; }

private:
    static constexpr FrameTiming Timing{.pauseBeforeMs = 20, .pollMs = 20, .polls = 51, .pauseAfterMs = 0};
    bool found_ = false;
};
