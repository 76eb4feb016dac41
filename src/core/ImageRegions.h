// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of the stored image by name, for bytes that no field shows: a
// channel's record, a bitmap, the settings area; a stretch no part claims is
// an "unused area", one block at most.

#include <cstddef>
#include <string>

struct ImageRegion {
    std::size_t begin;
    std::size_t end;   // one past the last byte
    std::string name;  // "Channel 7 record", "settings area", "unused area"
};

// The region holding `offset` (below Layout::StoredEnd).
ImageRegion RegionOf(std::size_t offset);
