// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The band edges as the model dialog pulls them into range: an edge typed
// out of its hard limits, or past the other edge, is moved to the nearest
// allowed value and aligned to the 2.5 kHz grid. Nothing is refused.

struct BandEdges {
    double lo = 0, hi = 0;  // MHz
};

// After the lower edge was typed; `minLo` and `maxHi` are the band's hard limits.
BandEdges LowEdgeEdited(BandEdges e, double minLo, double maxHi);
// After the upper edge was typed.
BandEdges HighEdgeEdited(BandEdges e, double minLo, double maxHi);
