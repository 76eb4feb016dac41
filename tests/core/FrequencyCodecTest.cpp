// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"

// Each case runs SnapFrequency on a copy of the input and then checks three results: the returned
// count, the frequency as rewritten in place, and the mode as rewritten in place. GridAuto always
// resolves to a concrete grid, while GridAutoKeep stays as it is.
TEST(FrequencyCodec, SnapsToTheGridOfEachMode) {
    struct Case {
        double in;
        int mode;
        double out;
        int modeAfter;
        // The count is the snapped frequency in 10 Hz units. For example, 145.00625 MHz is
        // 145006250 Hz, which gives 14500625. The existing remainder comments use the same units:
        // 14500260 leaves 10 both mod 50 and mod 125.
        std::int64_t count;
    } cases[] = {
        {145.00625, GridAuto, 145.00625, Grid1250Hz, 14500625},
        {145.005, GridAuto, 145.005, Grid1250Hz, 14500500},  // a multiple of 125 wins before 50
        {145.0005, GridAuto, 145.0005, Grid500Hz, 14500050},
        {145.0026, GridAuto, 145.0025, Grid1250Hz, 14500250},  // r50 = r125 = 10: the 125 grid
        {145.0001, GridAuto, 145.0, Grid1250Hz, 14500000},
        {430.0013, Grid2500Hz, 430.0025, Grid2500Hz, 43000250},
        {430.0012, Grid2500Hz, 430.0, Grid2500Hz, 43000000},
        {145.0003, Grid500Hz, 145.0005, Grid500Hz, 14500050},  // r/g = 0.6 rounds up
        {145.0002, Grid500Hz, 145.0, Grid500Hz, 14500000},
        {145.00063, Grid1250Hz, 145.00125, Grid1250Hz, 14500125},  // r/g = 0.504 rounds up
        {145.00625, GridAutoKeep, 145.00625, GridAutoKeep, 14500625},
        {145.0, 9, 145.0, 9, 0},  // unknown mode: nothing
    };
    for (const auto& c : cases) {
        double mhz = c.in;
        int mode = c.mode;
        // SnapFrequency takes the frequency and the mode by reference, so both must be fresh
        // copies for each case.
        EXPECT_EQ(SnapFrequency(mhz, mode), c.count) << c.in << " mode " << c.mode;
        EXPECT_NEAR(mhz, c.out, 1e-9) << c.in;
        EXPECT_EQ(mode, c.modeAfter) << c.in;
    }
}

// The step lives under mask 0x0F of setting 9. Steps 0, 1 and 3 give mode 0, step 2 gives 1, and
// steps 4 and 9 give 2.
TEST_F(ModelTest, StepSettingSelectsTheGrid) {
    struct Case {
        std::uint8_t step;
        int mode;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 2}, {9, 2}};
    for (const auto& c : cases) {
        SetSetting(doc.Image, 9, 0x0F, c.step);
        EXPECT_EQ(StepGridMode(doc.Image), c.mode) << int(c.step);
    }
    SetSetting(doc.Image, 9, 0x0F, 2);
    double mhz = 145.0003;
    int mode = StepGridMode(doc.Image);  // what GridFromStep stands for
    // On the 1250 Hz grid, 145.0003 MHz is 14500030 units. The remainder 30 of 125 is 0.24 of a
    // step, so it rounds down to 14500000.
    EXPECT_EQ(SnapFrequency(mhz, mode), 14500000);
    EXPECT_EQ(mode, Grid1250Hz);
}

TEST(FrequencyCodec, GridClass) {
    EXPECT_EQ(GridClass(145.0), 2);
    EXPECT_EQ(GridClass(145.00625), 1);
    EXPECT_EQ(GridClass(145.0005), 0);
    // 145.0001 lies on no grid, yet it gets the same class as 145.0.
    EXPECT_EQ(GridClass(145.0001), 2);
}

TEST(FrequencyCodec, BytesAndTexts) {
    // The four bytes are read little-endian as 0x0124DE80, which is 19193472. At 10 Hz per unit
    // that is 191.93472 MHz.
    EXPECT_DOUBLE_EQ(FrequencyFromBytes(0x80, 0xDE, 0x24, 0x01), 191.93472);
    EXPECT_DOUBLE_EQ(FrequencyFromBytes(0x80, 0xDE, 0x24, 0x81), 191.93472);  // bit 31 ignored
    EXPECT_EQ(PutU32(0x0124DE80), (std::array<std::uint8_t, 4>{0x80, 0xDE, 0x24, 0x01}));
    // An empty string, or text with no leading number, gives -1.0. "abc" throws instead, so the
    // two failures differ.
    EXPECT_EQ(ParseFrequency(""), -1.0);
    EXPECT_EQ(ParseFrequency("MHz"), -1.0);
    EXPECT_DOUBLE_EQ(ParseFrequency("145.5MHz and more"), 145.5);
    EXPECT_THROW(ParseFrequency("abc"), ConversionError);
    EXPECT_EQ(FormatFrequency(145.5), "145.50000");
}

TEST_F(ModelTest, ChannelFrequencyFields) {
    // Field 1 is written with its top bit set, and it still reads back without that bit.
    WriteChannelFrequency(doc.Image, 3, {0x80, 0xDE, 0x24, 0x81}, 1);
    EXPECT_DOUBLE_EQ(ReadChannelFrequency(doc.Image, 3, 1), 191.93472);
    Byte(ChannelByteOffset(129, 7)) = 0x02;
    // 0x00002710 is 10000 units, which is 0.1 MHz. The 0x99 top byte is not stored: byte 7 keeps
    // its 0x02.
    WriteChannelFrequency(doc.Image, 129, {0x10, 0x27, 0x00, 0x99}, 2);
    EXPECT_EQ(Byte(ChannelByteOffset(129, 7)), 0x02) << "byte 7 holds the duplex direction";
    EXPECT_DOUBLE_EQ(ReadChannelFrequency(doc.Image, 129, 2), 0.1);
    // Field index 7 reads as 0.0.
    EXPECT_EQ(ReadChannelFrequency(doc.Image, 3, 7), 0.0);
}

TEST_F(ModelTest, BandCheckUsesTheEnabledBands) {
    double mhz = 0;
    // A true return means the text lies outside every enabled band, and mhz is replaced by 430.0.
    // False keeps the parsed value in mhz.
    EXPECT_TRUE(CheckBandFrequency(doc, "150.0", mhz));
    EXPECT_EQ(mhz, 430.0);
    EXPECT_FALSE(CheckBandFrequency(doc, "145.5", mhz));
    EXPECT_EQ(mhz, 145.5);
    mhz = 435;
    // Empty text checks the value already held in mhz. Here that is 435, which is in band.
    EXPECT_FALSE(CheckBandFrequency(doc, "", mhz));
    EXPECT_TRUE(CheckBandFrequency(doc, "x1", mhz));  // not a number: out of band, never an error
    EXPECT_EQ(mhz, 430.0);
    mhz = -3;
    EXPECT_TRUE(CheckBandFrequency(doc, "", mhz));
    EXPECT_EQ(mhz, 430.0);
    doc.Band = {};
    mhz = 500;
    // With no band enabled, the result is still true, but mhz is left as it was.
    EXPECT_TRUE(CheckBandFrequency(doc, "", mhz));
    EXPECT_EQ(mhz, 500.0) << "with no band enabled the value stays";
}

TEST_F(ModelTest, NearestBandEdge) {
    // With false, -1 gives 144.0. With true, 439 gives 440.0 and 150 gives 146.0. With no bands
    // enabled, the result is 0.0.
    EXPECT_EQ(NearestBandEdge(doc, false, -1), 144.0);
    EXPECT_EQ(NearestBandEdge(doc, true, 439), 440.0);
    EXPECT_EQ(NearestBandEdge(doc, true, 150), 146.0);
    doc.Band = {};
    EXPECT_EQ(NearestBandEdge(doc, false, 145), 0.0);
}
