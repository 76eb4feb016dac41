// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a session takes from the world besides the line: the time (the
// stamp a write leaves in the radio) and chance (the handshake's letter on
// ports above 9). Tests and the simulator give fixed ones.

#include <functional>
#include <string>

struct SessionWorld {
    std::function<std::string()> now;      // the local time as "yyyy-MM-dd HH:mm:ss"
    std::function<int(int, int)> random;   // a number from the first to the second, both included
};

// The computer's clock and a seeded random source.
SessionWorld SystemWorld();
