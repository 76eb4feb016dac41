// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The power test's 10 MHz segments of the current bands, each with the row of
// the radio's calibration table that holds its power values.

#include <string>
#include <vector>

#include "RadioDocument.h"

struct PowerSegment {
    std::string label;  // "136.000 -- 140.000MHz"
    int row;            // 13
    double low, high;   // MHz
};

// Bands in the order 2, 3, 4, 1; a band whose lower edge is 0 gives none. A
// segment's row is the number its label begins with (the tens of MHz);
// segments whose row lies outside the 65-row table are not offered.
std::vector<PowerSegment> PowerSegments(const RadioDocument& doc);
