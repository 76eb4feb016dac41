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
    const struct {
        const char* query;
        bool matches;
    } cases[] = {
        {"145.5", true},   {"145.50000", true}, {"145", true},  {"145.0125", false}, {"88.5", true},
        {"88.50", true},   {"D023", true},      {"d023n", true}, {"D023I", false},   {"67.0", false},
        {"home", true},    {"rp", true},        {"Away", false}, {"  ", false},      {"D02", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ChannelMatches(ch, c.query), c.matches) << c.query;
}

class ChannelFindTest : public ModelTest {
protected:
    void Make(int n, const std::string& rx, const std::string& name) {
        bool replaced = false;
        CommitReceive(All().Doc, n, rx, replaced);
        CommitText(All().Doc, n, ColName, name);
    }
};

// On from the given channel, around the end; back the other way; the
// channel itself last.
TEST_F(ChannelFindTest, StepsAndWrapsAround) {
    Make(3, "145.5", "RP1");
    Make(10, "438.5", "Club");
    Make(40, "145.5", "RP2");
    EXPECT_EQ(FindChannel(All().Doc, "145.5", 3, true), 40);
    EXPECT_EQ(FindChannel(All().Doc, "145.5", 40, true), 3);
    EXPECT_EQ(FindChannel(All().Doc, "145.5", 3, false), 40);
    EXPECT_EQ(FindChannel(All().Doc, "145.5", 40, false), 3);
    EXPECT_EQ(FindChannel(All().Doc, "club", 10, true), 10);
    EXPECT_EQ(FindChannel(All().Doc, "nothing", 1, true), 0);
    EXPECT_EQ(FindChannel(All().Doc, "", 1, true), 0);
}

}  // namespace
