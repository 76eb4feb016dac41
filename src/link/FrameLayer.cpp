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

LinkAction FrameLayer::Simple(LinkAction::Kind kind, int value) {
    LinkAction a{kind};
    a.value = value;
    return a;
}

void FrameLayer::SendFrame(LinkActions& out, std::vector<std::uint8_t> frame, int expected) {
    expected_ = expected;
    received_ = 0;
    left_ = false;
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
    if (!left_) return out;  // strays
    const int last = static_cast<int>(buffer_.size()) - 1;
    for (std::size_t i = 0; i < n; ++i)
        if (received_ <= last) buffer_[received_++] = data[i];  // bytes past the buffer's end are dropped
    if (received_ >= expected_ && received_ <= last) HandleReply(out);
    return out;
}
