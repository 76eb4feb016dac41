// SPDX-License-Identifier: GPL-3.0-or-later
#include <random>

#include "ModelFixture.h"
#include "core/ChannelEditing.h"
#include "core/ChannelList.h"
#include "core/ChannelMoves.h"
#include "core/ChannelVocabulary.h"
#include "core/ImageLayout.h"
#include "files/Csv.h"

namespace {
// A channel as the image holds it: its raw record plus its present and scan bits, compared member
// by member.
struct Channel {
    std::vector<std::uint8_t> record;
    bool present, scan;
    bool operator==(const Channel&) const = default;
};

class ChannelListTest : public ModelTest {
protected:
    // Both flags are true when their bitmap bit is clear.
    Channel Held(int n) {
        return {Bytes(ChannelByteOffset(n, 0), Layout::RecordSize), IsFlagClear(doc.Image, Layout::PresentBitmap, n),
                IsFlagClear(doc.Image, Layout::ScanBitmap, n)};
    }
    std::vector<Channel> AllHeld() {
        std::vector<Channel> all;
        for (int n = 1; n <= 128; ++n) all.push_back(Held(n));
        return all;
    }
    // Running SetUp again lets an import land in a new image rather than the one it was exported
    // from.
    void Fresh() { SetUp(); }
    // Places rows by their own numbers unless another placement and start channel are given.
    ImportPlan Plan(const std::string& csv, Placement placement = Placement::ByNumber, int start = 1) {
        return PlanImport(doc, ReadCsv(csv).rows, placement, start);
    }
    TChannel Decoded(int n) {
        TChannel ch;
        EXPECT_TRUE(DecodeChannel(doc, n, ch)) << "channel " << n << " is empty";
        return ch;
    }
    // An empty transmit text is not committed, which leaves whatever CommitReceive set.
    void Make(int n, const std::string& rx, const std::string& tx = "") {
        bool replaced = false;
        CommitReceive(doc, n, rx, replaced);
        if (!tx.empty()) CommitTransmit(doc, n, tx, replaced);
    }
    // Joins the plan's notes into one message for failed expectations.
    std::string Notes(const ImportPlan& plan) {
        std::string all;
        for (const ImportNote& n : plan.notes)
            all += "row " + std::to_string(n.row) + " " + n.column + ": " + n.text + (n.refused ? " (refused)" : "") + "\n";
        return all;
    }
};

// Every field of every channel varied, some channels empty, through the native
// layout and CSV text into a fresh image.
TEST_F(ChannelListTest, NativeRoundTripGivesTheSameBytes) {
    // A fixed seed makes every run build the same channels; pick(n) gives 0 to n - 1.
    std::mt19937 random(40);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto& tones = ToneChoiceTexts();
    bool replaced = false;
    for (int n = 1; n <= 128; ++n) {
        // Channels 9, 18, ..., 126 stay empty, so empty channels take part in the round trip too.
        if (n % 9 == 0) continue;
        // Half the channels lie on a 12.5 kHz grid from 430.0 (up to 439.9875), and the rest on a
        // 5 kHz grid from 144.0 (up to 145.995).
        const double rx = pick(2) ? 430.0 + pick(800) * 0.0125 : 144.0 + pick(400) * 0.005;
        CommitReceive(doc, n, FormatFrequency(rx), replaced);
        const int tx = pick(4);
        // Transmit is one of four choices: empty, 5 MHz above receive, fixed at 145.00000, or
        // equal to receive.
        CommitTransmit(doc, n, tx == 0 ? "" : tx == 1 ? FormatFrequency(rx + 5) : tx == 2 ? "145.00000" : FormatFrequency(rx),
                       replaced);
        CommitTone(doc, n, ColRxTone, tones[pick(static_cast<int>(tones.size()))], "None");
        CommitTone(doc, n, ColTxTone, tones[pick(static_cast<int>(tones.size()))], "None");
        // Each list column gets an index drawn from its own item count.
        for (int column : {ColPower, ColWide, ColScan, ColBusyLock, ColVox, ColVoiceMode, ColEpilogue, ColPttId, ColDtmf})
            CommitListValue(doc, n, column, pick(static_cast<int>(ListItems(column).size())));
        std::string name;
        // Names have up to seven characters, from space to "z".
        for (int i = pick(8); i > 0; --i) name += static_cast<char>(' ' + pick('z' - ' ' + 1));
        if (n == 1) name = "A,\"B\" C";  // a comma and quotes travel quoted
        CommitText(doc, n, ColName, name);
        std::string id;
        // ID codes have zero to six digits.
        for (int i = pick(7); i > 0; --i) id += static_cast<char>('0' + pick(10));
        CommitText(doc, n, ColIdCode, id);
    }
    const std::vector<Channel> before = AllHeld();
    // All channels from 1 to 128 are exported in the native layout.
    const std::string csv = WriteCsv(ExportChannels(doc, ListLayout::Native, 1, 128));

    Fresh();
    const ImportPlan plan = Plan(csv);
    EXPECT_EQ(plan.layout, ListLayout::Native);
    // There is no note at all: nothing was repaired, refused or ignored.
    EXPECT_EQ(plan.notes.size(), 0u) << Notes(plan);
    ApplyImport(doc, plan);
    const std::vector<Channel> after = AllHeld();
    // Records and both bitmap bits must match byte for byte, empty channels included.
    for (int n = 1; n <= 128; ++n) EXPECT_EQ(after[n - 1], before[n - 1]) << "channel " << n;
    EXPECT_TRUE(Changed());
}

// Only the fields compared at the end are expected to survive this layout.
TEST_F(ChannelListTest, InterchangeRoundTripKeepsWhatTheLayoutCarries) {
    Make(1, "435.0");                    // simplex, no tones
    Make(2, "438.5", "430.9");           // minus offset
    Make(3, "145.0", "435.0");           // split
    Make(4, "144.5");                    // receive only
    bool replaced = false;
    CommitTransmit(doc, 4, "", replaced);
    Make(5, "430.0");
    Make(6, "431.0");
    Make(7, "432.0");
    Make(8, "433.0");
    Make(9, "434.0");
    CommitTone(doc, 2, ColTxTone, "88.5", "None");                // Tone
    CommitTone(doc, 3, ColTxTone, "100.0", "None");               // TSQL
    CommitTone(doc, 3, ColRxTone, "100.0", "None");
    CommitTone(doc, 5, ColTxTone, "D023N", "None");               // DTCS, polarity NR
    CommitTone(doc, 5, ColRxTone, "D023I", "None");
    CommitTone(doc, 6, ColTxTone, "D125N", "None");               // DTCS->DTCS
    CommitTone(doc, 6, ColRxTone, "D754I", "None");
    CommitTone(doc, 7, ColRxTone, "67.0", "None");                // ->Tone
    CommitTone(doc, 8, ColTxTone, "D632I", "None");               // DTCS->Tone
    CommitTone(doc, 8, ColRxTone, "123.0", "None");
    CommitTone(doc, 9, ColTxTone, "77.0", "None");                // Tone->Tone
    CommitTone(doc, 9, ColRxTone, "79.7", "None");
    CommitListValue(doc, 2, ColPower, 0);
    CommitListValue(doc, 3, ColWide, 0);
    CommitListValue(doc, 4, ColScan, 1);
    CommitText(doc, 5, ColName, "REPEAT");
    std::vector<TChannel> before;
    for (int n = 1; n <= 9; ++n) before.push_back(Decoded(n));

    const std::vector<TextRow> rows = ExportChannels(doc, ListLayout::Interchange, 1, 128);
    // Channels without data are left out of this layout, so nine channels give ten rows.
    ASSERT_EQ(rows.size(), 10u) << "the header and the channels in use";
    EXPECT_EQ(rows[0][0], "Location");
    // Column 3 holds the duplex: "-" for channel 2, "split" for 3 and "off" for the receive-only
    // 4. Column 5 holds the tone mode, 9 the DTCS polarity and 11 the cross mode.
    EXPECT_EQ(rows[2][3], "-");
    EXPECT_EQ(rows[3][3], "split");
    EXPECT_EQ(rows[4][3], "off");
    EXPECT_EQ(rows[5][5], "DTCS");
    EXPECT_EQ(rows[5][9], "NR");
    EXPECT_EQ(rows[6][11], "DTCS->DTCS");

    Fresh();
    // PlanImport takes the exported rows directly and recognises the layout from their header.
    const ImportPlan plan = PlanImport(doc, rows, Placement::ByNumber);
    EXPECT_EQ(plan.layout, ListLayout::Interchange);
    EXPECT_EQ(plan.notes.size(), 0u) << Notes(plan);
    ApplyImport(doc, plan);
    for (int n = 1; n <= 9; ++n) {
        const TChannel ch = Decoded(n),& was = before[n - 1];
        EXPECT_EQ(ch.RxFreq, was.RxFreq) << n;
        EXPECT_EQ(ch.TxFreq, was.TxFreq) << n;
        EXPECT_EQ(ch.RxTone, was.RxTone) << n;
        EXPECT_EQ(ch.TxTone, was.TxTone) << n;
        EXPECT_EQ(ch.Power, was.Power) << n;
        EXPECT_EQ(ch.Wide, was.Wide) << n;
        EXPECT_EQ(ch.ScanFlag, was.ScanFlag) << n;
        EXPECT_EQ(ch.Name, was.Name) << n;
    }
}

// As other programs write it: a byte-order mark, CRLF, columns in their own
// order with extras, quoted fields with commas, every tone column filled.
TEST_F(ChannelListTest, AHandWrittenInterchangeFile) {
    // The byte-order mark and the CRLF line ends must not end up in the first title or the last
    // cell.
    const std::string csv =
        "\xEF\xBB\xBF"
        "Name,Location,Frequency,Tone,Duplex,Offset,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
        "Mode,TStep,Skip,Power,Comment,URCALL\r\n"
        "\"Rpt, A\",0,438.500000,Tone,-,7.600000,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,\"a, b\",\r\n"
        "TSQL,1,145.000000,TSQL,+,0.600000,88.5,100.0,023,NN,023,Tone->Tone,NFM,12.50,S,Low,,\r\n"
        "Dcs,2,435.000000,DTCS,split,145.000000,88.5,88.5,754,RN,023,Tone->Tone,FM,5.00,,4.0W,,\r\n"
        "Rx,3,144.500000,,off,0.000000,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,\r\n"
        "T2D,4,430.000000,Cross,,0.000000,77.0,88.5,023,NR,411,Tone->DTCS,FM,5.00,,2.5W,,\r\n"
        "D2T,5,430.100000,Cross,,0.000000,88.5,156.7,205,RN,023,DTCS->Tone,FM,5.00,,1W,,\r\n"
        "RxT,6,430.200000,Cross,,0.000000,88.5,67.0,023,NN,023,->Tone,FM,5.00,,low,,\r\n"
        "TxD,7,430.300000,Cross,,0.000000,88.5,88.5,065,RN,023,DTCS->,FM,5.00,,HIGH,,\r\n";
    const ImportPlan plan = Plan(csv);
    ASSERT_EQ(plan.layout, ListLayout::Interchange);
    // Only the columns the radio keeps nothing of are named.
    std::vector<std::string> named;
    for (const ImportNote& n : plan.notes) named.push_back(n.column + (n.ignored ? " ignored" : ""));
    // URCALL, which is empty in every row, is not named.
    EXPECT_EQ(named, (std::vector<std::string>{"TStep ignored", "Comment ignored"})) << Notes(plan);
    ApplyImport(doc, plan);

    struct Want {
        int channel;
        std::string name;
        double rx, tx;
        std::string rxTone, txTone;
        int power, wide, scan;
    };
    // Location 0 lands on channel 1. "+" with an offset of 0.6 gives 145.6, and "split" takes the
    // offset as the transmit frequency. High, HIGH, 4.0W and 50W give power 1, while Low, low,
    // 2.5W and 1W give 0. NFM gives narrow, and Skip "S" gives scan flag 1.
    const Want wants[] = {
        {1, "Rpt, A", 438.5, 430.9, "", "88.5", 1, 1, 0},       // location 0 lands on channel 1
        {2, "TSQL", 145.0, 145.6, "100.0", "100.0", 0, 0, 1},
        {3, "Dcs", 435.0, 145.0, "D754N", "D754I", 1, 1, 0},
        {4, "Rx", 144.5, -1, "", "", 1, 1, 0},
        {5, "T2D", 430.0, 430.0, "D411I", "77.0", 0, 1, 0},
        {6, "D2T", 430.1, 430.1, "156.7", "D205I", 0, 1, 0},
        {7, "RxT", 430.2, 430.2, "67.0", "", 0, 1, 0},
        {8, "TxD", 430.3, 430.3, "", "D065I", 1, 1, 0},
    };
    // Tone sends rToneFreq only, and TSQL uses cToneFreq both ways. Polarity letters are transmit
    // then receive, with R stored as I. In cross modes, Tone-> sends rToneFreq, ->Tone receives
    // cToneFreq, and the receive DTCS code comes from RxDtcsCode.
    for (const Want& w : wants) {
        const TChannel ch = Decoded(w.channel);
        EXPECT_EQ(ch.Name, w.name) << w.channel;
        EXPECT_DOUBLE_EQ(ch.RxFreq, w.rx) << w.channel;
        EXPECT_DOUBLE_EQ(ch.TxFreq, w.tx) << w.channel;
        EXPECT_EQ(ch.RxTone, w.rxTone) << w.channel;
        EXPECT_EQ(ch.TxTone, w.txTone) << w.channel;
        EXPECT_EQ(ch.Power, w.power) << w.channel;
        EXPECT_EQ(ch.Wide, w.wide) << w.channel;
        EXPECT_EQ(ch.ScanFlag, w.scan) << w.channel;
    }
    // The file has no location 8, so channel 9 stays empty.
    EXPECT_FALSE(IsFlagClear(doc.Image, Layout::PresentBitmap, 9));
}

TEST_F(ChannelListTest, SemicolonsDecimalCommasAndMissingOptionalColumns) {
    // Cells split at ";", and "435,5" reads as 435.5. The row for location 3 is file row 4, since
    // the header counts as row 1, and it is refused for its frequency of 30.
    const ImportPlan plan = Plan("Location;Frequency;Name;Tone;rToneFreq\n1;435,5;x;Tone;88,5\n2;145.0;;;\n3;30;;;\n");
    ASSERT_EQ(plan.layout, ListLayout::Interchange);
    ASSERT_EQ(plan.notes.size(), 1u) << Notes(plan);
    EXPECT_EQ(plan.notes[0].row, 4);
    EXPECT_EQ(plan.notes[0].column, "Frequency") << "the file's own column is named";
    EXPECT_TRUE(plan.notes[0].refused);
    ApplyImport(doc, plan);
    EXPECT_EQ(Decoded(1).RxFreq, 435.5);
    // Tone mode takes rToneFreq as the transmit tone.
    EXPECT_EQ(Decoded(1).TxTone, "88.5");
    EXPECT_EQ(Decoded(2).TxFreq, 145.0) << "no Duplex column: simplex";
    EXPECT_EQ(Decoded(2).Power, 1) << "no Power column: a new channel's default";
}

// Rows the radio cannot hold are refused and named; repairs are applied and
// named; planning writes nothing.
TEST_F(ChannelListTest, RefusalsAndRepairsAreNamedAndPlanningWritesNothing) {
    Make(3, "435.0");
    // This copy of the image is used to show that planning changes no byte.
    const std::vector<std::uint8_t> image(doc.Image.begin(), doc.Image.end());
    const std::string csv =
        "No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,NAME,ID Code\n"
        "1,30.0,,None,None,High,,\n"            // row 2: outside the bands
        "2,435.0,500.0,88.4,None,High,,\n"      // row 3: transmit made receive-only, tone kept as typed
        "3,435.0,,300,None,Medium,,\n"          // row 4: no such power
        "4,435.00001,,None,d023n,High,Too long name,12\n"  // row 5: on the grid, D023N, name cut, ID padded
        "5,435.0,,x1,None,High,,\n"             // row 6: no tone
        "4,436.0,,None,None,High,,\n"           // row 7: channel 4 twice
        "200,436.0,,None,None,High,,\n";        // row 8: no such channel
    const ImportPlan plan = Plan(csv);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), doc.Image.begin()));
    // The counts are of rows: five rows are refused, and rows 3 and 5 are repaired, even though
    // row 5 carries four repair notes.
    EXPECT_EQ(plan.Refused(), 5) << Notes(plan);
    EXPECT_EQ(plan.Repaired(), 2) << Notes(plan);
    // Finds the note for a row and a file column title, or returns null.
    auto noteOf = [&](int row, const std::string& column) -> const ImportNote* {
        for (const ImportNote& n : plan.notes)
            if (n.row == row && n.column == column) return &n;
        return nullptr;
    };
    struct Expect {
        int row;
        std::string column;
        bool refused;
    };
    for (const Expect& e : std::vector<Expect>{{2, "RX Frequency", true},  {3, "TX Frequency", false},
                                               {4, "TX Power", true},      {5, "RX Frequency", false},
                                               {5, "QT/DQT Enc", false},   {5, "NAME", false},
                                               {5, "ID Code", false},      {6, "QT/DQT Dec", true},
                                               {7, "No.", true},           {8, "No.", true}}) {
        const ImportNote* note = noteOf(e.row, e.column);
        ASSERT_NE(note, nullptr) << "row " << e.row << " " << e.column << "\n" << Notes(plan);
        EXPECT_EQ(note->refused, e.refused) << note->text;
    }

    // Applying skips the refused rows. Channel 1 stays empty, channel 3 keeps 435.0, and channel 4
    // takes file row 5, not the duplicate row 7.
    ApplyImport(doc, plan);  // as with "skip the bad rows"
    EXPECT_FALSE(IsFlagClear(doc.Image, Layout::PresentBitmap, 1));
    // The transmit frequency 500.0 was dropped, which leaves channel 2 receive-only with its tone
    // of 88.4.
    EXPECT_EQ(Decoded(2).TxFreq, -1);
    EXPECT_EQ(Decoded(2).RxTone, "88.4");
    EXPECT_EQ(Decoded(3).RxFreq, 435.0) << "a refused row leaves its channel as it was";
    const TChannel four = Decoded(4);
    // 435.00001 was moved onto the grid as 435.0, "d023n" was read as D023N, the name was cut to
    // seven characters and "12" was padded to "120".
    EXPECT_EQ(four.RxFreq, 435.0);
    EXPECT_EQ(four.TxTone, "D023N");
    EXPECT_EQ(four.Name, "Too lon");
    EXPECT_EQ(four.IdCode, "120");
}

// "RX Freq" is not taken as the receive frequency column, so no row can be read and the whole list
// becomes one refusal.
TEST_F(ChannelListTest, AListWithoutItsFrequencyColumnIsRefusedWhole) {
    Make(1, "435.0");
    const ImportPlan plan = Plan("No.,RX Freq,NAME\n1,145.0,A\n");
    EXPECT_TRUE(plan.channels.empty());
    EXPECT_EQ(plan.Refused(), 1) << Notes(plan);
    ApplyImport(doc, plan);
    EXPECT_EQ(Decoded(1).RxFreq, 435.0) << "not emptied by a column it could not find";
}

// Every column nothing is taken from is named, once, on row 1; it is neither
// a repair nor a refusal of a row.
TEST_F(ChannelListTest, EveryIgnoredColumnIsNamed) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> ignored;
        int channels;
    };
    // In the headerless case, row 2 has "2", "145.6", fourteen empty cells and then "extra" as the
    // 17th cell, beyond the columns read. TStep and Comment are named when a row holds 12.50 and
    // "home", but not with 5.00 and no comment.
    const Case cases[] = {
        {"misspelt columns", "No.,RX Frequency,NAMEE,TX Pwr\n1,145.5,HOME,Low\n", {"NAMEE", "TX Pwr"}, 1},
        {"a column given twice: the first counts", "No.,RX Frequency,NAME,NAME\n1,145.5,A,B\n", {"NAME"}, 1},
        {"an untitled column with values", "No.,RX Frequency,\n1,145.5,x\n", {"column 3"}, 1},
        {"an untitled column without values", "No.,RX Frequency,\n1,145.5,\n", {}, 1},
        {"cells beyond the columns", "1,145.5\n2,145.6" + std::string(14, ',') + ",extra\n", {"column 17"}, 2},
        {"without its frequency column", "No.,RX Freq,NAME\n1,145.0,A\n", {"RX Freq"}, 0},
        {"interchange columns the radio keeps nothing of",
         "Location,Frequency,TStep,Comment,URCALL\n1,145.5,12.50,home,\n2,145.6,5.00,,\n", {"TStep", "Comment"}, 2},
        {"interchange columns as this program writes them", "Location,Frequency,TStep,Comment\n1,145.5,5.00,\n", {}, 1},
    };
    for (const Case& c : cases) {
        const ImportPlan plan = Plan(c.csv);
        std::vector<std::string> ignored;
        for (const ImportNote& n : plan.notes)
            if (n.ignored) {
                EXPECT_EQ(n.row, 1) << c.what;
                EXPECT_FALSE(n.refused) << c.what;
                ignored.push_back(n.column);
            }
        EXPECT_EQ(ignored, c.ignored) << c.what << "\n" << Notes(plan);
        // Ignored() counts these columns, and none of them counts as a repair.
        EXPECT_EQ(plan.Ignored(), static_cast<int>(c.ignored.size())) << c.what;
        EXPECT_EQ(plan.Repaired(), 0) << c.what << "\n" << Notes(plan);
        EXPECT_EQ(static_cast<int>(plan.channels.size()), c.channels) << c.what << "\n" << Notes(plan);
    }
    // With NAME given twice, the first column's "A" is the name stored.
    ApplyImport(doc, Plan(cases[1].csv));
    EXPECT_EQ(Decoded(1).Name, "A");
}

// A first row of titles none of which the program knows is a header it cannot
// read: the list is refused, not read as channels.
TEST_F(ChannelListTest, AHeaderWithNoKnownColumnIsRefused) {
    Make(1, "435.0");
    // Each first row names nothing known, even the one split at ";", so the list gives a single
    // refusal on row 1.
    for (const std::string csv : {"NAMEE,TX Pwr\nHOME,Low\n", "Freq,Nam\n145.5,HOME\n", "Channel;Frequenz\n1;145,5\n"}) {
        const ImportPlan plan = Plan(csv);
        EXPECT_TRUE(plan.channels.empty()) << csv;
        ASSERT_EQ(plan.notes.size(), 1u) << csv << Notes(plan);
        EXPECT_TRUE(plan.notes[0].refused) << csv;
        EXPECT_EQ(plan.notes[0].row, 1) << csv;
        EXPECT_NE(plan.notes[0].text.find("names no column"), std::string::npos) << plan.notes[0].text;
    }
    // The refused list leaves channel 1 untouched.
    EXPECT_EQ(Decoded(1).RxFreq, 435.0);
}

// A channel number too large for the radio is named as the list writes it,
// never wrapped onto a channel that exists.
TEST_F(ChannelListTest, ChannelNumbersBeyondTheRadioAreReportedAsWritten) {
    // Each number is negative or too large for a 32- or 64-bit integer, and the note quotes it as
    // written.
    const std::pair<const char*, const char*> cases[] = {
        {"4294967297", "no channel 4294967297 on the radio (1 to 128)"},  // 2^32 + 1
        {"2147483648", "no channel 2147483648 on the radio (1 to 128)"},  // 2^31
        {"-4294967295", "no channel -4294967295 on the radio (1 to 128)"},
        {"99999999999999999999", "no channel 99999999999999999999 on the radio (1 to 128)"},
    };
    for (const auto& [number, note] : cases) {
        const ImportPlan plan = Plan(std::string("No.,RX Frequency\n") + number + ",145.0\n");
        EXPECT_TRUE(plan.channels.empty()) << number;
        ASSERT_EQ(plan.notes.size(), 1u) << number << "\n" << Notes(plan);
        EXPECT_EQ(plan.notes[0].column, "No.");
        EXPECT_EQ(plan.notes[0].text, note);
        EXPECT_TRUE(plan.notes[0].refused);
    }
    // Numbered from 0: the largest number does not overflow into a channel.
    const ImportPlan plan = Plan("Location,Frequency\n0,145.0\n9223372036854775807,145.5\n");
    ASSERT_EQ(plan.channels.size(), 1u) << Notes(plan);
    EXPECT_EQ(plan.channels[0].number, 1);
    ASSERT_EQ(plan.notes.size(), 1u) << Notes(plan);
    EXPECT_EQ(plan.notes[0].text, "no channel 9223372036854775807 on the radio (0 to 127 in a list numbered from 0)");
}

TEST_F(ChannelListTest, Placements) {
    // Channels 1, 2 and 4 are in use, which leaves 3 and 5 as the first free ones.
    for (int n : {1, 2, 4}) Make(n, "430.0");
    const std::string rows = "7,435.0\n9,,\n8,436.0\n";  // no header: native columns
    {
        // FromChannel ignores the rows' numbers and places them in file order from the start
        // channel, the empty row included.
        const ImportPlan plan = Plan(rows, Placement::FromChannel, 3);
        ASSERT_EQ(plan.channels.size(), 3u) << Notes(plan);
        EXPECT_EQ(plan.channels[0].number, 3);
        EXPECT_EQ(plan.channels[1].number, 4);
        EXPECT_TRUE(plan.channels[1].empty) << "an empty row empties its channel";
        EXPECT_EQ(plan.channels[2].number, 5);
    }
    {
        // FirstFree places only the rows with data, into the free channels 3 and 5.
        const ImportPlan plan = Plan(rows, Placement::FirstFree);
        ASSERT_EQ(plan.channels.size(), 2u) << Notes(plan);
        EXPECT_EQ(plan.channels[0].number, 3);
        EXPECT_EQ(plan.channels[1].number, 5);
    }
    {
        // Starting from 127, the third row would need channel 129, so it is refused.
        const ImportPlan plan = Plan(rows, Placement::FromChannel, 127);
        EXPECT_EQ(plan.channels.size(), 2u);
        EXPECT_EQ(plan.Refused(), 1) << "no channel 129";
    }
    {
        const ImportPlan plan = Plan(rows);
        ASSERT_EQ(plan.channels.size(), 3u);
        EXPECT_EQ(plan.channels[0].number, 7) << "numbered from 7, not from 0: no shift";
    }
}

TEST_F(ChannelListTest, InsertDeleteAndSwapMoveWholeChannels) {
    Make(1, "430.0");
    CommitText(doc, 1, ColName, "ONE");
    Make(2, "431.0");
    CommitListValue(doc, 2, ColScan, 1);
    Make(128, "439.0");
    const Channel one = Held(1), two = Held(2), last = Held(128);

    // Inserting shifts every later channel down by one, so with channel 128 in use it gives no
    // move and nothing changes.
    EXPECT_FALSE(InsertRowMove(doc, 1)) << "channel 128 is in use";
    EXPECT_EQ(Held(1), one);
    // Deleting the empty channel 3 pulls channels 4 to 128 up by one, so the last channel moves to
    // 127 and 128 is left empty.
    ApplyMove(doc, DeleteRowMove(doc, 3));
    EXPECT_EQ(Held(127), last);
    EXPECT_FALSE(IsFlagClear(doc.Image, Layout::PresentBitmap, 128));

    // Inserting at 1 pushes the channels down and leaves channel 1 empty.
    ApplyMove(doc, InsertRowMove(doc, 1).value());
    EXPECT_FALSE(IsFlagClear(doc.Image, Layout::PresentBitmap, 1));
    EXPECT_EQ(Held(2), one);
    EXPECT_EQ(Held(3), two);
    EXPECT_EQ(Held(128), last);

    // Swapping exchanges the records together with both bitmap bits.
    ApplyMove(doc, SwapMove(doc, 2, 3));
    EXPECT_EQ(Held(2), two);
    EXPECT_EQ(Held(3), one);

    // Deleting channel 1 removes its data, and channel 2's contents move up to 1.
    ApplyMove(doc, DeleteRowMove(doc, 1));
    EXPECT_EQ(Held(1), two);
    EXPECT_EQ(Held(127), last);
}
}  // namespace

// What an import replaces is known before anything changes, named as ranges.
TEST_F(ChannelListTest, AnImportNamesTheChannelsHoldingDataItReplaces) {
    // Channel 5 is empty while channel 9 holds data, so the plan replaces channels 1, 2, 3 and 9.
    for (int n : {1, 2, 3, 9}) InitChannel(doc, n, "435.0");
    const ImportPlan plan = Plan("No.,RX Frequency\n1,145.0\n2,145.1\n3,145.2\n5,145.3\n9,145.4\n");
    EXPECT_EQ(ChannelsReplaced(doc, plan), (std::vector<int>{1, 2, 3, 9}));
    // Consecutive channels join into a range, and an empty list gives empty text.
    EXPECT_EQ(ChannelRanges({1, 2, 3, 9}), "1-3, 9");
    EXPECT_EQ(ChannelRanges({}), "");
}
