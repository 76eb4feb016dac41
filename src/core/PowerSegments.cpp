// SPDX-License-Identifier: GPL-3.0-or-later
#include "PowerSegments.h"

#include <cmath>

#include "NumberText.h"

namespace {
// The number of rows in the radio's calibration table; a row number at or above this is not
// offered.
constexpr int TableRows = 65;
}

std::vector<PowerSegment> PowerSegments(const RadioDocument& doc) {
    std::vector<PowerSegment> segments;
    // Band indexes 1, 2, 3 and then 0 are walked, which is the order the segments are listed in.
    for (int i : {1, 2, 3, 0}) {
        const TBand& band = doc.Band[i];
        if (band.Lo == 0) continue;
        double start = band.Lo;
        while (start < band.Hi) {
            // The start is rounded to 5 decimals of MHz before use.
            start = std::round(start * 100000.0) / 100000.0;
            // Each segment ends at the next multiple of 10 MHz, or at the band's upper edge.
            // Example: a band of 136 to 174 gives 136–140, 140–150, 150–160, 160–170 and 170–174,
            // in rows 13 to 17.
            const double end = std::min((std::floor(start / 10.0) + 1) * 10.0, band.Hi);
            const std::string label = FormatFixed(start, 3) + " -- " + FormatFixed(end, 3) + "MHz";
            // The row is the label's first two characters. For 76.000 that is 76 and for 650.000
            // it is 65, so both are dropped by the check below.
            const int row = std::stoi(label.substr(0, 2));
            // The label gives the tens of MHz only from 100 to 649.999 MHz.
            if (start >= 100.0 && row < TableRows) segments.push_back({label, row, start, end});
            start = end;
        }
    }
    return segments;
}
