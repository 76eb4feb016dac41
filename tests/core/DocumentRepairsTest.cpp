// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/Derivation.h"
#include "core/DocumentRepairs.h"
#include "core/FrequencyCodec.h"
#include "core/ImageLayout.h"

namespace {

class DocumentRepairsTest : public ModelTest {
protected:
    // A new document, as New leaves it.
    void SetUp() override {
        ModelTest::SetUp();
        DeriveOnNew(doc);
    }
    // A channel in use holding `rx` and `tx` exactly as given, unchecked.
    void Store(int n, double rx, double tx) {
        bool refused = false;
        CommitReceive(doc, n, "145.00000", refused);
        WriteChannelFrequency(doc.Image, n, PutU32(static_cast<std::uint32_t>(CountOf(rx))), 0);
        WriteChannelFrequency(doc.Image, n, PutU32(static_cast<std::uint32_t>(CountOf(tx))), 1);
    }
    static std::string Listed(const std::vector<ValueRepair>& repairs) {
        std::string all;
        for (const ValueRepair& r : repairs)
            all += std::to_string(r.record) + " " + std::to_string(r.column) + r.control + ": " + r.before + " -> " +
                   r.after + (r.outsideBands ? " outside" : "") + "\n";
        return all;
    }
};

// The fault as found: channel 20 stores 150.00000 MHz, outside the bands, for
// both frequencies. The receive frequency is shown, and stored, as the first
// band's lower edge; the transmit frequency is kept; both are named.
TEST_F(DocumentRepairsTest, AFrequencyOutsideTheBandsIsNamed) {
    Store(20, 150.0, 150.0);
    const std::string first = FormatFrequency(doc.Band[0].Lo);
    const std::vector<ValueRepair> repairs = RepairDocument(doc);
    EXPECT_EQ(Listed(repairs), "20 2: 150.00000 -> " + first + " outside\n20 3: 150.00000 -> 150.00000 outside\n");
    EXPECT_TRUE(ChangesImage(repairs));
    EXPECT_EQ(ReadChannelFrequency(doc.Image, 20, 0), doc.Band[0].Lo) << "what is shown is stored";

    // Once repaired, only the value kept is named again, and nothing changes.
    const MemoryImage repaired = doc.Image;
    const std::vector<ValueRepair> again = RepairDocument(doc);
    EXPECT_EQ(Listed(again), "20 3: 150.00000 -> 150.00000 outside\n");
    EXPECT_FALSE(ChangesImage(again));
    EXPECT_EQ(doc.Image, repaired);
}

// A new document and ordinary channels hold nothing to repair.
TEST_F(DocumentRepairsTest, NothingToRepairChangesNothing) {
    Store(1, 145.5, 145.5);
    Store(2, 433.5, 438.5);
    const MemoryImage before = doc.Image;
    EXPECT_EQ(Listed(RepairDocument(doc)), "");
    EXPECT_EQ(doc.Image, before);
}

// Off the radio's grid, an offset beyond its limit, an FM preset outside the
// FM limits: each is named with what was stored and what is shown.
TEST_F(DocumentRepairsTest, EveryKindOfRepairIsNamed) {
    Store(3, 145.50001, 145.5);
    WriteChannelFrequency(doc.Image, Layout::VfoA, PutU32(static_cast<std::uint32_t>(CountOf(145.0))), 0);
    WriteChannelFrequency(doc.Image, Layout::VfoA, PutU32(static_cast<std::uint32_t>(CountOf(150.0))), 2);
    SetFlagBit(doc.Image, Layout::FmPresentBitmap, 3, true);
    WriteImageU16(doc.Image, Layout::FmEntryOffset(3), 8000);  // 200 MHz
    const std::vector<ValueRepair> repairs = RepairDocument(doc);
    const std::string fmLower = FormatFrequency(ReadImageU16(doc.Image, Layout::FmLowerLimit) * 0.025);
    EXPECT_EQ(Listed(repairs), "3 2: 145.50001 -> 145.50000\n"
                               "129 4: 150.00000 -> 0.00000\n"
                               "0 0preset3: 200.00000 -> " + fmLower + "\n");
    EXPECT_EQ(repairs.back().kind, ValueRepair::Kind::Setting);
    EXPECT_EQ(repairs.back().window, "fm");
}

// An erased frequency of a channel in use has no value to name: it reads as
// empty. The erased frequency-mode records of a new image stay erased.
TEST_F(DocumentRepairsTest, AnErasedFrequencyReadsAsEmpty) {
    Store(5, 145.0, 145.0);
    for (int k = 0; k < 4; ++k) ChannelByte(doc.Image, 5, k) = 0xFF;
    const std::vector<ValueRepair> repairs = RepairDocument(doc);
    ASSERT_EQ(repairs.size(), 1u) << Listed(repairs);
    EXPECT_EQ(repairs[0].before, "");
    EXPECT_TRUE(repairs[0].outsideBands);
    EXPECT_FALSE(repairs[0].Kept());
}

}  // namespace
