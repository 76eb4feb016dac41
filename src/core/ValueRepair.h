// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A value that decoding repaired: what the image stored and what it shows,
// and now stores, instead. A frequency outside every enabled band is named
// even where decoding keeps it (a transmit frequency), so it is never silent.

#include <string>

struct ValueRepair {
    enum class Kind { Channel, FrequencyMode, Setting };
    Kind kind = Kind::Channel;
    int record = 0;               // Channel: 1..128; FrequencyMode: 129 or 130
    int column = 0;               // the channel column (RX Frequency …)
    std::string window, control;  // Setting: "fm", "cxFm3"
    std::string before;           // as stored; "" when no text shows it
    std::string after;            // as shown and stored now; equal to `before` when kept
    bool outsideBands = false;    // `before` is a frequency in no enabled band

    bool Kept() const { return before == after; }
};
