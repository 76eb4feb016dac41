// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameLayer.h"

FrameLayer::FrameLayer(int bufferSize, FrameTiming timing) : buffer_(bufferSize, 0), timing_(timing) {}

LinkAction FrameLayer::StartTimer(LinkTimer t, int ms) {
    LinkAction a{LinkAction::StartTimer};
    a.timer = t;
    a.ms = ms;
    return a;
}

LinkAction FrameLayer::StopTimer(LinkTimer t) {
    LinkAction a{LinkAction::StopTimer};
    a.timer = t;
    return a;
}

LinkAction FrameLayer::Show(LinkMessage m) {
    LinkAction a{LinkAction::Message};
    a.message = m;
    return a;
}

LinkAction FrameLayer::Finished(LinkOutcome outcome, bool shown, LinkMessage message) {
    LinkAction a{LinkAction::Finished};
    a.outcome = outcome;
    a.shown = shown;
    a.message = message;
    return a;
}

LinkAction FrameLayer::Ask(LinkMessage m) {
    LinkAction a{LinkAction::Question};
    a.message = m;
    return a;
}

LinkAction FrameLayer::Pause(int ms) {
    LinkAction a{LinkAction::Pause};
    a.ms = ms;
    return a;
}

LinkAction FrameLayer::Note(std::string text) {
    LinkAction a{LinkAction::Note};
    a.note = std::move(text);
    return a;
}

LinkAction FrameLayer::Simple(LinkAction::Kind kind, int value) {
    LinkAction a{kind};
    a.value = value;
    return a;
}

// Arms the receive side: the counts and strays are reset, and left_ stays false until OnFrameLeft.
// The actions then run in order: optional pause, send, transmit-buffer polls, optional pause.
void FrameLayer::SendFrame(LinkActions& out, std::vector<std::uint8_t> frame, int expected) {
    expected_ = expected;
    received_ = 0;
    strays_ = 0;
    left_ = false;
    // A lone byte coming back is taken for an echo only from a cable known to echo.
    echoOpen_ = cableEchoes_ || frame.size() > 1;
    echoed_ = 0;
    // The copy has to be taken here, before the frame is moved into the Send action.
    sent_ = frame;
    if (timing_.pauseBeforeMs > 0) Add(out, Pause(timing_.pauseBeforeMs));
    LinkAction send{LinkAction::Send};
    send.bytes = std::move(frame);
    Add(out, std::move(send));
    LinkAction drain{LinkAction::Drain};
    drain.ms = timing_.pollMs;
    drain.count = timing_.polls;
    Add(out, drain);
    if (timing_.pauseAfterMs > 0) Add(out, Pause(timing_.pauseAfterMs));
}

LinkActions FrameLayer::OnBytes(const std::uint8_t* data, std::size_t n) {
    LinkActions out;
    const int before = received_;
    for (std::size_t i = 0; i < n; ++i) {
        // Bytes matching the last frame in order are skipped as its echo. A whole echo of more
        // than one byte marks the cable as echoing for every later frame.
        if (echoOpen_ && data[i] == sent_[echoed_]) {
            if (++echoed_ < sent_.size()) continue;
            echoOpen_ = false;
            cableEchoes_ = cableEchoes_ || sent_.size() > 1;
            continue;
        }
        if (echoOpen_) {
            // Not the echo after all: what looked like its start was received as it is.
            echoOpen_ = false;
            // The bytes that were held back as a possible echo are put into the reply first, so
            // the received order is kept.
            for (std::size_t k = 0; k < echoed_; ++k) Take(sent_[k]);
        }
        Take(data[i]);
    }
    const int last = static_cast<int>(buffer_.size()) - 1;
    // The reply is handled only when this call added bytes, at least `expected` are in, and the
    // buffer is not full. For example, with a 32-byte buffer and 20 expected, a count of 20 to 31
    // triggers it and 32 does not.
    if (received_ > before && received_ >= expected_ && received_ <= last) HandleReply(out);
    return out;
}

void FrameLayer::Take(std::uint8_t byte) {
    // Before the frame has left, a byte is a stray unless the handshake is in progress. In that
    // case the line is marked faster, and from then on bytes are kept on arrival.
    if (!left_ && !lineFaster_) {
        if (!Handshaking()) {
            ++strays_;
            return;
        }
        lineFaster_ = true;
    }
    if (received_ < static_cast<int>(buffer_.size())) buffer_[received_++] = byte;  // bytes past the end are dropped
}
