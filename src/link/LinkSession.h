// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the runner drives: a session takes the line's events and answers and
// says what to do next (LinkAction.h). The read, write and power test
// sessions are such sessions; none of them touches a port or a clock.

#include <cstddef>
#include <cstdint>

#include "LinkAction.h"

class LinkSession {
public:
    virtual ~LinkSession() = default;
    virtual LinkActions OnBytes(const std::uint8_t* data, std::size_t n) = 0;
    // The frame sent last has had the time to reach the radio: bytes from
    // now on may be its reply. Bytes that come before (in the pause before
    // the frame, or while it is still on the line) cannot be.
    virtual void OnFrameLeft() = 0;
    virtual LinkActions OnTimer(LinkTimer timer) = 0;
    virtual LinkActions OnLineError() = 0;
    virtual LinkActions OnAnswer(bool yes) = 0;  // Yes or Retry
    // A port operation failed while sending: the session says what to show.
    virtual LinkActions OnPortError() = 0;
    virtual void Commit() {}
};
