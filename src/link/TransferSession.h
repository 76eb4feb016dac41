// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame layer and the handshake shared by the read and write transfers:
// frames are raw bytes, replies are recognised by their length alone.

#include <cstdint>
#include <string>

#include "FrameLayer.h"
#include "SessionWorld.h"

// What the line showed when an attempt failed for want of an answer: the
// second line of the connection message names it.
enum class LineFault {
    None,
    NoAnswer,          // nothing answered the wake-up and handshake
    EchoOnly,          // the cable returned the frames, nothing else answered
    NoIdentification,  // the handshake was answered, the identification was not
    Silent,            // the radio stopped answering during the blocks
    Garbled,           // bytes came that make no reply
};

class TransferSession : public FrameLayer {
public:
    enum class State { Idle, HandshakeSent, IdentificationRequested, Transfer };

    TransferSession(int portNumber, FrameTiming timing, SessionWorld world);

    // The OK button. An attempt runs until it completes or fails; a second
    // start meanwhile is refused (no actions).
    LinkActions Start();
    LinkActions OnTimer(LinkTimer timer) override;
    LinkActions OnAnswer(bool yes) override;
    // A port operation failed while starting: one PortError per attempt.
    LinkActions OnPortError() override;
    // Ctrl+C: the attempt stops where the protocol allows it, at once in the
    // pauses before the handshake, else when the reply awaited (or its
    // time-out) is there; End goes to the radio and one message says what it
    // holds. Nothing while no attempt runs.
    LinkActions Interrupt();

    State state() const { return state_; }
    bool AttemptRunning() const { return running_; }
    int BlockIndex() const { return block_; }
    // The next attempt sends an unanswered handshake once more before it
    // fails: a radio that has just ended a read's session may miss the first.
    void AllowHandshakeRetry() { handshakeRetries_ = 1; }
    // The pause a write leaves the radio after a read, before its handshake.
    static constexpr int AfterReadGapMs = 1000;

    // The model code the radio's identification named ("" before one came).
    const std::string& ReportedModel() const { return reportedModel_; }
    // Something answered this attempt's handshake: a radio is on the line.
    bool HandshakeAnswered() const { return answered_; }
    bool ErrorShown() const { return errorShown_; }
    LineFault Fault() const { return fault_; }
    int FaultBlock() const { return faultBlock_; }  // Silent and Garbled: the block awaited
    // The radio may hold part of what this session was sending: a write
    // that ended after its first block and before its last.
    virtual bool LeftPartWritten() const { return false; }

    static constexpr int ReplyTimeoutMs = 1500;
    static constexpr int HandshakePauseMs = 200;
    static constexpr int StartPauseMs = 450;
    static constexpr int FlushPauseMs = 50;
    static constexpr int SilencePauseMs = 2500;

protected:
    static constexpr std::uint8_t Ack = 0x06;
    static constexpr std::uint8_t IdentifyRequest = 0x02;
    static constexpr std::uint8_t EndFrame = 0x45;  // 'E'
    static constexpr int BufferSize = 49;
    static constexpr int IdentificationLength = 8;

    // Sends a frame and arms the receive side for a reply of `expected`
    // bytes; in acknowledge mode the frame's first byte becomes 0x06.
    void SendFrame(LinkActions& out, std::vector<std::uint8_t> frame, int expected, bool ackMode);
    void SendWakeUp(LinkActions& out);
    void SendAck(LinkActions& out) { SendFrame(out, {Ack}, 1, true); }
    void SendEnd(LinkActions& out) { SendFrame(out, {EndFrame}, 0, false); }
    // The identification reply: its model code (bytes 1 to 4) and the byte at `offset` of it.
    std::string ReplyModelCode() const;
    std::uint8_t IdentificationByte(int offset) const { return buffer_[identification_ + offset]; }
    // An acknowledgement during the transfer moves on to the next block, or
    // past the last one; anything else waits for the time-out.
    enum class AckResult { NotAcknowledged, NextBlock, AllDone };
    AckResult TakeAcknowledgement(LinkActions& out, int blocks);
    // The end of a transfer: End frame and progress at its maximum; the
    // caller says how it ended.
    void FinishTransfer(LinkActions& out, int blocks);
    // The attempt is over with `outcome` and its message; nothing when a
    // message was shown already (one per attempt).
    void EndWith(LinkActions& out, LinkOutcome outcome, LinkMessage message);
    // The answer awaited did not come in time: the attempt fails with the
    // connection message, and what the line showed is kept (Fault()).
    void FailUnanswered(LinkActions& out);
    // Where an interrupt waits to be carried out: true when the attempt
    // stopped here. `lineUp`: End can still be sent.
    bool StopHere(LinkActions& out, bool lineUp = true);
    // What the radio holds (or what became of the read) after a stop.
    virtual LinkMessage StoppedMessage() const = 0;

    virtual LinkActions BeginAttempt() = 0;
    // The attempt is over (completed, failed or refused): nothing more is
    // awaited and OK may start another.
    void EndAttempt() {
        state_ = State::Idle;
        running_ = false;
        handshakeRetries_ = 0;
    }
    void HandleReply(LinkActions& out) override;
    bool Handshaking() const override { return state_ == State::HandshakeSent; }
    // Where the identification reply starts, -1 while it is not all there.
    int FindIdentification() const;
    virtual void HandleIdentification(LinkActions& out) = 0;
    virtual void HandleTransfer(LinkActions& out) = 0;

    State state_ = State::Idle;
    bool ackMode_ = false;
    int block_ = -1;
    int identification_ = 0;
    bool errorShown_ = false;
    bool running_ = false;
    bool stopping_ = false;  // interrupted: stop at the next point the protocol allows
    int portNumber_;
    SessionWorld world_;
    std::string reportedModel_;
    bool answered_ = false;
    int handshakeRetries_ = 0;
    LineFault fault_ = LineFault::None;
    int faultBlock_ = -1;
};
