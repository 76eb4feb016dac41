// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelBands.h"

#include "FrequencyCodec.h"

namespace {
// A copy of the value is snapped in place to the 2.5 kHz grid, and the snapped value is returned.
double Aligned(double mhz) {
    int mode = Grid2500Hz;
    SnapFrequency(mhz, mode);
    return mhz;
}
}  // namespace

// Only the lower edge is aligned. Example with hard limits 136 to 174: lo 0 and hi 0 give lo 136,
// then hi 136. Lo 500 is pulled down to 174, and if hi is 150 lo then drops to 150.
BandEdges LowEdgeEdited(BandEdges e, double minLo, double maxHi) {
    if (e.lo == 0) e.lo = minLo;
    if (e.lo > maxHi) e.lo = maxHi;
    if (e.lo != 0 && e.lo < minLo) e.lo = minLo;
    if (e.hi == 0) e.hi = e.lo;
    if (!(e.hi > e.lo)) e.lo = e.hi;
    e.lo = Aligned(e.lo);
    return e;
}

// This mirrors LowEdgeEdited: an empty upper edge becomes maxHi, and an empty lower edge takes the
// upper edge's value.
BandEdges HighEdgeEdited(BandEdges e, double minLo, double maxHi) {
    if (e.hi == 0) e.hi = maxHi;
    if (e.lo > e.hi) e.hi = e.lo;
    if (e.hi > maxHi) e.hi = maxHi;
    if (e.hi != 0 && e.hi < minLo) e.hi = minLo;
    if (e.lo == 0) e.lo = e.hi;
    e.hi = Aligned(e.hi);
    return e;
}
