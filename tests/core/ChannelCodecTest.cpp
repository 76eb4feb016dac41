// SPDX-License-Identifier: GPL-3.0-or-later
#include <map>

#include "core/ChannelEditing.h"
#include "ModelFixture.h"

namespace {
// Returns the text as SetChannelColumn leaves it, which the tests compare with the stored form;
// "144.4", for example, comes back as "144.40000".
std::string Set(int index, int column, std::string text) {
    SetChannelColumn(ModelTest::TestDoc(), index, column, text);
    return text;
}
}  // namespace

TEST_F(ModelTest, NewChannelGetsTheDefaults) {
    const std::size_t r = ChannelByteOffset(7, 0);
    // With the record zeroed, every expected byte must come from InitChannel itself rather than
    // from bytes already there.
    std::fill_n(&Byte(r), 32, 0x00);  // a stale record: every default must be written
    InitChannel(doc, 7, "145.025");
    // 145.025 MHz = 14502500 = 0x00DD4A64
    EXPECT_EQ(Bytes(r, 8), (std::vector<std::uint8_t>{0x64, 0x4A, 0xDD, 0x00, 0x64, 0x4A, 0xDD, 0x00}));
    // Bytes 8 to 11 hold the receive and transmit tones; 0xFFFF in either reads as no tone.
    EXPECT_EQ(Bytes(r + 8, 4), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Byte(r + 12), 0xDF) << "high, wide, busy lock off, VOX off, voice off (3), epilogue on; bit 5 kept";
    EXPECT_EQ(Byte(r + 13), 0xB0) << "PTT ID off (stored 3), DTMF off; bits 0-3 and 6 kept";
    EXPECT_EQ(Byte(r + 14), 0x00) << "not interpreted";
    EXPECT_EQ(Bytes(r + 15, 3), (std::vector<std::uint8_t>{0x00, 0x0F, 0xFF})) << "ID code 000";
    EXPECT_EQ(Bytes(r + 18, 7), std::vector<std::uint8_t>(7, 0x00)) << "blank name";
    // Bitmap 0 marks the channel present. Bitmap 16, whose bit is left set, keeps it out of the
    // scan list.
    EXPECT_TRUE(IsFlagClear(doc.Image, 0, 7));
    EXPECT_FALSE(IsFlagClear(doc.Image, 16, 7)) << "not in the scan list";

    TChannel ch;
    ASSERT_TRUE(DecodeChannel(doc, 7, ch));
    EXPECT_DOUBLE_EQ(ch.RxFreq, 145.025);
    EXPECT_DOUBLE_EQ(ch.TxFreq, 145.025);
    EXPECT_EQ(ch.RxTone, "");
    // The list values below are read back from the bits written above. Voice mode and PTT ID store
    // 3 minus the index, so a stored 3 reads as 0.
    EXPECT_EQ(ch.Power, 1);
    EXPECT_EQ(ch.Wide, 1);
    EXPECT_EQ(ch.BusyLock, 1);
    EXPECT_EQ(ch.Vox, 1);
    EXPECT_EQ(ch.VoiceMode, 0);
    EXPECT_EQ(ch.Epilogue, 1);
    EXPECT_EQ(ch.PttId, 0);
    EXPECT_EQ(ch.Dtmf, 1);
    EXPECT_EQ(ch.ScanFlag, 1);
    EXPECT_EQ(ch.Name, "");
    EXPECT_EQ(ch.IdCode, "000");
}

TEST_F(ModelTest, EmptyReceiveTextDeletesTheChannel) {
    InitChannel(doc, 5, "145.0");
    Set(5, ColScan, "0");
    // The empty text erases the whole record to 0xFF (channel 5 starts at byte 144) and sets both
    // bitmap bits, which undoes the scan edit made just before.
    EXPECT_EQ(Set(5, ColRxFreq, ""), "");
    EXPECT_EQ(Bytes(144, 32), std::vector<std::uint8_t>(32, 0xFF));
    EXPECT_FALSE(IsFlagClear(doc.Image, 0, 5));
    EXPECT_FALSE(IsFlagClear(doc.Image, 16, 5));
    TChannel ch;
    ch.Name = "KEEP";
    EXPECT_FALSE(DecodeChannel(doc, 5, ch));
    EXPECT_EQ(ch.Name, "KEEP") << "a missing channel leaves the object alone";
}

TEST_F(ModelTest, TransmitOffAndDuplexFromTheTwoFrequencies) {
    InitChannel(doc, 1, "145.0");
    EXPECT_EQ(Set(1, ColTxFreq, ""), "");
    // Channel 1's transmit bytes 4 to 7 start at byte 20. 0xFFFFFFFF decodes as TxFreq -1 with no
    // duplex and no offset.
    EXPECT_EQ(Bytes(20, 4), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    TChannel ch;
    ASSERT_TRUE(DecodeChannel(doc, 1, ch));
    EXPECT_EQ(ch.TxFreq, -1);
    EXPECT_EQ(ch.DupWay, 0);
    EXPECT_EQ(ch.Offset, 0);

    // Transmit below receive reads as DupWay 2 with offset 145.0 - 144.4 = 0.6; transmit above
    // receive reads as DupWay 1.
    EXPECT_EQ(Set(1, ColTxFreq, "144.4"), "144.40000");
    ASSERT_TRUE(DecodeChannel(doc, 1, ch));
    EXPECT_EQ(ch.DupWay, 2);
    EXPECT_DOUBLE_EQ(ch.Offset, 0.6);
    Set(1, ColTxFreq, "145.6");
    ASSERT_TRUE(DecodeChannel(doc, 1, ch));
    EXPECT_EQ(ch.DupWay, 1);
}

TEST_F(ModelTest, FlagColumnsStoreTheirBits) {
    InitChannel(doc, 2, "435.0");
    const std::size_t b12 = ChannelByteOffset(2, 12), b13 = ChannelByteOffset(2, 13);
    struct Case {
        int column;
        const char* text;
        std::size_t offset;
        std::uint8_t mask, stored;
    } cases[] = {{ColPower, "0", b12, 0x04, 0x00},    {ColWide, "0", b12, 0x80, 0x00},
                 {ColBusyLock, "0", b12, 0x10, 0x00}, {ColVox, "0", b12, 0x40, 0x00},
                 {ColVoiceMode, "0", b12, 0x03, 0x03}, {ColVoiceMode, "2", b12, 0x03, 0x01},
                 {ColEpilogue, "0", b12, 0x08, 0x00}, {ColPttId, "1", b13, 0x30, 0x20},
                 {ColPttId, "3", b13, 0x30, 0x00},    {ColDtmf, "0", b13, 0x80, 0x00}};
    // The cases run in order on one record, so the last voice mode and PTT ID written (2 and 3)
    // are the ones decoded below.
    for (const auto& c : cases) {
        Set(2, c.column, c.text);
        EXPECT_EQ(Byte(c.offset) & c.mask, c.stored) << "column " << c.column << " text " << c.text;
    }
    // No case writes bit 5 of byte 12, and it stays set through every write.
    EXPECT_EQ(Byte(b12) & 0x20, 0x20) << "uninterpreted bit 5 kept";
    TChannel ch;
    ASSERT_TRUE(DecodeChannel(doc, 2, ch));
    EXPECT_EQ(ch.VoiceMode, 2);
    EXPECT_EQ(ch.PttId, 3);
    Set(2, ColScan, "0");
    EXPECT_TRUE(IsFlagClear(doc.Image, 16, 2));
    Set(2, ColScan, "1");
    EXPECT_FALSE(IsFlagClear(doc.Image, 16, 2));
    // Text that is not a list index throws ConversionError.
    EXPECT_THROW(Set(2, ColPower, "x"), ConversionError);
}

TEST_F(ModelTest, NameAndIdCode) {
    InitChannel(doc, 3, "145.0");
    // Names are cut to seven characters and stored as codes in which "A" is 33; a shorter name is
    // padded with zeros.
    EXPECT_EQ(Set(3, ColName, "ABCDEFGHIJ"), "ABCDEFG");
    EXPECT_EQ(Bytes(ChannelByteOffset(3, 18), 7), (std::vector<std::uint8_t>{33, 34, 35, 36, 37, 38, 39}));
    EXPECT_EQ(Set(3, ColName, "AB"), "AB");
    EXPECT_EQ(Bytes(ChannelByteOffset(3, 18), 7), (std::vector<std::uint8_t>{33, 34, 0, 0, 0, 0, 0}));
    // Each of the two characters is stored as the fallback code, which decodes as "@".
    EXPECT_EQ(Set(3, ColName, "é{"), "é{") << "shown as typed; stored as the fallback code";
    TChannel ch;
    ASSERT_TRUE(DecodeChannel(doc, 3, ch));
    EXPECT_EQ(ch.Name, "@@");

    // ID codes pack two decimal digits per byte, the first digit in the high nibble. Short codes
    // are padded to three digits, and unused nibbles hold 0xF.
    EXPECT_EQ(Set(3, ColIdCode, "12"), "120");
    EXPECT_EQ(Bytes(ChannelByteOffset(3, 15), 3), (std::vector<std::uint8_t>{0x12, 0x0F, 0xFF}));
    ASSERT_TRUE(DecodeChannel(doc, 3, ch));
    EXPECT_EQ(ch.IdCode, "120");
    // Digits beyond the sixth are dropped.
    Set(3, ColIdCode, "123456789");
    EXPECT_EQ(Bytes(ChannelByteOffset(3, 15), 3), (std::vector<std::uint8_t>{0x12, 0x34, 0x56}));
    ASSERT_TRUE(DecodeChannel(doc, 3, ch));
    EXPECT_EQ(ch.IdCode, "123456");
    // An erased ID code reads as "000".
    for (int k = 15; k <= 17; ++k) Byte(ChannelByteOffset(3, k)) = 0xFF;
    ASSERT_TRUE(DecodeChannel(doc, 3, ch));
    EXPECT_EQ(ch.IdCode, "000");
}

TEST_F(ModelTest, TonesAreStoredAndUnreadableStoredTonesKept) {
    InitChannel(doc, 4, "145.0");
    Set(4, ColRxTone, "88.5");
    Set(4, ColTxTone, "D023N");
    TChannel ch;
    ASSERT_TRUE(DecodeChannel(doc, 4, ch));
    EXPECT_EQ(ch.RxTone, "88.5");
    EXPECT_EQ(ch.TxTone, "D023N");
    // A CTCSS code whose digits are not decimal cannot be shown; it reads as
    // no tone, and decoding leaves its bytes for the radio as they were.
    Byte(ChannelByteOffset(4, 8)) = 0x7A;
    Byte(ChannelByteOffset(4, 9)) = 0x06;
    ASSERT_TRUE(DecodeChannel(doc, 4, ch));
    EXPECT_EQ(ch.RxTone, "");
    // StoredToneText shows the same empty text the decoder gave.
    EXPECT_EQ(StoredToneText(doc.Image, 4, ColRxTone), "");
    EXPECT_EQ(Bytes(ChannelByteOffset(4, 8), 2), (std::vector<std::uint8_t>{0x7A, 0x06}));

    // A window writing all fields back keeps it while the tone shows unchanged,
    StoreToneIfChanged(doc, 4, ColRxTone, "None", "None");
    EXPECT_EQ(Bytes(ChannelByteOffset(4, 8), 2), (std::vector<std::uint8_t>{0x7A, 0x06}));
    StoreToneIfChanged(doc, 4, ColTxTone, "D023N", "None");
    EXPECT_EQ(Bytes(ChannelByteOffset(4, 10), 2), (std::vector<std::uint8_t>{0x23, 0x80}));
    // and an edit of the tone itself replaces it.
    StoreToneIfChanged(doc, 4, ColRxTone, "67.0", "None");
    EXPECT_EQ(Bytes(ChannelByteOffset(4, 8), 2), (std::vector<std::uint8_t>{0x70, 0x06}));
    // The stored tone now shows as 67.0, so "None" differs from it and both bytes are erased to
    // 0xFF.
    StoreToneIfChanged(doc, 4, ColRxTone, "None", "None");
    EXPECT_EQ(Bytes(ChannelByteOffset(4, 8), 2), (std::vector<std::uint8_t>{0xFF, 0xFF}));
}

TEST_F(ModelTest, DecodeRepairsAnOutOfBandReceiveFrequency) {
    InitChannel(doc, 6, "145.0");
    // The last argument 0 selects the receive frequency, as the RxFreq check shows, and PutU32
    // gives the value in 10 Hz units.
    WriteChannelFrequency(doc.Image, 6, PutU32(15000000), 0);  // 150 MHz: outside both bands
    TChannel ch;
    ASSERT_TRUE(DecodeChannel(doc, 6, ch));
    EXPECT_EQ(ch.RxFreq, 430.0);
    EXPECT_DOUBLE_EQ(ReadChannelFrequency(doc.Image, 6, 0), 430.0) << "the repaired value is written back";
}

TEST_F(ModelTest, FrequencyModeRecords) {
    // Setting 9's low nibble picks the frequency grid; channel 129 lies past the 128 memory
    // channels.
    SetSetting(doc.Image, 9, 0x0F, 0);  // 500 Hz grid
    Byte(ChannelByteOffset(129, 7)) = 0xF1;
    EXPECT_EQ(Set(129, ColOffset, "0.6"), "0.60000");
    EXPECT_EQ(Byte(ChannelByteOffset(129, 7)), 0xF1) << "the offset leaves the duplex byte alone";
    EXPECT_EQ(Set(129, ColRxFreq, ""), "144.00000") << "empty: lowest enabled band edge";
    EXPECT_EQ(Set(129, ColRxFreq, "145.5"), "145.50000");
    EXPECT_EQ(Set(129, ColOffset, "100"), "0.00000") << "above 99.995 stores 0";
    Set(129, ColOffset, "0.6");
    TChannel ch;
    ASSERT_TRUE(DecodeChannel(doc, 129, ch));
    EXPECT_EQ(ch.DupWay, 1);
    EXPECT_DOUBLE_EQ(ch.Offset, 0.6);
    // Duplex 1 adds the offset: 145.5 + 0.6 = 146.1.
    EXPECT_DOUBLE_EQ(ch.TxFreq, 146.1);
    Set(129, ColDupWay, "3");
    ASSERT_TRUE(DecodeChannel(doc, 129, ch));
    // Duplex 3 reads as off, so transmit equals receive.
    EXPECT_EQ(ch.DupWay, 0) << "3 reads as off";
    EXPECT_DOUBLE_EQ(ch.TxFreq, 145.5);
}

TEST_F(ModelTest, FmPresets) {
    // Presets are 16-bit values at 4176 + 2 * (n - 1), in steps of 1/40 MHz: 107.0 * 40 = 4280 and
    // 88.0 * 40 = 3520. Text is limited to the range 88.0 to 107.0.
    EXPECT_EQ(SetFmPreset(doc, 3, "200"), "107.00000") << "capped at the FM upper bound";
    EXPECT_EQ(ReadImageU16(doc.Image, 4176 + 4), 4280);
    EXPECT_DOUBLE_EQ(GetFmPreset(doc, 3), 107.0);
    EXPECT_EQ(SetFmPreset(doc, 1, "87.5"), "88.00000") << "raised to the lower band limit";
    // Empty text clears preset 3, which then reads as -1. Preset 32 cannot be empty and takes the
    // lower limit instead.
    EXPECT_EQ(SetFmPreset(doc, 3, ""), "");
    EXPECT_EQ(GetFmPreset(doc, 3), -1);
    EXPECT_EQ(SetFmPreset(doc, 32, ""), "88.00000");
    EXPECT_NE(GetFmPreset(doc, 32), -1);
    // 9999 lies outside the limits, so reading gives 88.0 and rewrites the stored value as 3520.
    WriteImageU16(doc.Image, 4176 + 2 * 31, 9999);
    EXPECT_DOUBLE_EQ(GetFmPreset(doc, 32), 88.0) << "outside the limits reads as the lower limit";
    EXPECT_EQ(ReadImageU16(doc.Image, 4176 + 62), 3520);
    EXPECT_THROW(SetFmPreset(doc, 2, "abc"), ConversionError);
}

// Names and ID codes no one can type survive edits of other fields.
TEST_F(ModelTest, StoredNamesAndIdCodesStayWhenTheirTextIsUnchanged) {
    InitChannel(doc, 9, "145.0");
    Byte(ChannelByteOffset(9, 18)) = 99;  // shown as a character beyond "z"
    Byte(ChannelByteOffset(9, 19)) = 91;  // "{"
    std::fill_n(&Byte(ChannelByteOffset(9, 15)), 3, 0xFF);  // an erased ID code
    const std::string name = StoredText(doc.Image, 9, ColName);
    // StoredText's rendering of these bytes is passed back unchanged, so StoreTextIfChanged writes
    // nothing and codes 99 and 91 stay.
    StoreTextIfChanged(doc, 9, ColName, name);
    // An erased ID code shows as "000", so passing "000" keeps the 0xFF bytes.
    StoreTextIfChanged(doc, 9, ColIdCode, "000");
    EXPECT_EQ(Byte(ChannelByteOffset(9, 18)), 99);
    EXPECT_EQ(Byte(ChannelByteOffset(9, 19)), 91);
    EXPECT_EQ(Bytes(ChannelByteOffset(9, 15), 3), std::vector<std::uint8_t>(3, 0xFF));
    // Changed text is written: "AB" replaces the name, and "12" is stored padded as "120".
    StoreTextIfChanged(doc, 9, ColName, "AB");
    EXPECT_EQ(StoredText(doc.Image, 9, ColName), "AB");
    StoreTextIfChanged(doc, 9, ColIdCode, "12");
    EXPECT_EQ(StoredText(doc.Image, 9, ColIdCode), "120");
}

// Every field of a memory channel's record stays within the bits the field
// table gives it: encoding writes nothing else, and decoding reads each list
// value back from there.
TEST_F(ModelTest, EachFieldKeepsToItsPlaceInTheTable) {
    // There is one typed value for each non-list column, and each differs from what InitChannel
    // stores.
    const std::map<int, std::string> typed = {{ColRxFreq, "435.5"}, {ColTxFreq, "430.0125"}, {ColRxTone, "D754I"},
                                              {ColTxTone, "88.5"},   {ColName, "ZZZZZZZ"},    {ColIdCode, "987654"}};
    for (const ChannelField& f : ChannelFields()) {
        // Fields with no bytes in the table are left out of this check, and so are the offset and
        // duplex kinds.
        if (f.place.count == 0 || f.kind == ChannelField::Kind::Offset || f.kind == ChannelField::Kind::Duplex) continue;
        const std::size_t r = ChannelByteOffset(3, 0);
        const std::vector<std::string> values =
            f.kind == ChannelField::Kind::List ? std::vector<std::string>{"0", "1", "2", "3"} : std::vector<std::string>{typed.at(f.column)};
        for (const std::string& value : values) {
            // List values past the field's item count are skipped, so a two-item list tries only
            // "0" and "1".
            if (f.kind == ChannelField::Kind::List && std::stoul(value) >= f.items.size()) continue;
            InitChannel(doc, 3, "145.0");
            // XOR with 0x5A flips four bits of every byte, so a write that also rewrote defaults
            // outside the field would show as a changed byte.
            for (int k = 0; k < 32; ++k) Byte(r + k) ^= 0x5A;  // bits no default holds
            SetFlagBit(doc.Image, Layout::PresentBitmap, 3, true);
            const std::vector<std::uint8_t> before = Bytes(r, 32);
            Set(3, f.column, value);
            const std::vector<std::uint8_t> after = Bytes(r, 32);
            for (int k = 0; k < 32; ++k) {
                // Outside the field's bytes nothing may change; inside them, only the mask's bits
                // may.
                const bool inPlace = k >= f.place.byte && k < f.place.byte + f.place.count;
                const std::uint8_t allowed = inPlace ? f.place.mask : 0;
                EXPECT_EQ(before[k] & ~allowed, after[k] & ~allowed) << f.title << " = " << value << " wrote byte " << k;
            }
            if (f.kind != ChannelField::Kind::List) continue;
            TChannel ch;
            ASSERT_TRUE(DecodeChannel(doc, 3, ch));
            // f.value points at the field's TChannel member, and the decoded index must read back
            // as the text that was written.
            EXPECT_EQ(std::to_string(ch.*(f.value)), value) << f.title;
        }
    }
}
