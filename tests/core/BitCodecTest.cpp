// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"

// Bit 3 is 0x08 because bits count from the least significant end; an index outside 0 to 7 changes
// nothing.
TEST(BitCodec, BitsAndFields) {
    std::uint8_t b = 0;
    SetBit(b, 3, true);
    EXPECT_EQ(b, 0x08);
    EXPECT_TRUE(GetBit(b, 3));
    EXPECT_FALSE(GetBit(b, 2));
    SetBit(b, 8, true);  // out of range: nothing changes
    SetBit(b, -1, true);
    EXPECT_EQ(b, 0x08);
    SetBit(b, 3, false);
    EXPECT_EQ(b, 0);

    // The field is masked, then shifted down to the mask's lowest bit, so 0xB5 & 0x30 gives 3; a
    // result above the limit gives the default instead.
    EXPECT_EQ(GetField(0xB5, 0x30, 3, 0), 3);
    EXPECT_EQ(GetField(0xF0, 0xF0, 9, 5), 5);  // 15 exceeds the limit: the default
    std::uint8_t c = 0xFF;
    // 0xFF loses the masked bits (0xCF) and gains 1 << 4 (0x10), which gives 0xDF.
    SetField(c, 0x30, 1);
    EXPECT_EQ(c, 0xDF);
    // The value is not limited to the mask: callers pass values that fit.
    std::uint8_t d = 0;
    SetField(d, 0x0C, 5);
    EXPECT_EQ(d, 0x14);

    EXPECT_EQ(ClampOrDefault(7, 0, 9, 5), 7);
    EXPECT_EQ(ClampOrDefault(10, 0, 9, 5), 5);
    EXPECT_EQ(ClampOrDefault(1, 2, 9, 5), 5);
}

TEST_F(ModelTest, SettingsAccessWorksOnTheSettingsArea) {
    // Setting 9 lives at byte 4536 + 9. Here its low nibble is 6 and its high nibble is 1.
    Byte(4536 + 9) = 0x16;
    EXPECT_EQ(GetSetting(doc.Image, 9, 0x0F), 6);
    EXPECT_EQ(GetSetting(doc.Image, 9, 0xF0), 1);
    SetSetting(doc.Image, 9, 0xF0, 3);
    EXPECT_EQ(Byte(4545), 0x36);
    Byte(4536 + 13) = 0xFF;
    // A low nibble of 15 lies outside 0 to 9, so the default 5 is written and the high nibble is
    // kept.
    CheckSetting(doc.Image, 13, 0x0F, 0, 9, 5);
    EXPECT_EQ(Byte(4549), 0xF5);
    Byte(4536 + 13) = 0x37;
    CheckSetting(doc.Image, 13, 0x0F, 0, 9, 5);  // in range: rewritten unchanged
    EXPECT_EQ(Byte(4549), 0x37);
}

TEST_F(ModelTest, BitmapsUseClearBitForYes) {
    // Channel 9 is bit 0 of byte 4497
    SetFlagBit(doc.Image, 0, 9, true);
    EXPECT_EQ(Byte(4497), 0xFE);
    EXPECT_TRUE(IsFlagClear(doc.Image, 0, 9));
    EXPECT_FALSE(IsFlagClear(doc.Image, 0, 8));
    // Channel n is bit (n - 1) % 8 of byte (n - 1) / 8 of the bitmap, so channel 128 is bit 7 of
    // the bitmap's sixteenth byte.
    SetFlagBit(doc.Image, 16, 128, true);
    EXPECT_EQ(Byte(4512 + 15), 0x7F);
    SetFlagBit(doc.Image, 32, 32, true);
    EXPECT_EQ(Byte(4531), 0x7F);
    SetFlagBit(doc.Image, 0, 9, false);
    EXPECT_EQ(Byte(4497), 0xFF);
}

TEST(BitCodec, ChannelRecordOffsets) {
    // Records are 32 bytes each from byte 16: 16 + (n - 1) * 32 + k. Channel 5 byte 31 is 16 + 128
    // + 31 = 175, and channels 129 and 130 follow on the same stride.
    EXPECT_EQ(ChannelByteOffset(1, 0), 16u);
    EXPECT_EQ(ChannelByteOffset(128, 0), 4080u);
    EXPECT_EQ(ChannelByteOffset(129, 0), 4112u);
    EXPECT_EQ(ChannelByteOffset(130, 0), 4144u);
    EXPECT_EQ(ChannelByteOffset(5, 31), 175u);
}
