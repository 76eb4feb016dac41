// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionWorld.h"

#include <memory>
#include <random>

#include "core/TextCodecs.h"

// A shared engine seeded once from random_device; copies of the returned world draw from the same
// sequence.
SessionWorld SystemWorld() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return {NowText, [engine](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*engine); }};
}
