// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing the radio: identification and model comparison, the write time
// stamp, then image blocks 0 to 294. Blocks 295 and 296 are never written.
// Every frame is acknowledged exactly once before the next goes: a byte
// that comes before the frame has reached the radio is no acknowledgement
// (FrameLayer.h), and a reply that acknowledges twice ends the attempt.

#include "TransferSession.h"
#include "core/ImageLayout.h"
#include "core/RadioDocument.h"

class WriteSession : public TransferSession {
public:
    // Writes `source`; the write time stamp goes into its image.
    WriteSession(int portNumber, RadioDocument& source, SessionWorld world = SystemWorld())
        : TransferSession(portNumber, Timing, std::move(world)), source_(source) {}

    LinkActions OnTimer(LinkTimer timer) override;
    LinkActions OnLineError() override;
    LinkActions OnAnswer(bool yes) override;
    bool LeftPartWritten() const override { return blockSent_; }

    static constexpr int Blocks = static_cast<int>(Layout::WriteBlocks);

protected:
    LinkActions BeginAttempt() override;
    void HandleIdentification(LinkActions& out) override;
    void HandleTransfer(LinkActions& out) override;
    LinkMessage StoppedMessage() const override {
        return blockSent_ ? LinkMessage::PartWritten : LinkMessage::WriteStopped;
    }

private:
    static constexpr std::uint8_t WriteCommand = 0x57;  // 'W'
    // A pause of 20 ms before each frame; then the transmit buffer is
    // polled every 50 ms, 101 times at most (about five seconds).
    static constexpr FrameTiming Timing{.pauseBeforeMs = 20, .pollMs = 50, .polls = 101, .pauseAfterMs = 0};
    RadioDocument& source_;
    void BeginTransfer(LinkActions& out);

    bool blockSent_ = false;  // a block went and the last is not acknowledged yet
};
