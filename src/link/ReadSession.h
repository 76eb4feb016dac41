// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the radio: identification, then blocks 0 to 296 into a staging
// buffer. The image changes only when every block has arrived. The same
// exchange, over the blocks written, checks a write (verify after write).
//
// A block reply starts with 'W' and echoes the address and length asked
// for; it is found in the received bytes by that header (bytes before it,
// such as a late duplicate acknowledgement, are dropped) and taken only
// when it answers the block requested (FramingGuard.h: a radio that does
// not echo is read by reply length). A block is taken only as it came:
// bytes beyond one reply, with it or before its acknowledgement has left,
// make it as doubtful as a block that cannot be matched. Such a block is
// asked for once more; then the attempt fails.

#include <span>
#include <vector>

#include "FramingGuard.h"
#include "TransferSession.h"
#include "core/ImageLayout.h"
#include "core/RadioDocument.h"

class ReadSession : public TransferSession {
public:
    // The drain polls every 20 ms, for about one second. What is read goes
    // into `target` when every block has arrived.
    ReadSession(int portNumber, RadioDocument& target, SessionWorld world = SystemWorld());
    // A verification: reads the blocks of `written` back and compares them
    // instead of putting them into the document.
    ReadSession(int portNumber, RadioDocument& target, std::vector<std::uint8_t> written,
                SessionWorld world = SystemWorld());

    LinkActions OnTimer(LinkTimer timer) override;
    LinkActions OnLineError() override;
    LinkActions OnPortError() override;
    void Commit() override;  // staging buffer into the document's image, then the after-read derivation

    bool Completed() const { return completed_; }
    bool Verifying() const { return !written_.empty(); }
    const std::vector<int>& DifferingBlocks() const { return differing_; }
    // A verification's blocks as the radio sent them back: the bytes of the
    // blocks compared, from block 0.
    std::span<const std::uint8_t> ReadBack() const {
        return {staging_.data(), static_cast<std::size_t>(blocks_) * Layout::BlockSize};
    }
    static constexpr int Blocks = static_cast<int>(Layout::ReadBlocks);
    static constexpr int RetryDelayMs = 500;

protected:
    LinkActions BeginAttempt() override;
    void HandleIdentification(LinkActions& out) override;
    void HandleTransfer(LinkActions& out) override;
    LinkMessage StoppedMessage() const override { return LinkMessage::ReadStopped; }

private:
    static constexpr std::uint8_t ReadCommand = 0x52;   // 'R'
    static constexpr std::uint8_t BlockReply = 0x57;    // 'W'
    static constexpr int ReplyLength = 4 + static_cast<int>(Layout::BlockSize);  // 'W', address, length, the block
    // A pause of 20 ms before each frame; then the transmit buffer is
    // polled every 20 ms, 51 times at most (about a second).
    static constexpr FrameTiming Timing{.pauseBeforeMs = 20, .pollMs = 20, .polls = 51, .pauseAfterMs = 0};

    std::vector<std::uint8_t> Request() const;
    void AskAgainOrFail(LinkActions& out);
    void Finish(LinkActions& out);

    RadioDocument& target_;
    int blocks_ = Blocks;
    std::vector<std::uint8_t> written_;  // what a verification compares with
    std::vector<int> differing_;
    bool firstAttempt_ = true;
    bool completed_ = false;
    bool lineFailed_ = false;
    FramingGuard framing_{ReplyLength, std::nullopt};
    bool askedAgain_ = false;
    std::string modelCode_;
    std::uint8_t identificationByte_ = 0xFF;
    std::vector<std::uint8_t> staging_;
};
