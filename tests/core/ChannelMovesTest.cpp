// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include "ModelFixture.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/ChannelMoves.h"
#include "core/ChannelSort.h"
#include "core/ImageLayout.h"
#include "core/SettingsTable.h"

namespace {

// Builds six named channels with channel 4, HILLTOP, as the scan priority, then checks that the
// priority setting follows its channel through every kind of move. Each case first gets a
// ChannelMove from a move function. It then asks ReferencesMoved what would change, and only after
// that calls ApplyMove, so the plan and the result come from the same move. The helpers read and
// write the priority through the settings table and read channel names back from the image.
class ChannelMovesTest : public ModelTest {
protected:
    // Six channels; the priority channel is 4, "HILLTOP".
    void SetUp() override {
        ModelTest::SetUp();
        const char* rx[] = {"145.500", "145.000", "146.000", "433.500", "144.800", "145.250"};
        const char* names[] = {"CALL2M", "RPT1", "RPT2", "HILLTOP", "APRS", "SIMPLEX"};
        for (int n = 1; n <= 6; ++n) {
            bool refused = false;
            CommitReceive(doc, n, rx[n - 1], refused);
            ASSERT_FALSE(refused) << rx[n - 1];
            CommitText(doc, n, ColName, names[n - 1]);
        }
        // Channel 4 holds HILLTOP, so every expected priority below must name HILLTOP again.
        SetPriority(4);
    }
    int Priority() { return GetSetting(doc.Image, Layout::Setting::ScanPriority, 0xFF); }
    void SetPriority(int channel) {
        SetSetting(doc.Image, Layout::Setting::ScanPriority, 0xFF, static_cast<std::uint8_t>(channel));
    }
    std::string NameOf(int channel) { return StoredText(doc.Image, channel, ColName); }
};

// Every way channels move: the priority channel names the same channel
// afterwards, or OFF when its channel is deleted; the plan says so
// beforehand without changing anything, and applying reports the same.
TEST_F(ChannelMovesTest, ThePriorityChannelFollowsEveryMove) {
    using Plan = std::function<ChannelMove(RadioDocument&)>;
    struct Case {
        const char* what;
        Plan plan;
        int priority;  // afterwards; 0 OFF
    };
    // Expected numbers, traced from SetUp's names: ascending names run APRS, CALL2M, HILLTOP,
    // RPT1, RPT2, SIMPLEX, so HILLTOP lands on 3. Descending puts it back on 4. Dragging 1 and 2
    // before 6 shifts channels 3 to 5 down to 1 to 3, which leaves HILLTOP on 2.
    const std::vector<Case> cases = {
        {"sort by TX frequency", [](RadioDocument& d) { return SortMove(d, {1, 2, 3, 4, 5, 6}, ColTxFreq, false); }, 6},
        {"sort by name, descending", [](RadioDocument& d) { return SortMove(d, {1, 2, 3, 4, 5, 6}, ColName, true); }, 4},
        {"sort by name", [](RadioDocument& d) { return SortMove(d, {1, 2, 3, 4, 5, 6}, ColName, false); }, 3},
        {"sort of channels without it", [](RadioDocument& d) { return SortMove(d, {1, 2, 3}, ColName, true); }, 4},
        {"drag it to the top", [](RadioDocument& d) { return TogetherMove(d, {4}, 1); }, 1},
        {"drag others past it", [](RadioDocument& d) { return TogetherMove(d, {1, 2}, 6); }, 2},
        {"move up", [](RadioDocument& d) { return SwapMove(d, 3, 4); }, 3},
        {"move down", [](RadioDocument& d) { return SwapMove(d, 4, 5); }, 5},
        {"insert above it", [](RadioDocument& d) { return InsertRowMove(d, 2).value(); }, 5},
        {"insert below it", [](RadioDocument& d) { return InsertRowMove(d, 5).value(); }, 4},
        {"delete above it", [](RadioDocument& d) { return DeleteRowMove(d, 1); }, 3},
        {"delete it", [](RadioDocument& d) { return DeleteRowMove(d, 4); }, 0},
        {"empty it", [](RadioDocument& d) { return EmptyingMove(d, {3, 4}); }, 0},
        {"empty others", [](RadioDocument& d) { return EmptyingMove(d, {1, 2}); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again for each case, so every move starts from the same six channels with
        // priority 4.
        SetUp();
        const ChannelMove move = c.plan(doc);
        // The snapshot is taken after the plan is built, so the equality check covers
        // ReferencesMoved alone.
        const MemoryImage before = doc.Image;
        const std::vector<ChannelReference> planned = ReferencesMoved(doc, move);
        EXPECT_EQ(doc.Image, before) << "planning changes nothing";
        const std::vector<ChannelReference> applied = ApplyMove(doc, move);
        EXPECT_EQ(Priority(), c.priority);
        if (c.priority != 0) {
            EXPECT_EQ(NameOf(c.priority), "HILLTOP");
        }
        // A reference is listed only when the priority number changes. The descending name sort,
        // the sort of 1 to 3 and emptying 1 and 2 all leave it on 4 and list none.
        ASSERT_EQ(planned.size(), c.priority == 4 ? 0u : 1u);
        ASSERT_EQ(applied.size(), planned.size());
        if (planned.empty()) continue;
        EXPECT_EQ(planned[0].field->control, "cxScanPris");
        EXPECT_EQ(planned[0].from, 4);
        EXPECT_EQ(planned[0].to, c.priority);
        EXPECT_EQ(planned[0].name, "HILLTOP");
        EXPECT_EQ(applied[0].to, planned[0].to);
    }
}

// The fault as found: one click on the TX Frequency header made the priority "CALL2M".
TEST_F(ChannelMovesTest, ASortKeepsThePriorityOnItsChannel) {
    ASSERT_TRUE(SortChannels(doc, {1, 2, 3, 4, 5, 6}, ColTxFreq, false));
    EXPECT_NE(NameOf(4), "HILLTOP") << "the sort moved it";
    EXPECT_EQ(NameOf(Priority()), "HILLTOP");
    // The grid's other commands, carried out at once.
    SwapChannels(doc, Priority(), 1);
    EXPECT_EQ(Priority(), 1);
    // Moving channel 1 before 4 shifts channels 2 and 3 down by one, so it lands on 3.
    EXPECT_EQ(MoveChannels(doc, {1}, 4), 3);
    EXPECT_EQ(Priority(), 3);
    // Inserting an empty row at 1 pushes channel 3 to 4.
    ASSERT_TRUE(InsertEmptyChannel(doc, 1));
    EXPECT_EQ(Priority(), 4);
    // Deleting row 4 removes the priority channel itself, so the stored value becomes 0, OFF.
    DeleteChannelRow(doc, 4);
    EXPECT_EQ(Priority(), 0);
}

// OFF, and a stored number beyond the radio's channels, name no channel: no move touches them.
TEST_F(ChannelMovesTest, APriorityNamingNoChannelStays) {
    // 129 and 200 lie past the built-in model's 128 channels. Deleting row 1 would renumber any
    // real channel, so an unchanged value shows these stored numbers are left alone.
    for (int stored : {0, 129, 200}) {
        SetPriority(stored);
        const ChannelMove move = DeleteRowMove(doc, 1);
        EXPECT_TRUE(ReferencesMoved(doc, move).empty()) << stored;
        ApplyMove(doc, move);
        EXPECT_EQ(Priority(), stored);
    }
}

// A move that moves nothing says so; emptying channels not in use deletes none.
TEST_F(ChannelMovesTest, MovesThatMoveNothing) {
    // The channels are already in ascending number order, so this sort has nothing to move.
    EXPECT_FALSE(SortMove(doc, {1, 2, 3, 4, 5, 6}, ColNumber, false).Moves());
    EXPECT_FALSE(SwapMove(doc, 4, 4).Moves());
    EXPECT_FALSE(TogetherMove(doc, {}, 3).Moves());
    // Channels 7 and 8 are empty after SetUp, so emptying them changes nothing.
    EXPECT_FALSE(EmptyingMove(doc, {7, 8}).Moves());
    // Swapping two empty channels still counts as a move of positions; MovesData then says that no
    // stored data moves.
    EXPECT_TRUE(SwapMove(doc, 7, 8).Moves());
    EXPECT_FALSE(SwapMove(doc, 7, 8).MovesData(doc)) << "both empty";
    EXPECT_TRUE(SwapMove(doc, 6, 7).MovesData(doc));
}

}  // namespace
