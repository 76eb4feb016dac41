// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"
#include "core/ModelBands.h"

// Band 1 of the built-in model: hard limits 410 to 470 MHz.
TEST_F(ModelTest, BandEdgesArePulledIntoRange) {
    struct Case {
        bool low;
        BandEdges typed;
        BandEdges result;
    } cases[] = {
        {true, {480, 440}, {440, 440}},        // above the hard upper limit, then above the high edge
        {true, {450, 440}, {440, 440}},        // above the high edge: the high edge
        {true, {400, 440}, {410, 440}},        // below the hard lower limit
        {true, {0, 440}, {410, 440}},          // 0: the hard lower limit
        {true, {430.0013, 440}, {430.0025, 440}},
        {true, {430.0012, 440}, {430.0, 440}},
        {false, {430, 420}, {430, 430}},       // below the low edge: the low edge
        {false, {430, 0}, {430, 470}},         // 0: the hard upper limit
        {false, {430, 500}, {430, 470}},
        {false, {0, 450}, {450, 450}},
        {false, {430, 439.9987}, {430, 439.9975}},
    };
    for (const Case& c : cases) {
        const BandEdges r = c.low ? LowEdgeEdited(c.typed, 410, 470) : HighEdgeEdited(c.typed, 410, 470);
        EXPECT_DOUBLE_EQ(r.lo, c.result.lo) << (c.low ? "low " : "high ") << c.typed.lo << " " << c.typed.hi;
        EXPECT_DOUBLE_EQ(r.hi, c.result.hi) << (c.low ? "low " : "high ") << c.typed.lo << " " << c.typed.hi;
    }
}
