// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"
#include "core/PowerSegments.h"

TEST_F(ModelTest, PowerSegmentsOfTheBands) {
    doc.Band = {TBand{430, 440}, TBand{136, 174}, TBand{0, 0}, TBand{0, 0}};
    const std::vector<PowerSegment> s = PowerSegments(doc);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].label, "136.000 -- 140.000MHz") << "band 2 comes first";
    EXPECT_EQ(s[0].row, 13);
    EXPECT_EQ(s[4].label, "170.000 -- 174.000MHz");
    EXPECT_EQ(s[4].row, 17);
    EXPECT_EQ(s[5].label, "430.000 -- 440.000MHz");
    EXPECT_EQ(s[5].row, 43);
    EXPECT_DOUBLE_EQ(s[5].low, 430.0);

    // Bands outside 100 to 649.999 MHz have no row in the 65-row table.
    doc.Band = {TBand{0, 120}, TBand{76, 108}, TBand{640, 700}, TBand{0, 0}};
    const std::vector<PowerSegment> odd = PowerSegments(doc);
    // A band with lower edge 0 gives nothing; of 76-108 only 100-108 is offered, of 640-700 only 640-650.
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0].label, "100.000 -- 108.000MHz");
    EXPECT_EQ(odd[0].row, 10);
    EXPECT_EQ(odd[1].label, "640.000 -- 650.000MHz");
    EXPECT_EQ(odd[1].row, 64);
}
