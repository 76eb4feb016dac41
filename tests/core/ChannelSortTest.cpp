// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/ChannelMoves.h"
#include "core/ChannelSort.h"
#include "core/ImageLayout.h"

namespace {

class ChannelSortTest : public ModelTest {
protected:
    void Make(int n, const std::string& rx, const std::string& name = "", const std::string& tone = "") {
        bool replaced = false;
        CommitReceive(doc, n, rx, replaced);
        ASSERT_FALSE(replaced) << rx;
        CommitText(doc, n, ColName, name);
        CommitTone(doc, n, ColRxTone, tone, "None");
    }
    // The names of channels first..last, "-" for an empty channel.
    std::string Names(int first, int last) {
        std::string all;
        for (int n = first; n <= last; ++n) {
            TChannel ch;
            all += (all.empty() ? "" : " ") + (DecodeChannel(doc, n, ch) ? ch.Name : std::string("-"));
        }
        return all;
    }
    // Sorts as the grid does: false when the order was already so.
    bool Sort(const std::vector<int>& channels, int column, bool descending) {
        const ChannelMove move = SortMove(doc, channels, column, descending);
        if (!move.Moves()) return false;
        ApplyMove(doc, move);
        return true;
    }
    // Drags `channels` before `before`; the number the first of them has then.
    int Drag(const std::vector<int>& channels, int before) {
        const ChannelMove move = TogetherMove(doc, channels, before);
        ApplyMove(doc, move);
        return move.NumberOf(channels.front());
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> v;
        for (int n = first; n <= last; ++n) v.push_back(n);
        return v;
    }
};

// Frequencies by value (not by text), empty channels after the channels in
// use whichever the direction, and equal keys in their old order.
TEST_F(ChannelSortTest, FrequenciesNumericallyEmptyLastStable) {
    Make(1, "438.5", "A");
    Make(3, "144.9", "B");
    Make(4, "438.5", "C");
    Make(5, "145.0", "D");
    Make(6, "144.9", "E");
    ASSERT_TRUE(Sort(Range(1, 6), ColRxFreq, false));
    EXPECT_EQ(Names(1, 7), "B E D A C - -");
    ASSERT_TRUE(Sort(Range(1, 6), ColRxFreq, true));
    EXPECT_EQ(Names(1, 7), "A C D B E - -");
    EXPECT_FALSE(Sort(Range(1, 6), ColRxFreq, true)) << "already in that order";
}

// Tones as the tone list orders them (None, CTCSS by frequency, DCS normal,
// DCS inverted), names alphabetically without regard to case.
TEST_F(ChannelSortTest, TonesInListOrderNamesAlphabetically) {
    Make(1, "145.0", "delta", "D023I");
    Make(2, "145.0", "Bravo", "D023N");
    Make(3, "145.0", "alpha", "100.0");
    Make(4, "145.0", "Charlie", "");
    Make(5, "145.0", "echo", "67.0");
    ASSERT_TRUE(Sort(Range(1, 5), ColRxTone, false));
    EXPECT_EQ(Names(1, 5), "Charlie echo alpha Bravo delta");
    ASSERT_TRUE(Sort(Range(1, 5), ColName, false));
    EXPECT_EQ(Names(1, 5), "alpha Bravo Charlie delta echo");
}

// Only the channels given move, among their own numbers; every byte of a
// record and its scan mark go along.
TEST_F(ChannelSortTest, OnlyTheGivenChannelsMoveWhole) {
    Make(1, "146.0", "one");
    Make(2, "145.0", "two");
    Make(3, "144.0", "three");
    Make(5, "144.5", "five");
    CommitListValue(doc, 3, ColScan, 1);
    const auto record = Bytes(ChannelByteOffset(3, 0), Layout::RecordSize);
    ASSERT_TRUE(Sort({1, 3, 5}, ColRxFreq, false));
    EXPECT_EQ(Names(1, 5), "three two five - one");
    EXPECT_EQ(Bytes(ChannelByteOffset(1, 0), Layout::RecordSize), record);
    TChannel ch;
    ASSERT_TRUE(DecodeChannel(doc, 1, ch));
    EXPECT_EQ(ch.ScanFlag, 1);
}

// A list column by its items' order, and the channel number itself.
TEST_F(ChannelSortTest, ListColumnsAndNumber) {
    Make(1, "145.0", "a");
    Make(2, "145.0", "b");
    Make(3, "145.0", "c");
    CommitListValue(doc, 2, ColPower, 0);
    ASSERT_TRUE(Sort(Range(1, 3), ColPower, false));
    EXPECT_EQ(Names(1, 3), "b a c");
    ASSERT_TRUE(Sort(Range(1, 3), ColNumber, true));
    EXPECT_EQ(Names(1, 3), "c a b");
}

// The sort is one change of the image: one undo step brings it all back.
TEST_F(ChannelSortTest, OneUndoStep) {
    Make(1, "146.0", "x");
    Make(2, "145.0", "y");
    doc.Record("made");
    const MemoryImage before = doc.Image;
    ASSERT_TRUE(Sort(Range(1, 128), ColRxFreq, false));
    ASSERT_TRUE(doc.Record("sort"));
    EXPECT_EQ(doc.History.Undo(), before);
}

// Dragging rows: the moved channels land together before the target.
TEST_F(ChannelSortTest, MoveChannelsTogether) {
    for (int n = 1; n <= 6; ++n) Make(n, "145.0", std::string(1, static_cast<char>('a' + n - 1)));
    EXPECT_EQ(Drag({2, 3}, 6), 4);
    EXPECT_EQ(Names(1, 6), "a d e b c f");
    EXPECT_EQ(Drag({5}, 1), 1);
    EXPECT_EQ(Names(1, 6), "c a d e b f");
    EXPECT_EQ(Drag({1}, 129), 128);
    EXPECT_EQ(Names(1, 5), "a d e b f");
    EXPECT_EQ(Names(128, 128), "c");
}

}  // namespace
