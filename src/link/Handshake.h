// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <functional>

// The 8-byte wake-up and handshake frames: "PROGRAM" and a letter. Numbers 1
// to 9 give 'a' to 'i'; any other number a letter from 'e' to 'i' drawn
// with `random` (from, to) anew on each call. The wake-up frame uses 1, the
// handshake the port number.
using HandshakeFrame = std::array<std::uint8_t, 8>;
HandshakeFrame BuildHandshake(int number, const std::function<int(int, int)>& random);
