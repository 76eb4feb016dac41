// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
#include <map>

#include "ModelFixture.h"
#include "core/ChannelCodec.h"
#include "core/Derivation.h"
#include "core/FrequencyModeEditing.h"
#include "core/ImageDifferences.h"
#include "core/RadioInformation.h"
#include "core/SettingsTable.h"
#include "core/TextCodecs.h"

namespace {

// A new image as its windows leave it: every window stored once, two channels.
RadioDocument Base() {
    // Builds the document from the first catalogue model, running the first-show derivation before
    // the new-document derivation. Every later case starts from this state, so any rewrite that a
    // store or a decode would make has already happened here and is not reported as a change.
    RadioDocument doc;
    doc.ModelCode = MacList().GetItem(0)->Code;
    DeriveOnFirstShow(doc);
    DeriveOnNew(doc);
    // For each window, StoreSetting is called once, with the whole decoded value map and the first
    // field that can be encoded, is shown, is not stored alone and is enabled. The break keeps it
    // to one call per window.
    for (const std::string& window : SettingWindows()) {
        const SettingValues values = DecodeSettings(doc, window);
        for (const SettingField* f : WindowFields(window))
            if (f->encode && !f->hidden && !f->storedAlone && (!f->enabled || f->enabled(doc))) {
                StoreSetting(doc, window, values, f->control);
                break;
            }
    }
    for (const int record : {Layout::VfoA, Layout::VfoB}) {
        TChannel shown;
        // The decoded copy is discarded; the call is made only for what decoding writes into the
        // image.
        DecodeChannel(doc, record, shown);  // as the frequency mode editor leaves them
    }
    // Channels 7 and 10 are the only channels in use. The cases rely on this: channel 12 appears
    // only in the second document, and channel 20 in neither.
    InitChannel(doc, 7, "145.5");
    InitChannel(doc, 10, "435");
    return doc;
}

void Column(RadioDocument& doc, int index, int column, std::string text) { SetChannelColumn(doc, index, column, text); }

// Decodes the whole window, replaces one control's value with the parsed text, and stores the
// window naming that control. This is the same path as a single edit in the window.
void Setting(RadioDocument& doc, const std::string& window, const std::string& control, const std::string& text) {
    SettingValues values = DecodeSettings(doc, window);
    values[control] = ParseSettingText(*FindSetting(window, control), text);
    StoreSetting(doc, window, values, control);
}

// Renders each row with DifferenceText's default, English words.
std::vector<std::string> Texts(const ImageDifferences& found) {
    std::vector<std::string> texts;
    for (const ImageDifference& d : found.rows) texts.push_back(DifferenceText(d));
    return texts;
}

// Only the first row's kind is checked, so a case with several rows names the kind of the row that
// sorts first.
struct Case {
    const char* what;
    std::function<void(RadioDocument&)> change;  // made to the second side
    std::vector<std::string> rows;
    DifferenceKind kind;  // of the first row
};

}  // namespace

// One case for every kind of row: what a change shows as, and nothing else.
TEST_F(ModelTest, EveryDifferenceIsNamedAsTheUserKnowsIt) {
    // Unowned bytes are reported by the block or record that holds them. Bytes 4300 and 4301
    // (0x10CC and 0x10CD) fall in the 16-byte block 0x10C0–0x10CF. Channel records are 32 bytes
    // long: channel 7 spans 0x00D0–0x00EF, and channel 20 spans 0x0270–0x028F, which is 13 records
    // later.
    const std::vector<Case> cases = {
        {"a channel field", [](RadioDocument& d) { Column(d, 7, ColPower, "0"); },
         {"Channel 7, TX Power: High \u2192 Low"}, DifferenceKind::Channel},
        {"a channel's name, from none", [](RadioDocument& d) { Column(d, 10, ColName, "HOME"); },
         {"Channel 10, NAME: (none) \u2192 HOME"}, DifferenceKind::Channel},
        {"the scan flag, kept in a bitmap", [](RadioDocument& d) { Column(d, 7, ColScan, "0"); },
         {"Channel 7, Scan Add: Del \u2192 Add"}, DifferenceKind::Channel},
        {"a channel only in the second", [](RadioDocument& d) { InitChannel(d, 12, "146"); },
         {"Channel 12: only in radio.dat"}, DifferenceKind::Channel},
        {"a channel only in the first", [](RadioDocument& d) { Column(d, 10, ColRxFreq, ""); },
         {"Channel 10: only in old.dat"}, DifferenceKind::Channel},
        {"a frequency-mode field", [](RadioDocument& d) { Column(d, Layout::VfoB, ColPower, "0"); },
         {"Frequency mode B, TX Power: High \u2192 Low"}, DifferenceKind::FrequencyMode},
        {"the frequency-mode step", [](RadioDocument& d) { CommitFrequencyStep(d, 3); },
         {"Frequency mode, Freq. Step: 25.00 \u2192 6.25"}, DifferenceKind::FrequencyMode},
        {"a plain list setting", [](RadioDocument& d) { Setting(d, "opt", "cxSqlLv", "3"); },
         {"Optional Function, Squelch level: 5 \u2192 3"}, DifferenceKind::Setting},
        {"a check box setting", [](RadioDocument& d) { Setting(d, "opt", "cxMenuSet", "off"); },
         {"Optional Function, Manual setting: On \u2192 Off"}, DifferenceKind::Setting},
        {"a setting read through a table", [](RadioDocument& d) { Setting(d, "opt", "cxModeSw", "Chs."); },
         {"Optional Function, Mode: Freq. \u2192 Chs."}, DifferenceKind::Setting},
        {"a setting with an on-bit", [](RadioDocument& d) { Setting(d, "opt", "cxRxSav", "OFF"); },
         {"Optional Function, Battery Save: 1:2 \u2192 OFF"}, DifferenceKind::Setting},
        {"the radio name", [](RadioDocument& d) { Setting(d, "opt", "cxOpenMsg", "HELLO"); },
         {"Optional Function, Radio Name: (none) \u2192 HELLO"}, DifferenceKind::Setting},
        {"a setting in another window", [](RadioDocument& d) { Setting(d, "vox", "cxVoxDv", "2.0"); },
         {"Vox Function, VOX Delay Time: 0.5 \u2192 2.0"}, DifferenceKind::Setting},
        {"the FM step", [](RadioDocument& d) { Setting(d, "fm", "cxStep", "100"); },
         {"FM Information, FM Step: 50 \u2192 100"}, DifferenceKind::Setting},
        {"a DTMF string", [](RadioDocument& d) { Setting(d, "dtmf", "cxEntv", "123A"); },
         {"DTMF Function, Begin of Tx: (none) \u2192 123A"}, DifferenceKind::Setting},
        {"the stun code", [](RadioDocument& d) { Setting(d, "dtmf", "cxStunSv", "99"); },
         {"DTMF Function, Stun Code: (none) \u2192 99"}, DifferenceKind::Setting},
        {"the ID code", [](RadioDocument& d) { Setting(d, "dtmf", "cxIdSv", "4711"); },
         {"DTMF Function, ID Code: 000 \u2192 4711"}, DifferenceKind::Setting},
        {"the * and # tone", [](RadioDocument& d) { Setting(d, "dtmf", "cxEfSv", "100"); },
         {"DTMF Function, * and # Tone: 500 \u2192 100"}, DifferenceKind::Setting},
        {"an FM preset", [](RadioDocument& d) { Setting(d, "fm", "preset3", "100.1"); },
         {"FM Information, Preset 3: (none) \u2192 100.10000"}, DifferenceKind::FmPreset},
        {"the radio information", [](RadioDocument& d) { StoreSerialNumber(d, "SN42"); },
         {"Radio information, Serial number: " + ReadRadioInformation(Base()).serial + " \u2192 SN42" +
          std::string(12, ' ')},
         DifferenceKind::RadioInformation},
        {"a value stored differently, shown alike",
         [](RadioDocument& d) { d.Image[Layout::Settings + Layout::Setting::RadioName + 6] = 0xFF; },
         {"Optional Function, Radio Name: (none) on both sides, stored differently (1 byte)"}, DifferenceKind::Setting},
        {"bytes of an unused area", [](RadioDocument& d) { d.Image[4300] ^= 1, d.Image[4301] ^= 2; },
         {"unused area 0x10C0\u20130x10CF: 2 bytes"}, DifferenceKind::UnownedBytes},
        {"a byte no channel field holds", [](RadioDocument& d) { d.Image[Layout::ChannelOffset(7) + 14] ^= 1; },
         {"Channel 7 record 0x00D0\u20130x00EF: 1 byte"}, DifferenceKind::UnownedBytes},
        {"the record of a channel neither side has", [](RadioDocument& d) { d.Image[Layout::ChannelOffset(20)] ^= 1; },
         {"Channel 20 record 0x0270\u20130x028F: 1 byte"}, DifferenceKind::UnownedBytes},
        {"block 0, as a read holds it", [](RadioDocument& d) { d.Image[3] ^= 0x40; },
         {"block 0 0x0000\u20130x000F: 1 byte"}, DifferenceKind::UnownedBytes},
        {"several at once, in image order",
         [](RadioDocument& d) {
             // The changes are made in this order, but the expected rows follow image order
             // instead: channel 7, then channel 10, then the scan setting.
             Setting(d, "scan", "cxScanMode", "SE");
             Column(d, 10, ColTxFreq, "");
             Column(d, 7, ColRxTone, "88.5");
         },
         {"Channel 7, QT/DQT Dec: None \u2192 88.5", "Channel 10, TX Frequency: 435.00000 \u2192 (none)",
          "Scan Information, Scan Mode: CO \u2192 SE"},
         DifferenceKind::Channel},
    };
    // Built once; each case changes its own copy, so no case sees another's change.
    const RadioDocument before = Base();
    for (const Case& c : cases) {
        RadioDocument after = before;
        c.change(after);
        // The two names appear in rows for channels found on one side only. False keeps the write
        // time out of the rows.
        const ImageDifferences found = CompareDocuments(before, after, {"old.dat", "radio.dat", false});
        EXPECT_EQ(Texts(found), c.rows) << c.what;
        // Guarded so that a case wrongly producing no rows fails on the text check instead of
        // indexing an empty vector.
        if (!found.rows.empty()) EXPECT_EQ(found.rows[0].kind, c.kind) << c.what;
        EXPECT_FALSE(found.writeTime) << c.what;
    }
}

// What a row carries besides its text: where a window goes when it is opened.
TEST_F(ModelTest, RowsSayWhatTheyBelongTo) {
    // The three changes lie in three kinds of place: a channel field, a setting and an unused
    // area.
    RadioDocument a = Base(), b = a;
    Column(b, 7, ColPower, "0");
    Setting(b, "opt", "cxSqlLv", "2");
    b.Image[4300] ^= 1;
    const ImageDifferences found = CompareDocuments(a, b, {});
    // Asserted so that the indexed checks below never read past the end.
    ASSERT_EQ(found.rows.size(), 3u);
    EXPECT_EQ(found.rows[0].channel, 7);
    EXPECT_EQ(found.rows[0].field, "TX Power");
    EXPECT_EQ(found.rows[1].window, "opt");
    EXPECT_EQ(found.rows[1].control, "cxSqlLv");
    EXPECT_EQ(found.rows[1].before, "5");
    EXPECT_EQ(found.rows[1].after, "2");
    // The row covers the whole 16-byte block holding byte 4300. It begins at 4288 (0x10C0) and
    // ends at 4304, one past its last byte, while the count is of changed bytes only.
    EXPECT_EQ(found.rows[2].begin, 4288u);
    EXPECT_EQ(found.rows[2].end, 4304u);
    EXPECT_EQ(found.rows[2].bytes, 1);
}

// Every write stamps the time: kept apart, and a difference only when asked.
TEST_F(ModelTest, TheWriteTimeIsKeptApart) {
    RadioDocument a = Base(), b = a;
    // Only the stamp differs between the two documents.
    StoreWriteTime(&a.Image[Layout::WriteTime], "2024-01-02 03:04:05");
    StoreWriteTime(&b.Image[Layout::WriteTime], "2025-06-07 08:09:10");
    // With default options, a differing write time is kept in writeTime and adds no row.
    const ImageDifferences quiet = CompareDocuments(a, b, {});
    EXPECT_TRUE(quiet.rows.empty());
    ASSERT_TRUE(quiet.writeTime);
    EXPECT_EQ(DifferenceText(*quiet.writeTime), "Write time: 2024-01-02 03:04:05 \u2192 2025-06-07 08:09:10");
    // With the third option set, the write time becomes a row of its own kind.
    const ImageDifferences counted = CompareDocuments(a, b, {"A", "B", true});
    ASSERT_EQ(counted.rows.size(), 1u);
    EXPECT_EQ(counted.rows[0].kind, DifferenceKind::WriteTime);
    // Equal stamps give no row even when the write time is asked for.
    EXPECT_TRUE(CompareDocuments(a, a, {"A", "B", true}).rows.empty());
}

// Comparing repairs nothing in either document.
TEST_F(ModelTest, ComparingChangesNeitherSide) {
    RadioDocument a = Base(), b = a;
    // Puts into a tone byte a value that decoding would rewrite. Copies of both images are taken
    // before the comparison and checked afterwards, so any repair made while decoding for the
    // comparison would fail the test.
    a.Image[Layout::ChannelOffset(7) + FindChannelField(ColRxTone)->place.byte + 1] = 0x06;  // a tone decoding would rewrite
    Setting(b, "fm", "preset1", "90");
    const MemoryImage imageA = a.Image, imageB = b.Image;
    CompareDocuments(a, b, {});
    EXPECT_EQ(a.Image, imageA);
    EXPECT_EQ(b.Image, imageB);
}

// In another language the rows and the summary take its words: the channel,
// the column title, the list items, the window and its labels, the counts.
TEST_F(ModelTest, RowsAndSummaryInTheUsersLanguage) {
    // Keys are a section and a key. The channel column title is given as "065@发射功率", and rows show
    // only the part after the '@'.
    const std::map<std::pair<std::string, std::string>, std::string> chinese = {
        {{"Language", "DiffChannel"}, "信道 %1"},          {{"fChsInfo", "ColShow.9"}, "065@发射功率"},
        {{"fChsInfo", "cxPwrv.0"}, "低"},                  {{"fChsInfo", "cxPwrv.1"}, "高"},
        {{"fOptFun", "fOptFun.Caption"}, "可选功能"},      {{"fOptFun", "lSqlLv.Caption"}, "静噪等级"},
        {{"Language", "SummaryChannel"}, "1 个信道"},      {{"Language", "SummarySetting"}, "1 项设置"},
        {{"Language", "SummaryAnd"}, "%1和%2"},            {{"Language", "WriteChanges"}, "本次写入将更改%1。"}};
    // Any pair missing from the table falls back to the English text that the caller passes in.
    const WordLookup words = [&](const std::string& section, const std::string& key, const std::string& english) {
        const auto it = chinese.find({section, key});
        return it == chinese.end() ? english : it->second;
    };
    RadioDocument a = Base(), b = a;
    Column(b, 7, ColPower, "0");
    Setting(b, "opt", "cxSqlLv", "2");
    DifferenceOptions options;
    // The same lookup is given to the comparison and to the text and summary calls. The summary
    // joins its counts through the "%1和%2" pattern.
    options.words = words;
    const ImageDifferences found = CompareDocuments(a, b, options);
    ASSERT_EQ(found.rows.size(), 2u);
    EXPECT_EQ(DifferenceText(found.rows[0], words), "信道 7, 发射功率: 高 \u2192 低");
    EXPECT_EQ(DifferenceText(found.rows[1], words), "可选功能, 静噪等级: 5 \u2192 2");
    EXPECT_EQ(WriteSummary(found, words), "本次写入将更改1 个信道和1 项设置。");
    // With no lookup, the summary is given in English.
    EXPECT_EQ(WriteSummary(CompareDocuments(a, b, {}), {}), "This write changes 1 channel and 1 setting.");
}
