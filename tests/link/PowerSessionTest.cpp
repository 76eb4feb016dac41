// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>

#include "../core/ModelFixture.h"
#include "SessionHarness.h"
#include "link/OutcomeSteps.h"
#include "link/PowerSession.h"

namespace {
using Frame = std::vector<std::uint8_t>;

// Returns the value of the first action of the given kind, or -1 when the list has none, so a test
// can tell a missing action from a value of 0.
int Value(const LinkActions& actions, LinkAction::Kind kind) {
    for (const LinkAction& a : actions)
        if (a.kind == kind) return a.value;
    return -1;
}

// How the list ended, when it did.
std::optional<LinkOutcome> Outcome(const LinkActions& actions) {
    for (const LinkAction& a : actions)
        if (a.kind == LinkAction::Finished) return a.outcome;
    // No Finished action in the list: the list has not ended with it.
    return std::nullopt;
}
}  // namespace

// Each test changes radioOptions before it builds its RadioSimulator from them.
class PowerSessionTest : public ModelTest {
protected:
    SimulatorOptions radioOptions;
};

TEST_F(PowerSessionTest, OnlineReadsTheWholeTable) {
    RadioSimulator radio(radioOptions);
    PowerSession s;
    SessionHarness h{s, radio};
    EXPECT_TRUE(s.Online(false).empty()) << "nothing on a closed port";
    const LinkActions start = s.Online(true);
    // 67 frames: the handshake, one request per row for rows 0 to 64, then End; the size of h.sent
    // below counts the same.
    EXPECT_EQ(Value(start, LinkAction::ProgressMax), 67);
    EXPECT_TRUE(s.Online(true).empty()) << "one list at a time";
    h.Run(start);
    ASSERT_EQ(h.sent.size(), 67u);
    // The handshake spells PROGRAM and ends in a letter; Online(true) gives no port number, and
    // the letter falls from 'e' to 'i'.
    EXPECT_EQ(Frame(h.sent[0].begin(), h.sent[0].begin() + 7), Frame({'P', 'R', 'O', 'G', 'R', 'A', 'M'}));
    EXPECT_GE(h.sent[0][7], 'e');
    EXPECT_LE(h.sent[0][7], 'i');
    // Each row request carries a two-byte address, row times 16, and a length of 16: row 64 gives
    // 64 * 16 = 0x0400 in sent[65].
    EXPECT_EQ(h.sent[1], (Frame{0x53, 0x00, 0x00, 0x10}));
    EXPECT_EQ(h.sent[65], (Frame{0x53, 0x04, 0x00, 0x10}));
    EXPECT_EQ(h.sent[66], Frame{0x45});
    EXPECT_TRUE(std::equal(s.Table().begin(), s.Table().end(), radio.calibration.begin()));
    // Value(row, column) is read at row * 16 + column, the same offset used for the simulator's
    // calibration bytes.
    EXPECT_EQ(s.Value(14, 12), radio.calibration[14 * 16 + 12]);
    // Completion is reported only when the ListDone timer fires, not when the last reply arrives.
    const LinkActions done = s.OnTimer(LinkTimer::ListDone);
    EXPECT_EQ(Value(done, LinkAction::Online), 0) << "the window loads its controls";
    EXPECT_EQ(Outcome(done), LinkOutcome::Completed);
    EXPECT_EQ(StepAfter(TransferKind::Power, LinkOutcome::Completed), WindowStep::OfferAgain) << "the panel is offered again";
    EXPECT_FALSE(s.Running());
}

TEST_F(PowerSessionTest, SetPowerWritesOneByteClamped) {
    RadioSimulator radio(radioOptions);
    PowerSession s;
    SessionHarness h{s, radio};
    // Row 14, HighPowerColumn, 200, port open: the write frame carries address 14 * 16 + 12 = 236
    // = 0xEC, a length of 1 and 0xC8 = 200, between the handshake and End.
    h.Run(s.SetPower(14, PowerSession::HighPowerColumn, 200, true));
    ASSERT_EQ(h.sent.size(), 3u);
    EXPECT_EQ(h.sent[1], (Frame{0x58, 0x00, 0xEC, 0x01, 0xC8}));
    EXPECT_EQ(h.sent[2], Frame{0x45});
    EXPECT_EQ(radio.calibration[14 * 16 + 12], 200);
    // Each list is ended with ListDone before the next is started, since a running list refuses
    // another, as Online showed above.
    s.OnTimer(LinkTimer::ListDone);
    h.sent.clear();
    // LowPowerColumn gives 14 * 16 + 10 = 234 = 0xEA, and 300 is clamped into one byte.
    h.Run(s.SetPower(14, PowerSession::LowPowerColumn, 300, true));
    EXPECT_EQ(h.sent[1], (Frame{0x58, 0x00, 0xEA, 0x01, 0xFF})) << "300 is sent as 255";
    EXPECT_EQ(s.Value(14, 10), 255);
    // Without an open port only the table changes.
    s.OnTimer(LinkTimer::ListDone);
    // With the port closed SetPower returns no actions but still stores the value in the table.
    EXPECT_TRUE(s.SetPower(3, 10, 7, false).empty());
    EXPECT_EQ(s.Value(3, 10), 7);
}

TEST_F(PowerSessionTest, AWrongReplyWaitsForTheTimeOutAndRetryGoesOnFromTheRow) {
    // The simulator answers row 20 with a wrong first byte, so that row's reply is never accepted
    // and the session waits for the reply time-out.
    radioOptions.wrongFirstByteAtRow = 20;
    RadioSimulator radio(radioOptions);
    PowerSession s;
    SessionHarness h{s, radio};
    h.Run(s.Online(true));
    // Row 20's address is 20 * 16 = 320 = 0x0140.
    EXPECT_EQ(h.sent.back(), (Frame{0x53, 0x01, 0x40, 0x10})) << "waits at row 20";
    const LinkActions timeOut = s.OnTimer(LinkTimer::Reply);
    ASSERT_EQ(timeOut.size(), 1u);
    EXPECT_EQ(timeOut[0].message, LinkMessage::ComErrorRetry);
    EXPECT_TRUE(s.OnTimer(LinkTimer::Reply).empty()) << "asked once";
    h.sent.clear();
    // Answering yes restarts the list: the handshake first, then reads from the failed row, not
    // from row 0.
    h.Run(s.OnAnswer(true));
    ASSERT_GE(h.sent.size(), 2u);
    EXPECT_EQ(h.sent[0][0], 'P') << "the list again from its first record";
    EXPECT_EQ(h.sent[1], (Frame{0x53, 0x01, 0x40, 0x10})) << "and the read on from the failed row";
    EXPECT_EQ(h.sent.back(), Frame{0x45});
    EXPECT_EQ(h.sent.size(), 2u + 45u);  // rows 20 to 64, then End
}

// After End nothing more is awaited: a radio that hangs up then, or a line
// that breaks, changes nothing; the list completes.
TEST_F(PowerSessionTest, AHangUpAfterEndIsNoFailure) {
    // Both kinds of list, a full read and a one-byte write, end in End, and after it each must
    // ignore errors and time-outs.
    for (bool online : {true, false}) {
        RadioSimulator radio(radioOptions);
        PowerSession s;
        SessionHarness h{s, radio};
        h.Run(online ? s.Online(true) : s.SetPower(14, PowerSession::HighPowerColumn, 200, true));
        ASSERT_EQ(h.sent.back(), Frame{0x45}) << online;
        EXPECT_TRUE(s.OnLineError().empty()) << online;
        EXPECT_TRUE(s.OnPortError().empty()) << online;
        EXPECT_TRUE(s.OnTimer(LinkTimer::Reply).empty()) << online;
        const LinkActions done = s.OnTimer(LinkTimer::ListDone);
        EXPECT_EQ(Value(done, LinkAction::Online), online ? 0 : -1);
        EXPECT_EQ(Outcome(done), LinkOutcome::Completed) << online;
        EXPECT_TRUE(s.Completed()) << online;
    }
    // Sending End itself fails: every reply had come, so the list still completes.
    PowerSession s;
    s.SetPower(14, PowerSession::HighPowerColumn, 200, true);
    // Without a harness the replies are fed by hand: this 0x06 answers the handshake, and the next
    // one answers the write.
    Reply(s, {0x06});
    const LinkActions end = Reply(s, {0x06});
    const auto yes = std::find_if(end.begin(), end.end(), [](const LinkAction& a) {
        return a.kind == LinkAction::StartTimer && a.timer == LinkTimer::ListDone;
    });
    const auto send = std::find_if(end.begin(), end.end(), [](const LinkAction& a) { return a.kind == LinkAction::Send; });
    ASSERT_NE(send, end.end());
    EXPECT_EQ(send->bytes, Frame{0x45});
    // The ListDone timer is started before End is sent, so a port error while sending End finds
    // the completion under way and brings no actions.
    EXPECT_LT(yes, send) << "the completion is under way before End goes";
    EXPECT_TRUE(s.OnPortError().empty());
}

TEST_F(PowerSessionTest, ACableThatEchoesIsHeardThrough) {
    // With echo on, every frame sent comes back on the line before the radio's reply; the table
    // and the write must come out as without it.
    radioOptions.echo = true;
    RadioSimulator radio(radioOptions);
    PowerSession s;
    SessionHarness h{s, radio};
    h.Run(s.Online(true));
    EXPECT_EQ(h.sent.back(), Frame{0x45});
    EXPECT_TRUE(std::equal(s.Table().begin(), s.Table().end(), radio.calibration.begin()));
    s.OnTimer(LinkTimer::ListDone);
    h.Run(s.SetPower(14, PowerSession::HighPowerColumn, 200, true));
    EXPECT_EQ(h.sent.back(), Frame{0x45});
    EXPECT_EQ(radio.calibration[14 * 16 + 12], 200);
}

TEST_F(PowerSessionTest, ALineFasterThanItsSpeedIsHeard) {
    RadioSimulator radio(radioOptions);
    PowerSession s;
    SessionHarness h{s, radio};
    // With frameLeaves off, replies come before the sent frame could have left, as on a
    // pseudo-terminal; the table must still fill.
    h.frameLeaves = false;
    h.Run(s.Online(true));
    EXPECT_EQ(h.sent.back(), Frame{0x45});
    EXPECT_TRUE(std::equal(s.Table().begin(), s.Table().end(), radio.calibration.begin()));
}

TEST_F(PowerSessionTest, CancelClosesThePort) {
    // The radio falls silent at row 3, so the Reply timer below leads to the retry question, which
    // is answered with no.
    radioOptions.silentAtRow = 3;
    RadioSimulator radio(radioOptions);
    PowerSession s;
    SessionHarness h{s, radio};
    h.Run(s.Online(true));
    s.OnTimer(LinkTimer::Reply);
    const LinkActions cancel = s.OnAnswer(false);
    EXPECT_EQ(Outcome(cancel), std::nullopt) << "the port closes first";
    // The outcome comes with the CleanUp timer, in the same list as the ClosePort action.
    const LinkActions clean = s.OnTimer(LinkTimer::CleanUp);
    EXPECT_EQ(Value(clean, LinkAction::ClosePort), 0);
    EXPECT_EQ(Outcome(clean), LinkOutcome::Failed);
    EXPECT_EQ(StepAfter(TransferKind::Power, LinkOutcome::Failed), WindowStep::OfferAgain);
    EXPECT_FALSE(s.Running());
    EXPECT_FALSE(s.Completed());
}

TEST_F(PowerSessionTest, RowRepliesAreFoundByTheirHeader) {
    // Bytes 1 to 3 of a reply may echo the row, carry nothing, or carry a header that never changes.
    for (auto [noEcho, fixedHeader] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        // Three cases: the default, where the reply echoes the row, no echo, and a fixed header.
        SimulatorOptions options;
        options.noEcho = noEcho;
        options.fixedHeader = fixedHeader;
        RadioSimulator radio(options);
        PowerSession s;
        SessionHarness h{s, radio};
        LinkActions online = s.Online(true);
        h.Run(online);
        EXPECT_TRUE(std::equal(s.Table().begin(), s.Table().end(), radio.calibration.begin())) << noEcho << fixedHeader;
        EXPECT_EQ(h.sent.back(), Frame{0x45}) << noEcho << fixedHeader;
    }
    // A stray byte before a row's reply does not shift the row.
    RadioSimulator radio(radioOptions);
    PowerSession s;
    s.Online(true);
    Reply(s, {0x06});  // the handshake
    // 0x06 is a stray byte, then come 0x58, address 0x0000, length 0x10 and the sixteen values 100
    // to 115; row 0, column 10 holds 110 only if the stray is not counted as part of the row.
    std::vector<std::uint8_t> reply = {0x06, 0x58, 0x00, 0x00, 0x10};
    for (int i = 0; i < 16; ++i) reply.push_back(static_cast<std::uint8_t>(100 + i));
    Reply(s, reply);
    EXPECT_EQ(s.Value(0, 10), 110);
}
