// SPDX-License-Identifier: GPL-3.0-or-later
#include "../core/ModelFixture.h"
#include "SessionHarness.h"
#include "link/WriteSession.h"

namespace {
using Frame = std::vector<std::uint8_t>;
}

// Tests the write session, which sends the document image to a radio in 16-byte blocks and closes
// with a single 'E' frame. Each test builds a WriteSession on the fixture's document. It then
// either runs it end to end through a SessionHarness wired to a RadioSimulator, or calls Start,
// OnTimer, OnBytes, OnLineError and Interrupt by hand and checks the LinkActions they return. A
// test sets radioOptions (silence at a block, double acknowledgements, echo, model code) before it
// constructs the RadioSimulator from it. AddSisterModel registers a second model, so the model
// check has something to compare the radio's code against.
class WriteSessionTest : public ModelTest {
protected:
    // Set by each test before a RadioSimulator is constructed from it; the tests here only assign
    // fields, they never reset them.
    SimulatorOptions radioOptions;
    // Registers an RK41 model with the given channel count; in ModelComparison, 128 channels lets
    // the radio's RK41 code be offered as a forced write, while 64 makes it a model error.
    void AddSisterModel(int channels) {
        MacList().Add(std::make_unique<TMacType>("RK41", "RK-41", channels));
    }
};

TEST_F(WriteSessionTest, AFullWriteSendsBlocks0To294AndStampsTheTime) {
    RadioSimulator radio(radioOptions);
    InitChannel(doc, 1, "145.5");
    // The first byte past the written range (295 blocks × 16 = 4720) is marked, so the test can
    // show it never reaches the radio.
    Byte(4720) = 0x42;
    WriteSession s(1, doc);
    SessionHarness h{s, radio};
    const std::string before = NowText();
    h.Run(s.Start());

    // Each block frame begins 'W', a two-byte big-endian address and the length 0x10; block 294
    // sits at 294 × 16 = 4704 = 0x1260.
    const auto writes = h.SentStartingWith('W');
    ASSERT_EQ(writes.size(), 295u);
    const Frame first(writes.front().begin(), writes.front().begin() + 4);
    const Frame last(writes.back().begin(), writes.back().begin() + 4);
    EXPECT_EQ(first, (Frame{'W', 0x00, 0x00, 0x10}));
    EXPECT_EQ(last, (Frame{'W', 0x12, 0x60, 0x10}));
    // The last block holds the write-time stamp, so its data must match the image after the
    // session stamped it, not before.
    EXPECT_TRUE(std::equal(writes.back().begin() + 4, writes.back().end(), doc.Image.begin() + 4704));
    EXPECT_TRUE(std::equal(doc.Image.begin(), doc.Image.begin() + 4720, radio.memory.begin()));
    EXPECT_EQ(radio.memory[4720], 0xFF) << "never written";
    // The stamp at 4704 is formatted as text and compared as a string with the time taken before
    // the run, so it cannot be older.
    EXPECT_GE(FormatWriteTime(&Byte(4704)), before);
    EXPECT_EQ(h.sent.back(), Frame{'E'});
    EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::WriteOk});
    EXPECT_EQ(h.outcomes, std::vector<LinkOutcome>{LinkOutcome::Completed});
    EXPECT_EQ(StepAfter(TransferKind::Write, h.outcomes.back()), WindowStep::OfferAgain) << "the dialog stays for another write";
}

TEST_F(WriteSessionTest, ModelComparison) {
    // One case gives the code the radio reports, the sister model's channel count and the answer
    // to the Force question; the rest are the expected messages, block count and whether End went
    // out.
    struct Case {
        const char* radioCode;
        int sisterChannels;
        bool answer;
        std::vector<LinkMessage> messages;
        std::size_t writes;
        bool endSent;
    } cases[] = {
        {"ZZ99", 128, true, {LinkMessage::ModError}, 0, true},
        {"RK41", 64, true, {LinkMessage::ModError}, 0, true},
        {"RK41", 128, true, {LinkMessage::Force, LinkMessage::WriteOk}, 295, true},
        {"RK41", 128, false, {LinkMessage::Force}, 0, false},
    };
    for (const Case& c : cases) {
        // The fixture's SetUp runs again so each case starts over; the radio's model code is
        // assigned anew in each round.
        SetUp();
        AddSisterModel(c.sisterChannels);
        radioOptions.modelCode = c.radioCode;
        RadioSimulator radio(radioOptions);
        WriteSession s(1, doc);
        SessionHarness h{s, radio};
        h.answer = c.answer;
        h.Run(s.Start());
        EXPECT_EQ(h.messages, c.messages) << c.radioCode << " " << c.sisterChannels;
        EXPECT_EQ(h.SentStartingWith('W').size(), c.writes) << c.radioCode;
        // A refused Force ends with no End frame, while both ModError cases still send End.
        EXPECT_EQ(h.sent.back() == Frame{'E'}, c.endSent) << c.radioCode;
        // Any run that does not end in WriteOk must close the write window.
        if (c.messages.back() != LinkMessage::WriteOk) {
            EXPECT_TRUE(h.Closes(TransferKind::Write));
        }
    }
}

TEST_F(WriteSessionTest, FailuresDuringTheTransfer) {
    WriteSession s(1, doc);
    s.Start();
    // A reply time-out, even straight after Start, finishes with ComError, and after a write
    // failure the window closes.
    const LinkActions t = s.OnTimer(LinkTimer::Reply);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].kind, LinkAction::Finished);
    EXPECT_EQ(t[0].outcome, LinkOutcome::Failed);
    EXPECT_EQ(t[0].message, LinkMessage::ComError);
    EXPECT_EQ(StepAfter(TransferKind::Write, t[0].outcome), WindowStep::Close);

    WriteSession line(1, doc);
    line.Start();
    // A line error gives exactly Abandon and then the LineLost finish; from then on every further
    // event of the attempt yields nothing.
    const LinkActions e = line.OnLineError();
    ASSERT_EQ(e.size(), 2u) << "no timer, no flush";
    EXPECT_EQ(e[0].kind, LinkAction::Abandon) << "what the start still had to do is dropped";
    EXPECT_EQ(e[1].message, LinkMessage::LineLost);
    EXPECT_EQ(StepAfter(TransferKind::Write, e[1].outcome), WindowStep::Wait) << "the dialog stays with OK disabled";
    EXPECT_TRUE(line.OnLineError().empty());
    EXPECT_TRUE(line.OnTimer(LinkTimer::HandshakePause).empty()) << "no handshake after the line went away";
    EXPECT_TRUE(line.OnPortError().empty()) << "one message per attempt";
}

// A stray acknowledgement (a bouncing contact, a late duplicate) that comes
// before the next frame has reached the radio is not that frame's: the
// write never runs ahead of the radio.
TEST_F(WriteSessionTest, AByteBeforeTheFrameLeftIsNoAcknowledgement) {
    // The simulator goes silent at block 3, so the harness stops with four blocks (0 to 3) sent
    // and block 3 unacknowledged.
    radioOptions.silentAtBlock = 3;
    RadioSimulator radio(radioOptions);
    WriteSession s(1, doc);
    SessionHarness h{s, radio};
    h.Run(s.Start());
    ASSERT_EQ(h.SentStartingWith('W').size(), 4u) << "waits for block 3's acknowledgement";
    const Frame ack{0x06};
    // Block 3's acknowledgement releases exactly one Send, block 4.
    const LinkActions next = Reply(s, ack);
    ASSERT_EQ(std::count_if(next.begin(), next.end(), [](const LinkAction& a) { return a.kind == LinkAction::Send; }), 1);
    // Block 4 is on its way: a second 0x06 in the pause or on the line is a stray.
    EXPECT_TRUE(s.OnBytes(ack.data(), 1).empty());
    EXPECT_TRUE(s.OnBytes(ack.data(), 1).empty());
    // Neither stray produced anything; only this acknowledgement, given through Reply, releases
    // block 5 at address 5 × 16 = 0x0050.
    const LinkActions after = Reply(s, ack);
    const auto send = std::find_if(after.begin(), after.end(), [](const LinkAction& a) { return a.kind == LinkAction::Send; });
    ASSERT_NE(send, after.end());
    EXPECT_EQ(Frame(send->bytes.begin(), send->bytes.begin() + 4), (Frame{'W', 0x00, 0x50, 0x10})) << "block 5 only now";
}

TEST_F(WriteSessionTest, ALineFasterThanItsSpeedIsHeard) {
    RadioSimulator radio(radioOptions);
    WriteSession s(1, doc);
    SessionHarness h{s, radio};
    // With frameLeaves off in the harness, all 295 blocks must still be written and WriteOk shown.
    h.frameLeaves = false;
    h.Run(s.Start());
    EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::WriteOk});
    EXPECT_EQ(h.SentStartingWith('W').size(), 295u);
}

TEST_F(WriteSessionTest, TwoAcknowledgementsInOneReplyEndTheAttempt) {
    // The simulator answers block 5 with two acknowledgements at once; six blocks (0 to 5) go out,
    // no End follows, AckTwice is shown and the window closes.
    radioOptions.doubleAckAtBlock = 5;
    RadioSimulator radio(radioOptions);
    WriteSession s(1, doc);
    SessionHarness h{s, radio};
    h.Run(s.Start());
    EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::AckTwice});
    EXPECT_EQ(h.SentStartingWith('W').size(), 6u);
    EXPECT_NE(h.sent.back(), Frame{'E'});
    EXPECT_TRUE(h.Closes(TransferKind::Write));
    EXPECT_FALSE(s.AttemptRunning());
}

TEST_F(WriteSessionTest, ACableThatEchoesIsHeardThrough) {
    // With echo on, the bytes sent come back on the line, yet all 295 blocks must land in radio
    // memory unchanged.
    radioOptions.echo = true;
    RadioSimulator radio(radioOptions);
    InitChannel(doc, 1, "145.5");
    WriteSession s(1, doc);
    SessionHarness h{s, radio};
    h.Run(s.Start());
    EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::WriteOk});
    EXPECT_EQ(h.SentStartingWith('W').size(), 295u);
    EXPECT_TRUE(std::equal(doc.Image.begin(), doc.Image.begin() + 4720, radio.memory.begin()));
}

// Ctrl+C: the write stops where the protocol allows, sends End once the
// radio has acknowledged what it was sent, and says what the radio holds.
TEST_F(WriteSessionTest, AnInterruptStopsWhereTheProtocolAllows) {
    // Counts the actions of one kind in a list.
    const auto sends = [](const LinkActions& a, LinkAction::Kind kind) {
        return std::count_if(a.begin(), a.end(), [kind](const LinkAction& x) { return x.kind == kind; });
    };
    // The shown Finished message; ComError stands for none, and no expectation in this test is
    // ComError.
    const auto message = [](const LinkActions& a) {
        const auto m = std::find_if(a.begin(), a.end(), [](const LinkAction& x) { return x.kind == LinkAction::Finished && x.shown; });
        return m == a.end() ? LinkMessage::ComError : m->message;
    };
    WriteSession idle(1, doc);
    EXPECT_TRUE(idle.Interrupt().empty()) << "no attempt runs";

    // In the start-up pause: at once, what is still to do dropped.
    WriteSession starting(1, doc);
    starting.Start();
    const LinkActions now = starting.Interrupt();
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.front().kind, LinkAction::Abandon);
    EXPECT_EQ(message(now), LinkMessage::WriteStopped);
    EXPECT_FALSE(starting.AttemptRunning());
    EXPECT_TRUE(starting.OnTimer(LinkTimer::HandshakePause).empty()) << "no handshake after the stop";

    // Waiting for the handshake: at its time-out, with End and without the silence pause.
    WriteSession handshake(1, doc);
    handshake.Start();
    // Once the handshake is out, Interrupt returns nothing; the stop happens at the HandshakeReply
    // time-out, with one Pause and then End.
    handshake.OnTimer(LinkTimer::HandshakePause);
    EXPECT_TRUE(handshake.Interrupt().empty());
    const LinkActions head = handshake.OnTimer(LinkTimer::HandshakeReply);
    EXPECT_EQ(sends(head, LinkAction::Pause), 1) << "only the pause before End";
    EXPECT_EQ(std::find_if(head.begin(), head.end(), [](const LinkAction& x) { return x.kind == LinkAction::Send; })->bytes,
              Frame{'E'});
    EXPECT_EQ(message(head), LinkMessage::WriteStopped);

    // During the blocks: once the acknowledgement awaited is there, End instead of the next block.
    radioOptions.silentAtBlock = 10;
    RadioSimulator radio(radioOptions);
    WriteSession s(1, doc);
    SessionHarness h{s, radio};
    h.Run(s.Start());
    ASSERT_EQ(h.SentStartingWith('W').size(), 11u);
    EXPECT_TRUE(s.Interrupt().empty()) << "block 10 is on its way";
    // The awaited acknowledgement then brings a single Send, End in place of block 11, and the
    // PartWritten message.
    const LinkActions stop = Reply(s, {0x06});
    EXPECT_EQ(sends(stop, LinkAction::Send), 1);
    EXPECT_EQ(std::find_if(stop.begin(), stop.end(), [](const LinkAction& x) { return x.kind == LinkAction::Send; })->bytes,
              Frame{'E'});
    EXPECT_EQ(message(stop), LinkMessage::PartWritten);
    EXPECT_FALSE(s.AttemptRunning());
    // After the finish, a reply time-out yields nothing, so there is no second message.
    EXPECT_TRUE(s.OnTimer(LinkTimer::Reply).empty()) << "one message";

    // The acknowledgement never comes: at the time-out, without End, as any
    // unanswered block (a radio holding part of the frame would take End for data).
    RadioSimulator silent(radioOptions);
    WriteSession unanswered(1, doc);
    SessionHarness u{unanswered, silent};
    u.Run(unanswered.Start());
    ASSERT_EQ(u.SentStartingWith('W').size(), 11u);
    EXPECT_TRUE(unanswered.Interrupt().empty());
    // The reply time-out ends the stopped attempt with PartWritten and sends nothing, End
    // included.
    const LinkActions late = unanswered.OnTimer(LinkTimer::Reply);
    EXPECT_EQ(sends(late, LinkAction::Send), 0);
    EXPECT_EQ(message(late), LinkMessage::PartWritten);
    EXPECT_FALSE(unanswered.AttemptRunning());
}

TEST_F(WriteSessionTest, ASecondStartDuringAnAttemptIsRefused) {
    RadioSimulator radio(radioOptions);
    WriteSession s(1, doc);
    // The first Start returns the start-up actions; a second Start while they are pending returns
    // an empty list.
    const LinkActions first = s.Start();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(s.Start().empty()) << "still in the start-up pause";
    SessionHarness h{s, radio};
    // The harness plays the first Start's actions; the refused Start left the attempt unchanged.
    h.Run(first);
    ASSERT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::WriteOk});
    EXPECT_FALSE(s.AttemptRunning());
    EXPECT_FALSE(s.Start().empty()) << "after the completed write OK writes again";
}

TEST_F(WriteSessionTest, TransmitPollsAreSlowerThanTheRead) {
    WriteSession s(1, doc);
    const LinkActions a = s.Start();
    // Start's Drain action is checked for 50 ms and a count of 101.
    const auto drain = std::find_if(a.begin(), a.end(), [](const LinkAction& x) { return x.kind == LinkAction::Drain; });
    ASSERT_NE(drain, a.end());
    EXPECT_EQ(drain->ms, 50);
    EXPECT_EQ(drain->count, 101);
    EXPECT_EQ(a.front().kind, LinkAction::Pause) << "the write waits before anything else";
}

// After a read, the radio may miss the write's first handshake: it goes once
// more before the attempt fails; without a read before, the first silence fails.
TEST_F(WriteSessionTest, AfterAReadAnUnansweredHandshakeGoesOnceMore) {
    const auto has = [](const LinkActions& a, LinkAction::Kind kind) {
        return std::any_of(a.begin(), a.end(), [kind](const LinkAction& x) { return x.kind == kind; });
    };
    // Runs once with AllowHandshakeRetry and once without it; only with it does the first
    // HandshakeReply silence schedule another HandshakePause instead of finishing.
    for (bool afterRead : {true, false}) {
        WriteSession s(1, doc);
        if (afterRead) s.AllowHandshakeRetry();
        s.Start();
        EXPECT_TRUE(has(s.OnTimer(LinkTimer::HandshakePause), LinkAction::Send));
        const LinkActions silence = s.OnTimer(LinkTimer::HandshakeReply);
        EXPECT_EQ(has(silence, LinkAction::Finished), !afterRead) << afterRead;
        if (!afterRead) continue;
        // The retry shows as a HandshakePause timer in the last action.
        EXPECT_EQ(silence.back().timer, LinkTimer::HandshakePause);
        const LinkActions again = s.OnTimer(LinkTimer::HandshakePause);
        ASSERT_TRUE(has(again, LinkAction::Send));
        const LinkActions fail = s.OnTimer(LinkTimer::HandshakeReply);
        ASSERT_TRUE(has(fail, LinkAction::Finished)) << "the second silence ends the attempt";
        EXPECT_EQ(fail.back().message, LinkMessage::ComError);
    }
}
