// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"
#include "core/ChannelEditing.h"
#include "core/ChannelFind.h"

namespace {

TEST(ChannelMatchesTest, NumbersTonesAndNames) {
    TChannel ch;
    ch.RxFreq = 145.5;
    ch.TxFreq = 145.0;
    ch.RxTone = "88.5";
    ch.TxTone = "D023N";
    ch.Name = "Home RP";
    // The column found in: Find moves to that cell.
    const struct {
        const char* query;
        int column;  // 0: no match
    } cases[] = {
        {"145.5", ColRxFreq}, {"145.50000", ColRxFreq}, {"145", ColTxFreq}, {"145.0125", 0}, {"88.5", ColRxTone},
        {"88.50", ColRxTone}, {"D023", ColTxTone},      {"d023n", ColTxTone}, {"D023I", 0},  {"67.0", 0},
        {"home", ColName},    {"rp", ColName},          {"Away", 0},          {"  ", 0},     {"D02", 0},
    };
    // Frequencies compare as numbers, so "145.50000" finds 145.5 and "145" finds the transmit
    // 145.0. Tones and names ignore case, and names match on any part. A DCS code without polarity
    // finds D023N, but "D02" and "D023I" miss. A blank query finds nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(ChannelMatches(ch, c.query), c.column != 0) << c.query;
        EXPECT_EQ(MatchingColumn(ch, c.query), c.column) << c.query;
    }
}

class ChannelFindTest : public ModelTest {
protected:
    // Commits a receive frequency, which gives the channel a record, and then a name.
    void Make(int n, const std::string& rx, const std::string& name) {
        bool replaced = false;
        CommitReceive(doc, n, rx, replaced);
        CommitText(doc, n, ColName, name);
    }
};

// On from the given channel, around the end; back the other way; the
// channel itself last.
TEST_F(ChannelFindTest, StepsAndWrapsAround) {
    Make(3, "145.5", "RP1");
    Make(10, "438.5", "Club");
    Make(40, "145.5", "RP2");
    // The search starts past the given channel and wraps at either end. The start channel is tried
    // last, so a lone match returns it; no match, or an empty query, gives 0.
    EXPECT_EQ(FindChannel(doc, "145.5", 3, true), 40);
    EXPECT_EQ(FindChannel(doc, "145.5", 40, true), 3);
    EXPECT_EQ(FindChannel(doc, "145.5", 3, false), 40);
    EXPECT_EQ(FindChannel(doc, "145.5", 40, false), 3);
    EXPECT_EQ(FindChannel(doc, "club", 10, true), 10);
    EXPECT_EQ(FindChannel(doc, "nothing", 1, true), 0);
    EXPECT_EQ(FindChannel(doc, "", 1, true), 0);
}

}  // namespace
