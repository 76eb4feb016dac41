// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"

// Checks how the built-in model's state is derived from and written to the image. It covers the
// identification record and band edges after first show, the bytes a reset writes, the repair of
// settings and FM limits, and band masks and edges derived from stored bytes, on New and on read.
// Each test pokes bytes through Byte and the ReadImage/WriteImage helpers, calls a derivation
// function, and then checks both the document fields and the image.
TEST_F(ModelTest, FirstShowGivesTheBuiltInModelState) {
    EXPECT_EQ(doc.ModelCode, "RK40");
    EXPECT_EQ(doc.ModelName, "RK-40");
    EXPECT_EQ(doc.ChannelCount, 128);
    EXPECT_EQ(doc.ModelFullMask, 0x0F);
    EXPECT_EQ(doc.BandMask, 0x05);
    EXPECT_EQ(doc.Band[0].Lo, 430.0);
    EXPECT_EQ(doc.Band[0].Hi, 440.0);
    EXPECT_EQ(doc.Band[1].Lo, 144.0);
    EXPECT_EQ(doc.Band[1].Hi, 146.0);
    EXPECT_EQ(doc.Band[2].Lo, 0.0);
    EXPECT_EQ(doc.Band[3].Hi, 0.0);
    EXPECT_EQ(doc.BandText, "430.00000 - 440.00000/144.00000 - 146.00000MHz");
    // The identification record keeps the mask written before the derivation.
    EXPECT_EQ(Bytes(4600, 8), (std::vector<std::uint8_t>{'P', 'R', 'K', '4', '0', 0xFF, 0x45, 0x00}));
    // Band edges are stored as 32-bit counts of 10 Hz: 43000000 is the 430.0 MHz lower edge of
    // band 0.
    EXPECT_EQ(ReadImageU32(doc.Image, 4608), 43000000u);
    EXPECT_EQ(ReadImageU32(doc.Image, 4612), 44000000u);
    EXPECT_EQ(ReadImageU32(doc.Image, 4616), 14400000u);
    EXPECT_EQ(ReadImageU32(doc.Image, 4632), 35000000u) << "band 4 defaults are written though unused";
}

TEST_F(ModelTest, ResetImageSettingsBytes) {
    const std::uint8_t expected[64] = {
        0x00, 0x00, 0x00, 0xFF, 0xBD, 0xF6, 0xF8, 0x65, 0x94, 0x16, 0x00, 0x0C, 0x00, 0xF5, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0x32, 0xD0,
        0xEF, 0x1A, 0xF5, 0xFF, 0x00, 0x0F, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Bytes(4536, 64), std::vector<std::uint8_t>(expected, expected + 64));
    EXPECT_EQ(Bytes(4528, 4), std::vector<std::uint8_t>(4, 0xFF));
    EXPECT_EQ(Bytes(4532, 4), (std::vector<std::uint8_t>{0xC0, 0x0D, 0xE0, 0x10}));
    EXPECT_EQ(Bytes(0, 16), std::vector<std::uint8_t>(16, 0xFF));
    EXPECT_EQ(Bytes(16, 4096), std::vector<std::uint8_t>(4096, 0xFF));
    EXPECT_EQ(doc.ManualFreq, 0xFF);
    // The stamp depends on when the reset ran, so only its first two characters and its length are
    // fixed.
    const std::string stamp = FormatWriteTime(&Byte(4704));
    EXPECT_EQ(stamp.substr(0, 2), "20");
    EXPECT_EQ(stamp.size(), 19u);
}

TEST_F(ModelTest, ResetLeavesTheBytesAbove4751) {
    EXPECT_EQ(Bytes(4752, 16), std::vector<std::uint8_t>(16, 0x00)) << "zero right after start-up";
    // Filling these bytes with a marker shows whether DeriveOnNew rewrites them; the byte just
    // below must still be written.
    std::fill_n(&Byte(4752), 16, 0x5A);
    DeriveOnNew(doc);
    EXPECT_EQ(Bytes(4752, 16), std::vector<std::uint8_t>(16, 0x5A));
    EXPECT_EQ(Byte(4751), 0xFF);
}

TEST_F(ModelTest, CheckSettingsRepairsFieldsAndFmLimits) {
    Byte(4536 + 13) = 0xFF;
    Byte(4536 + 0) = 200;
    Byte(4536 + 11) = 27;
    Byte(4536 + 46) = 0x00;
    // Both FM edges at 3520 steps of 25 kHz are 88 MHz, and CheckSettings replaces the pair with
    // the reset bytes. The later pair, 2800 and 4560, is 70 and 114 MHz, and it is kept.
    WriteImageU16(doc.Image, 4532, 3520);
    WriteImageU16(doc.Image, 4534, 3520);
    CheckSettings(doc);
    EXPECT_EQ(Byte(4549), 0xF5);
    EXPECT_EQ(Byte(4536), 0);
    EXPECT_EQ(Byte(4547), 27) << "in range stays";
    EXPECT_EQ(Byte(4582), 0xFF);
    EXPECT_EQ(Bytes(4532, 4), (std::vector<std::uint8_t>{0xC0, 0x0D, 0xE0, 0x10}));
    WriteImageU16(doc.Image, 4532, 2800);
    WriteImageU16(doc.Image, 4534, 4560);
    CheckSettings(doc);
    EXPECT_EQ(ReadImageU16(doc.Image, 4532), 2800) << "70 to 114 MHz is accepted";
    EXPECT_EQ(ReadImageU16(doc.Image, 4534), 4560);
}

TEST_F(ModelTest, DeriveBandsFromTheStoredMask) {
    struct Case {
        std::uint8_t stored;
        std::uint8_t mask;
        TBand band0, band1;
    } cases[] = {
        {0x00, 0x0F, {410, 470}, {136, 174}},  // nothing stored: the model's full bands
        {0x05, 0x05, {430, 440}, {144, 146}},
        {0x01, 0x01, {430, 440}, {0, 0}},
        {0x0E, 0x0F, {410, 470}, {136, 174}},
        {0xF4, 0x04, {0, 0}, {144, 146}},  // bands 3 and 4 are not supported
    };
    // In these cases bit 0x01 alone keeps band 0 and bit 0x04 alone keeps band 1. A stored 0 falls
    // back to the model's full mask and full edges.
    for (const auto& c : cases) {
        Byte(4606) = c.stored;
        DeriveBands(doc);
        EXPECT_EQ(doc.BandMask, c.mask) << int(c.stored);
        EXPECT_EQ(doc.Band[0].Lo, c.band0.Lo) << int(c.stored);
        EXPECT_EQ(doc.Band[0].Hi, c.band0.Hi) << int(c.stored);
        EXPECT_EQ(doc.Band[1].Lo, c.band1.Lo) << int(c.stored);
        EXPECT_EQ(doc.Band[1].Hi, c.band1.Hi) << int(c.stored);
        EXPECT_EQ(doc.Band[2].Lo, 0);
    }
    Byte(4606) = 0;
    DeriveBands(doc);
    EXPECT_EQ(doc.BandText, "410.00000 - 470.00000/136.00000 - 174.00000MHz");
}

TEST_F(ModelTest, InvalidRestrictedBandsTakeTheFullLimits) {
    Byte(4606) = 0x05;
    // One invalid edge sends the whole mask to the model's full bands, not just the faulty band.
    WriteImageU32(doc.Image, 4608, 44000000);  // lower above upper
    WriteImageU32(doc.Image, 4612, 43000000);
    WriteImageU32(doc.Image, 4616, 13000000);  // below the model's 136 MHz
    DeriveBands(doc);
    EXPECT_EQ(doc.BandMask, 0x0F);
    EXPECT_EQ(doc.Band[0].Lo, 410.0);
    EXPECT_EQ(doc.Band[1].Lo, 136.0);
    // 43000130 is 430.0013 MHz. The nearest 2.5 kHz step is 430.0025, which is 0.0012 away against
    // 0.0013 for 430.0000, so the read value rounds up.
    WriteImageU32(doc.Image, 4608, 43000130);  // aligned to 2.5 kHz when read
    WriteImageU32(doc.Image, 4612, 44000000);
    Byte(4606) = 0x01;
    DeriveBands(doc);
    EXPECT_DOUBLE_EQ(doc.Band[0].Lo, 430.0025);
    doc.Band = {};
    Byte(4606) = 0x00;
    // With no full mask and nothing stored, no band contributes text, which leaves only the unit.
    doc.ModelFullMask = 0;
    DeriveBands(doc);
    EXPECT_EQ(doc.BandText, "MHz");
}

TEST_F(ModelTest, AfterReadEveryBandIsRestricted) {
    Byte(4605) = 0xAA;
    // A reported 0x00 gives the model's full limits, but they are stored as restricted edges under
    // mask 0x05.
    DeriveOnRead(doc, "RK40", 0x00);  // the radio reports no band: the model's full bands
    EXPECT_EQ(Byte(4605), 0xFF) << "manual frequency is not allowed on this model";
    EXPECT_EQ(doc.ManualFreq, 0xFF);
    EXPECT_EQ(doc.BandMask, 0x05);
    EXPECT_EQ(Byte(4606), 0x05);
    EXPECT_EQ(doc.Band[0].Lo, 410.0);
    EXPECT_EQ(ReadImageU32(doc.Image, 4608), 41000000u) << "the full limits are written as restricted edges";
    WriteImageU32(doc.Image, 4608, 43000000);
    WriteImageU32(doc.Image, 4612, 44000000);
    // With 0x0F reported, the stored mask still becomes 0x05 and the edges just written are used,
    // so band 0 starts at 430.
    DeriveOnRead(doc, "RK40", 0x0F);  // full bits become restricted: the stored edges count
    EXPECT_EQ(Byte(4606), 0x05);
    EXPECT_EQ(doc.Band[0].Lo, 430.0);
    // The same radio of a model that allows manual frequencies keeps its choice.
    auto manual = std::make_unique<TMacType>(*MacList().GetItem(0));
    manual->Code = "RK4M";
    manual->ManualFreqAllowed = 1;
    MacList().Add(std::move(manual));
    Byte(4605) = 0xAA;
    // A band byte of 0xFF leaves the stored mask as it is, and this model keeps the manual
    // frequency byte 0xAA.
    DeriveOnRead(doc, "RK4M", 0xFF);  // no band byte: the stored mask stays
    EXPECT_EQ(doc.ManualFreq, 0xAA);
    EXPECT_EQ(Byte(4606), 0x05);
}

TEST_F(ModelTest, NewKeepsTheLastDerivedBands) {
    Byte(4606) = 0x00;
    // A stored mask of 0 derives the full limits. DeriveOnNew then keeps them instead of going
    // back to the first test's restricted bands.
    DeriveBands(doc);  // full limits now
    DeriveOnNew(doc);
    EXPECT_EQ(doc.Band[0].Lo, 410.0) << "New does not take the model's defaults again";
    EXPECT_EQ(doc.BandMask, 0x0F);
}
