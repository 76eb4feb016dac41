// SPDX-License-Identifier: GPL-3.0-or-later
#include <set>

#include "ModelFixture.h"
#include "core/SettingsTable.h"

// gtest uses this to print a SettingValue as {item, "text"} in failure messages.
void PrintTo(const SettingValue& v, std::ostream* os) { *os << "{" << v.item << ", \"" << v.text << "\"}"; }

namespace {

// Returns the text the window would show for the running test's document. An unknown window and
// control pair throws logic_error naming the control, so a mistyped name fails the test instead of
// passing on nothing.
std::string Shown(const std::string& window, const std::string& control) {
    const SettingField* f = FindSetting(window, control);
    if (!f) throw std::logic_error(control);
    return SettingText(*f, f->decode(ModelTest::TestDoc()));
}

// Changes one control as its window would, with the others as decoded.
void Change(const std::string& window, const std::string& control, SettingValue value) {
    // Every field of the window is decoded first, so StoreSetting gets a full set of values with
    // only the named control replaced. The last argument tells it which control the user changed.
    RadioDocument& doc = ModelTest::TestDoc();
    SettingValues values = DecodeSettings(doc, window);
    values[control] = std::move(value);
    StoreSetting(doc, window, values, control);
}

}  // namespace

// What a new image shows in every function window.
TEST_F(ModelTest, ANewImageShowsTheDefaultOfEveryField) {
    // The expected texts below are those of the state DeriveOnNew leaves.
    DeriveOnNew(doc);
    const std::map<std::string, std::map<std::string, std::string>> expected = {
        {"opt",
         {{"cxOpenSw", "DC"},       {"cxOpenMsg", ""},       {"cxModeSw", "Freq."},       {"cxDWait", "On"},
          {"cxChsNs", "No"},        {"cxSqlLv", "5"},        {"cxTotSv", "180"},          {"cxRxSav", "1:2"},
          {"cxLockSw", "Manual"},   {"cxBatTx", "High"},     {"cxToneEs", "Off"},         {"cxWavsSw", "Chinese"},
          {"cxLamp", "Auto"},       {"cxRoger", "Off"},      {"cx3xxM", "Inhibit Tx"},    {"cxColor", "Color-1"},
          {"cxRelay", "Off"},       {"cxRelaySet", "On"},    {"cxMenuSet", "On"},         {"cxSaveLs", "5s"},
          {"cxFrq_Use", "No"}}},
        {"vox", {{"cxVoxLv", "5"}, {"cxVoxDv", "0.5"}, {"cxVoxRs", "Yes"}}},
        {"fm",
         {{"cxRx", "88.00000"}, {"cxStep", "50"}, {"cxFmDw", "Off"}, {"cxFM_Min", "76.000"}, {"cxFM_Max", "107.000"}}},
        {"scan", {{"cxScanMode", "CO"}, {"cxScanRate", "100"}, {"cxScanBack", "15"}, {"cxScanPris", "OFF"}}},
        {"dtmf",
         {{"cxRate", "5"},       {"cxFiSv", "200"},     {"cxFiDv", "400"},     {"cxEfSv", "500"},  {"cxTxTs", "2000"},
          {"cxAbcd", "On"},      {"cxBeep", "On"},      {"cxPtts", "BOTH"},    {"cxEntv", ""},     {"cxEndv", ""},
          {"cxIdSv", "000"},     {"cxGroup", "Off"},    {"cxBack", "10"},      {"cxTxYs", "On"},   {"cxIdEs", "Off"},
          {"cxRxTs", "1000"},    {"cxAcks", "Alert"},   {"cxStunSw", "Tx Inhibit"}, {"cxStunSv", ""}}},
    };
    // Every table field must have an entry in expected, except the FM presets, whose control names
    // start with "preset". at() throws on a window missing from the map, and the ASSERT stops on a
    // control missing from its window.
    for (const SettingField& f : SettingsTable()) {
        if (f.control.rfind("preset", 0) == 0) {
            EXPECT_EQ(Shown(f.window, f.control), "") << f.control << ": a new image has no FM presets";
            continue;
        }
        ASSERT_TRUE(expected.at(f.window).count(f.control)) << f.control << " has no expected value";
        EXPECT_EQ(Shown(f.window, f.control), expected.at(f.window).at(f.control)) << f.window << " " << f.control;
    }
}

// Every list item is stored and read back as itself, and storing one field
// changes no other field.
TEST_F(ModelTest, EveryItemRoundTripsAndTouchesOnlyItsField) {
    // Without this, the model stores "No" for cxFrq_Use whatever is asked, as the last test shows,
    // so its items could not read back.
    doc.ManualFreqAllowed = 1;
    for (const SettingField& f : SettingsTable()) {
        // Fields without an encoder cannot be stored. cxPtts is skipped because any change writes
        // BOTH, as DtmfStrings shows, so its other items never read back.
        if (!f.encode || f.control == "cxPtts") continue;
        // Values to try: each item index of a list; on, then off, for a check; and one text for an
        // entry, a frequency text for frequency entries and "123" for the rest.
        std::vector<SettingValue> values;
        if (f.kind == SettingField::List)
            for (int i = 0; i < static_cast<int>(f.items.size()); ++i) values.push_back({i, {}});
        else if (f.kind == SettingField::Check)
            values = {{1, {}}, {0, {}}};
        else
            values = {{-1, f.entry == SettingField::Entry::Frequency ? "101.50000" : "123"}};
        for (const SettingValue& v : values) {
            // Every window's decoded values, and the raw image, are taken before the encode so the
            // encode's side effects can be seen afterwards.
            std::map<std::string, SettingValues> others;
            for (const std::string& w : SettingWindows()) others[w] = DecodeSettings(doc, w);
            const auto before = doc.Image;
            f.encode(doc, v);
            EXPECT_EQ(f.decode(doc), v) << f.control << " item " << v.item << " " << v.text;
            // No other control of any window may decode differently after this field is stored.
            for (const std::string& w : SettingWindows())
                for (const auto& [control, old] : others[w])
                    if (control != f.control) {
                        EXPECT_EQ(FindSetting(w, control)->decode(doc), old) << f.control << " changed " << control;
                    }
            // Only the settings area, the 64-byte FM table, the bitmap bytes from FmPresentBitmap
            // up to 36 past the bitmap origin, and the manual-frequency identification byte may
            // change.
            for (std::size_t o = 0; o < before.size(); ++o) {
                const bool settings = o >= Layout::Settings && o < Layout::Settings + Layout::SettingCount;
                const bool fm = (o >= Layout::FmTable && o < Layout::FmTable + 64) ||
                                (o >= Layout::BitmapOrigin + Layout::FmPresentBitmap && o < Layout::BitmapOrigin + 36);
                if (!settings && !fm && o != Layout::IdentManualFreq) {
                    EXPECT_EQ(doc.Image[o], before[o]) << f.control << " wrote " << o;
                }
            }
        }
    }
}

TEST_F(ModelTest, DisplayModeAndBatterySave) {
    // Display mode values 8, 10, 12 and 14, under mask 0x0F of setting 3, all show as "Chs.".
    for (int stored : {8, 10, 12, 14}) {
        SetSetting(doc.Image, 3, 0x0F, static_cast<std::uint8_t>(stored));
        EXPECT_EQ(Shown("opt", "cxModeSw"), "Chs.") << stored;
        // Changing squelch re-encodes the whole window, and that rewrites the display mode as 14.
        Change("opt", "cxSqlLv", {3, {}});
        EXPECT_EQ(GetSetting(doc.Image, 3, 0x0F), 14) << "any change writes the display mode as 14";
    }
    // Battery save is split: mask 0x04 of setting 4 turns it on, and mask 0x03 holds the ratio.
    // Item 0, off, clears only the on bit, so the stored ratio 2 survives. Item 3, "1:3", sets the
    // on bit and ratio 2.
    SetSetting(doc.Image, 4, 0x03, 2);  // ratio 1:3 kept while off
    Change("opt", "cxRxSav", {0, {}});
    EXPECT_EQ(GetSetting(doc.Image, 4, 0x04), 0);
    EXPECT_EQ(GetSetting(doc.Image, 4, 0x03), 2);
    Change("opt", "cxRxSav", {3, {}});  // "1:3"
    EXPECT_EQ(GetSetting(doc.Image, 4, 0x04), 1);
    EXPECT_EQ(GetSetting(doc.Image, 4, 0x03), 2);
}

TEST_F(ModelTest, RadioNameAndManualFrequency) {
    Change("opt", "cxOpenMsg", {-1, "AB"});
    // Each character is stored as its code minus 32, so 'A' is 33, in 7 bytes at Settings + 16,
    // with unused bytes 0.
    EXPECT_EQ(Bytes(Layout::Settings + 16, 7), (std::vector<std::uint8_t>{'A' - 32, 'B' - 32, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Shown("opt", "cxOpenMsg"), "AB");
    // The built-in model has no manual frequency: always "No", written as 0xFF.
    doc.ManualFreq = 0xAA;
    // Both the document's copy and the image byte hold 0xAA. The field still shows "No", and a
    // change to another field rewrites the byte as 0xFF.
    Byte(Layout::IdentManualFreq) = 0xAA;
    EXPECT_EQ(Shown("opt", "cxFrq_Use"), "No");
    // The field is disabled, so its window does not let the user change it.
    EXPECT_FALSE(FindSetting("opt", "cxFrq_Use")->enabled(doc));
    Change("opt", "cxLamp", {0, {}});
    EXPECT_EQ(Byte(Layout::IdentManualFreq), 0xFF);
}

TEST_F(ModelTest, VoxGainRepairedByTheLoadCheck) {
    // VOX gain sits under mask 0x0F of setting 8. CheckSettings replaces the out-of-range 12, and
    // the field then shows 5.
    SetSetting(doc.Image, 8, 0x0F, 12);
    CheckSettings(doc);
    EXPECT_EQ(Shown("vox", "cxVoxLv"), "5");
    Byte(0x11C0) = 0x10;  // bit 4 belongs to no window
    // Storing delay item 2 turns 0x10 into 0x50. The 0x10 bit is kept, so the delay's store
    // changes only its own bits.
    Change("vox", "cxVoxDv", {2, {}});
    EXPECT_EQ(Byte(0x11C0), 0x50);
}

TEST_F(ModelTest, FmPresetsAreRoundedCappedAndCleared) {
    // Preset n is a 16-bit value at FmTable + 2 * (n - 1), in steps of 0.025 MHz: 4000 shows as
    // 100.00000 and 4280 is 107.0 MHz.
    const auto preset = [this](int n) { return ReadImageU16(doc.Image, Layout::FmTable + 2 * (n - 1)); };
    Change("fm", "preset1", {-1, "100.012"});
    // 100.012 rounds down to step 4000. 100.013, past the midpoint 100.0125, rounds up to 4001,
    // which is 100.025 MHz.
    EXPECT_EQ(preset(1), 4000);
    EXPECT_EQ(Shown("fm", "preset1"), "100.00000");
    Change("fm", "preset2", {-1, "100.013"});
    EXPECT_EQ(preset(2), 4001);
    Change("fm", "preset3", {-1, "120"});
    EXPECT_EQ(preset(3), 4280) << "capped at 107.0 MHz";
    Change("fm", "preset4", {-1, "50"});
    // 50 MHz is raised to 3520, which is 88.0 MHz, the lower limit the cleared tuned frequency
    // shows below.
    EXPECT_EQ(preset(4), 3520);
    Change("fm", "preset1", {-1, ""});
    EXPECT_EQ(Shown("fm", "preset1"), "");
    // Clearing hides the preset without rewriting its value.
    EXPECT_EQ(preset(1), 4000) << "a cleared preset keeps its bytes";
    // A stored value above the upper limit shows what decoding stores.
    WriteImageU16(doc.Image, Layout::FmTable + 2 * 4, 4300);
    SetFlagBit(doc.Image, Layout::FmPresentBitmap, 5, true);
    EXPECT_EQ(Shown("fm", "preset5"), "107.00000");
    EXPECT_EQ(preset(5), 4280);
    // Clearing the tuned frequency shows the lower limit and writes nothing.
    const auto before = doc.Image;
    // StoreSetting returns the value as the window would show it. An empty tuned frequency comes
    // back as 88.00000, and the whole image is compared to prove nothing was written.
    EXPECT_EQ(StoreSetting(doc, "fm", {{"cxRx", {-1, ""}}}, "cxRx").text, "88.00000");
    EXPECT_TRUE(doc.Image == before);
}

TEST_F(ModelTest, ScanPriorityAndTheUnselectableValue) {
    Change("scan", "cxScanPris", {128, {}});
    // Item 128 is written as byte 128.
    EXPECT_EQ(Byte(0x11C4), 128);
    Byte(0x11C4) = 129;  // passes the load check, has no item
    // Item -1 means the stored byte matches no list item.
    EXPECT_EQ(FindSetting("scan", "cxScanPris")->decode(doc).item, -1);
    Change("scan", "cxScanMode", {1, {}});
    // Re-encoding the scan window leaves the unmatched 129 in place instead of replacing it.
    EXPECT_EQ(Byte(0x11C4), 129) << "kept as stored";
}

TEST_F(ModelTest, DtmfStrings) {
    Change("dtmf", "cxEntv", {-1, "123"});
    // Storing "123" clears mask 0x04 of setting 32 and writes 2 under mask 0x0F of setting 35.
    EXPECT_EQ(GetSetting(doc.Image, 32, 0x04), 0);
    EXPECT_EQ(GetSetting(doc.Image, 35, 0x0F), 2);
    // Digits go two per byte, the first in the high nibble, with F in every unused nibble.
    EXPECT_EQ(Bytes(0x11E8, 8), (std::vector<std::uint8_t>{0x12, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Shown("dtmf", "cxEntv"), "123");
    Change("dtmf", "cxEntv", {-1, ""});
    // Clearing the code sets mask 0x04 again, and the code shows as empty.
    EXPECT_EQ(GetSetting(doc.Image, 32, 0x04), 1);
    EXPECT_EQ(Byte(0x11E8), 0x12) << "the old digits stay";
    EXPECT_EQ(Shown("dtmf", "cxEntv"), "");

    Change("dtmf", "cxIdSv", {-1, "12"});
    // A two-digit ID is padded with 0 to three digits, so it shows as 120. It is packed as 0x12,
    // 0x0F, and the remaining byte is 0xFF.
    EXPECT_EQ(Bytes(0x11DC, 3), (std::vector<std::uint8_t>{0x12, 0x0F, 0xFF}));
    EXPECT_EQ(Shown("dtmf", "cxIdSv"), "120");
    Byte(0x11DC) = 0xA0;
    // With 0xA in the first digit's nibble, the ID shows as 000.
    EXPECT_EQ(Shown("dtmf", "cxIdSv"), "000");

    Change("dtmf", "cxStunSv", {-1, "1234567890"});
    // The stun code keeps its length, 10 for ten digits, at 0x11E0, followed by the digits packed
    // two per byte from 0x11E1.
    EXPECT_EQ(Byte(0x11E0), 10);
    EXPECT_EQ(Bytes(0x11E1, 5), (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0x78, 0x90}));
    // Parsing upper-cases a to d, and leaves * and # as they are.
    EXPECT_EQ(ParseSettingText(*FindSetting("dtmf", "cxEndv"), "ab*#").text, "AB*#") << "a to d stored upper case";

    // Whatever PTT ID mode is stored, the first change writes BOTH.
    SetSetting(doc.Image, 32, 0x03, 1);
    Change("dtmf", "cxRate", {3, {}});
    // The stored 1 became 3 after an unrelated cxRate change, so BOTH is stored as 3.
    EXPECT_EQ(GetSetting(doc.Image, 32, 0x03), 3);
}

TEST_F(ModelTest, SettingsByKeyAndRefusedValues) {
    // Besides the control name, FindSetting takes a key text, and both must give the same field.
    // Lookup is within the given window, so vox has no cxSqlLv.
    EXPECT_EQ(FindSetting("opt", "squelch level"), FindSetting("opt", "cxSqlLv"));
    EXPECT_EQ(FindSetting("opt", "TX Time Out"), FindSetting("opt", "cxTotSv"));
    EXPECT_EQ(FindSetting("vox", "cxSqlLv"), nullptr);
    const SettingField& squelch = *FindSetting("opt", "cxSqlLv");
    // A list value is given by its item text: "3" is item 3.
    EXPECT_EQ(ParseSettingText(squelch, "3").item, 3);
    try {
        ParseSettingText(squelch, "10");
        ADD_FAILURE();
    } catch (const FieldValueError& e) {
        // The message names the control, its label and every allowed item, and quotes the refused
        // text.
        EXPECT_STREQ(e.what(), "cxSqlLv (Squelch level) takes one of 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, not \"10\"");
    }
    // A name of more than 7 characters and a '{' are refused. So are a non-digit in the ID, a
    // non-number preset, and 80 for the FM lower limit.
    EXPECT_THROW(ParseSettingText(*FindSetting("opt", "cxOpenMsg"), "TOOLONGNAME"), FieldValueError);
    EXPECT_THROW(ParseSettingText(*FindSetting("opt", "cxOpenMsg"), "{x}"), FieldValueError);
    EXPECT_THROW(ParseSettingText(*FindSetting("dtmf", "cxIdSv"), "12a"), FieldValueError);
    EXPECT_THROW(ParseSettingText(*FindSetting("fm", "preset7"), "fast"), FieldValueError);
    EXPECT_THROW(ParseSettingText(*FindSetting("fm", "cxFM_Min"), "80"), FieldValueError);
    // Item texts match without regard to case: "off" is item 0.
    EXPECT_EQ(ParseSettingText(*FindSetting("opt", "cxMenuSet"), "off").item, 0);
}

// Any change of an optional function writes the radio name as its window
// encodes it: 7 characters padded with blanks. Only a character that no one
// can type, which would turn into "@", stays as the radio holds it.
TEST_F(ModelTest, RadioNameWrittenAsTheWindowEncodesIt) {
    using Name = std::vector<std::uint8_t>;
    struct Case {
        const char* what;
        Name stored;
        const char* typed;  // nullptr: the name as the window shows it
        Name written;
    };
    // Name codes are the character minus 32. Brace and euro are codes nobody can type, and typing
    // "@" gives code 32.
    const std::uint8_t brace = '{' - 32, euro = 96, a = 'A' - 32, b = 'B' - 32, at = '@' - 32;
    // Erased bytes, and bytes that read as blanks (200, 123), are written as 0. Brace and euro are
    // kept, because re-encoding their shown text would give 32. A typed name replaces everything.
    const Case cases[] = {
        {"erased", Name(7, 0xFF), nullptr, Name(7, 0)},
        {"two letters and erased bytes", {a, b, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, nullptr, {a, b, 0, 0, 0, 0, 0}},
        {"bytes that read as blanks", {a, 200, b, 123, 0xFF, 0xFF, 0xFF}, nullptr, {a, 0, b, 0, 0, 0, 0}},
        {"characters no one can type", {brace, a, euro, 0xFF, 0xFF, 0xFF, 0xFF}, nullptr, {brace, a, euro, 0, 0, 0, 0}},
        {"a typed name over them", {brace, a, euro, 0xFF, 0xFF, 0xFF, 0xFF}, "AB", {a, b, 0, 0, 0, 0, 0}},
        {"a typed @", {brace, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "@", {at, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each case puts its bytes in the name's 7 bytes. It then either types a name or changes
        // cxLamp, so that the name is re-encoded as the window shows it.
        std::copy(c.stored.begin(), c.stored.end(), doc.Image.begin() + Layout::Settings + 16);
        SettingValues values = DecodeSettings(doc, "opt");
        if (c.typed) {
            values["cxOpenMsg"] = {-1, c.typed};
            StoreSetting(doc, "opt", values, "cxOpenMsg");
        } else {
            values["cxLamp"] = {0, {}};
            StoreSetting(doc, "opt", values, "cxLamp");
        }
        EXPECT_EQ(Bytes(Layout::Settings + 16, 7), c.written) << c.what;
    }
}

// What a window does not let a user change is refused when asked for alone,
// and a model without manual frequencies always stores "No".
TEST_F(ModelTest, HiddenAndDisabledFieldsAreNotChanged) {
    for (const SettingField& f : SettingsTable()) {
        // A field is tested when it has an encoder and is hidden, or has an enabled test that this
        // document fails.
        const bool disabled = f.enabled && !f.enabled(doc);
        if (!f.encode || (!f.hidden && !disabled)) continue;
        const auto before = doc.Image;
        SettingValues values = DecodeSettings(doc, f.window);
        values[f.control] = {0, {}};
        // Asked for alone, the change must throw and leave the image byte for byte as it was.
        EXPECT_THROW(StoreSetting(doc, f.window, values, f.control), FieldValueError) << f.control;
        EXPECT_TRUE(doc.Image == before) << f.control;
    }
    SettingValues values = DecodeSettings(doc, "opt");
    values["cxFrq_Use"] = {0, {}};  // "Yes"
    // cxFrq_Use asks for "Yes", but the changed control is cxLamp, so nothing throws. The model
    // still stores ManualFreqNo in both the image and the document.
    StoreSetting(doc, "opt", values, "cxLamp");
    EXPECT_EQ(Byte(Layout::IdentManualFreq), Layout::ManualFreqNo);
    EXPECT_EQ(doc.ManualFreq, Layout::ManualFreqNo);
}
