// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame layer the radio sessions share: frames are raw bytes sent with
// the pauses and transmit-buffer polls of their exchange, and reply bytes are
// collected in a fixed buffer until the reply the session waits for is there.
// A reply cannot come before its frame has reached the radio: bytes that
// arrive earlier (a late duplicate of the previous reply, a bouncing
// contact) are strays and never part of a reply. A handshake answered
// sooner than that shows a line faster than its speed (a pseudo-terminal):
// there bytes are taken as they come. A cable that echoes
// returns every frame before the radio's reply: it is recognised when a
// frame of more than one byte comes back whole and first, and from then on
// the echo of every frame is skipped.

#include <cstdint>
#include <string>
#include <vector>

#include "LinkSession.h"

struct FrameTiming {
    int pauseBeforeMs;  // before each frame
    int pollMs;         // transmit-buffer polls after it
    int polls;
    int pauseAfterMs;   // after the polls
};

class FrameLayer : public LinkSession {
public:
    LinkActions OnBytes(const std::uint8_t* data, std::size_t n) override;
    void OnFrameLeft() override { left_ = true; }
    // The handshake showed a line faster than its speed: bytes count as they come.
    bool LineFaster() const { return lineFaster_; }

protected:
    FrameLayer(int bufferSize, FrameTiming timing);

    // Sends a frame and arms the receive side for a reply of `expected` bytes.
    void SendFrame(LinkActions& out, std::vector<std::uint8_t> frame, int expected);
    // A complete reply is waiting in the buffer (received_ bytes).
    virtual void HandleReply(LinkActions& out) = 0;
    // The handshake frame is the one sent last: its answer shows how fast the line is.
    virtual bool Handshaking() const = 0;

    static void Add(LinkActions& out, LinkAction a) { out.push_back(std::move(a)); }
    static LinkAction StartTimer(LinkTimer t, int ms);
    static LinkAction StopTimer(LinkTimer t);
    static LinkAction Show(LinkMessage m);
    // The attempt is over; `message` goes with it when `shown`.
    static LinkAction Finished(LinkOutcome outcome, bool shown = false, LinkMessage message = LinkMessage::ComError);
    static LinkAction Ask(LinkMessage m);
    static LinkAction Pause(int ms);
    static LinkAction Simple(LinkAction::Kind kind, int value = 0);
    static LinkAction Note(std::string text);

    std::vector<std::uint8_t> buffer_;  // kept between replies, as the radio software always has
    int received_ = 0;
    int expected_ = 0;

    bool CableEchoes() const { return cableEchoes_; }
    // Bytes dropped as strays since the last frame was sent: they came before it left.
    int Strays() const { return strays_; }

private:
    void Take(std::uint8_t byte);

    FrameTiming timing_;
    bool left_ = true;  // the last frame has reached the radio
    bool lineFaster_ = false;
    bool cableEchoes_ = false;
    std::vector<std::uint8_t> sent_;  // the last frame, whose echo may come back
    std::size_t echoed_ = 0;          // bytes of it that came back so far
    bool echoOpen_ = false;           // the next byte may still be its echo
    int strays_ = 0;
};
