// SPDX-License-Identifier: GPL-3.0-or-later
#include "Handshake.h"

HandshakeFrame BuildHandshake(int number, const std::function<int(int, int)>& random) {
    HandshakeFrame frame = {'P', 'R', 'O', 'G', 'R', 'A', 'M', 0};
    // Number 3 gives 0x63; any other number, such as 0 or 12, gives 0x65 plus random(0, 4), drawn
    // anew on each call.
    if (number >= 1 && number <= 9)
        frame[7] = static_cast<std::uint8_t>(0x60 + number);
    else
        frame[7] = static_cast<std::uint8_t>(0x65 + random(0, 4));
    return frame;
}
