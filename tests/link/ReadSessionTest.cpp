// SPDX-License-Identifier: GPL-3.0-or-later
#include <set>

#include "../core/ModelFixture.h"
#include "SessionHarness.h"
#include "link/Handshake.h"
#include "link/ReadSession.h"

namespace {
using Frame = std::vector<std::uint8_t>;

// Keeps only the kinds of the actions, in order, so a whole sequence can be compared at once.
std::vector<LinkAction::Kind> Kinds(const LinkActions& actions) {
    std::vector<LinkAction::Kind> k;
    for (const LinkAction& a : actions) k.push_back(a.kind);
    return k;
}

// Pointer to the first action of the given kind, or nullptr; it points into the list, so each list
// is kept in a variable while the pointer is used.
const LinkAction* Find(const LinkActions& actions, LinkAction::Kind kind) {
    for (const LinkAction& a : actions)
        if (a.kind == kind) return &a;
    return nullptr;
}

// The message shown: on its own or with the attempt's outcome.
const LinkAction* Shown(const LinkActions& actions) {
    // A Finished action counts only when its shown flag is set; a Finished without it shows
    // nothing.
    for (const LinkAction& a : actions)
        if (a.kind == LinkAction::Message || (a.kind == LinkAction::Finished && a.shown)) return &a;
    return nullptr;
}
}  // namespace

TEST(Handshake, LetterFollowsThePortNumber) {
    // SystemWorld supplies the random source used for ports above 9.
    const SessionWorld world = SystemWorld();
    // Ports 1 to 9 give 'a' plus the port minus one: 1 gives 'a', 3 gives 'c', 9 gives 'i'.
    EXPECT_EQ(BuildHandshake(1, world.random), (HandshakeFrame{'P', 'R', 'O', 'G', 'R', 'A', 'M', 'a'}));
    EXPECT_EQ(BuildHandshake(3, world.random)[7], 'c');
    EXPECT_EQ(BuildHandshake(9, world.random)[7], 'i');
    // Above 9 the letter is the random source's: the lowest it can give is 'e', the highest 'i'.
    EXPECT_EQ(BuildHandshake(12, [](int lo, int) { return lo; })[7], 'e');
    EXPECT_EQ(BuildHandshake(12, [](int, int hi) { return hi; })[7], 'i');
    std::set<std::uint8_t> seen;
    // 200 draws from the system source: each letter lands from 'e' to 'i' and all five turn up.
    for (int i = 0; i < 200; ++i) {
        const std::uint8_t letter = BuildHandshake(12, world.random)[7];
        EXPECT_GE(letter, 'e');
        EXPECT_LE(letter, 'i');
        seen.insert(letter);
    }
    EXPECT_EQ(seen.size(), 5u) << "drawn anew on each call";
    // A negative port number takes the random letter too.
    EXPECT_GE(BuildHandshake(-1, world.random)[7], 'e');
}

// Each test changes radioOptions before it builds a RadioSimulator from them.
class ReadSessionTest : public ModelTest {
protected:
    SimulatorOptions radioOptions;
};

TEST_F(ReadSessionTest, StartWakesTheRadioWithThePausesOfTheProtocol) {
    // Port 3 is given here, so the handshake below ends in 'c'.
    ReadSession s(3, doc);
    // Start returns the whole opening as one list: progress and Started, a 450 ms pause, a flush,
    // pauses of 50 and 20 ms, the wake-up frame, a drain with ms 20 and count 51, then the
    // HandshakePause timer of 200 ms.
    const LinkActions a = s.Start();
    using K = LinkAction;
    EXPECT_EQ(Kinds(a), (std::vector<LinkAction::Kind>{K::Progress, K::Started, K::Pause, K::Flush, K::Pause, K::Pause,
                                                        K::Send, K::Drain, K::StartTimer}));
    EXPECT_EQ(a[2].ms, 450);
    EXPECT_EQ(a[4].ms, 50);
    EXPECT_EQ(a[5].ms, 20);
    // The wake-up ends in 'a' though the port is 3; the port's letter 'c' comes only in the
    // handshake sent after the pause.
    EXPECT_EQ(a[6].bytes, (Frame{'P', 'R', 'O', 'G', 'R', 'A', 'M', 'a'}));
    EXPECT_EQ(a[7].ms, 20);
    EXPECT_EQ(a[7].count, 51);
    EXPECT_EQ(a[8].timer, LinkTimer::HandshakePause);
    EXPECT_EQ(a[8].ms, 200);
    // The wake-up reply is ignored: the state stays idle.
    const Frame reply{0x06};
    EXPECT_TRUE(Reply(s, reply).empty());

    // The handshake goes when HandshakePause fires, and a reply time-out of 1500 ms is armed after
    // it.
    const LinkActions h = s.OnTimer(LinkTimer::HandshakePause);
    EXPECT_EQ(Find(h, LinkAction::Send)->bytes, (Frame{'P', 'R', 'O', 'G', 'R', 'A', 'M', 'c'}));
    EXPECT_EQ(h.back().timer, LinkTimer::HandshakeReply);
    EXPECT_EQ(h.back().ms, 1500);
    EXPECT_EQ(s.state(), TransferSession::State::HandshakeSent);
}

TEST_F(ReadSessionTest, AnAcknowledgementInTheSecondPlaceIsAccepted) {
    ReadSession s(3, doc);
    s.Start();
    s.OnTimer(LinkTimer::HandshakePause);
    // 0x55 is noise before the acknowledgement; 0x06 in the second place is accepted and the
    // identification is asked for with 0x02.
    const Frame noise{0x55, 0x06};
    const LinkActions a = Reply(s, noise);
    EXPECT_EQ(s.state(), TransferSession::State::IdentificationRequested);
    EXPECT_EQ(Find(a, LinkAction::Send)->bytes, Frame{0x02});
    // The handshake's reply timer is stopped first in the list, so it cannot fire after the reply.
    EXPECT_EQ(a.front().kind, LinkAction::StopTimer);
}

TEST_F(ReadSessionTest, AFullReadReplacesTheImageOnlyAtTheEnd) {
    // 0xFE is the band byte the simulator reports.
    radioOptions.bandByte = 0xFE;
    RadioSimulator radio(radioOptions);
    // Bytes 16 to 47 are zeroed so that Byte(16) below shows the radio's own values reaching the
    // image.
    std::fill(radio.memory.begin() + 16, radio.memory.begin() + 48, 0x00);
    // 0xAA turns manual frequency on in the radio; the read forces it back to 0xFF for this model.
    radio.memory[4605] = 0xAA;
    radio.memory[4736] = 'Q';
    ReadSession s(1, doc);
    SessionHarness h{s, radio};
    h.Run(s.Start());

    // 297 requests of 16 bytes each cover addresses 0x0000 to 0x1280 = 4736.
    const auto reads = h.SentStartingWith('R');
    ASSERT_EQ(reads.size(), 297u);
    EXPECT_EQ(reads.front(), (Frame{'R', 0x00, 0x00, 0x10}));
    EXPECT_EQ(reads.back(), (Frame{'R', 0x12, 0x80, 0x10}));
    EXPECT_EQ(h.sent.back(), Frame{'E'});
    EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::ReadOk});
    EXPECT_TRUE(s.Completed());
    // Byte reads the fixture's document, whose image the session replaced only after the last
    // block.
    EXPECT_EQ(Byte(16), 0x00);
    EXPECT_EQ(Byte(4736), 'Q');
    EXPECT_EQ(Byte(4605), 0xFF) << "manual frequency is not allowed on this model";
    // 0xFE & 0x55 = 0x54: band 1 off, band 2 restricted; its erased edges give the full limits.
    EXPECT_EQ(Byte(4606), 0x04);
    EXPECT_EQ(doc.Band[1].Lo, 136.0);
    EXPECT_EQ(doc.Band[0].Lo, 0.0);
    EXPECT_EQ(doc.Modified(), 1);
    EXPECT_EQ(h.outcomes, std::vector<LinkOutcome>{LinkOutcome::Completed});
    // A completed read closes its window.
    EXPECT_TRUE(h.Closes(TransferKind::Read));
}

TEST_F(ReadSessionTest, AnUnknownModelSendsEndAndEndsTheAttempt) {
    // XX12 is an identification the session does not accept.
    radioOptions.modelCode = "XX12";
    RadioSimulator radio(radioOptions);
    ReadSession s(1, doc);
    SessionHarness h{s, radio};
    const auto before = doc.Image;
    h.Run(s.Start());
    // The refusal shows ModError once, still sends End, and leaves the session idle with the
    // dialog open.
    EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::ModError});
    EXPECT_EQ(h.sent.back(), Frame{'E'});
    EXPECT_EQ(h.outcomes, std::vector<LinkOutcome>{LinkOutcome::WrongModel});
    EXPECT_FALSE(h.Closes(TransferKind::Read)) << "the user closes the dialog";
    EXPECT_EQ(s.state(), TransferSession::State::Idle);
    EXPECT_FALSE(s.AttemptRunning());
    // A chatty radio repeating its identification, even a valid one, brings nothing more.
    EXPECT_TRUE(Reply(s, {'P', 'R', 'K', '4', '0', 0xFF, 0x05, 0x00}).empty());
    EXPECT_TRUE(doc.Image == before);
}

TEST_F(ReadSessionTest, TimeOutsShowOneMessage) {
    ReadSession s(1, doc);
    s.Start();
    s.OnTimer(LinkTimer::HandshakePause);
    // No radio answers: after the handshake's time-out the list pauses 2500 ms, then finishes with
    // the message shown.
    const LinkActions head = s.OnTimer(LinkTimer::HandshakeReply);
    ASSERT_GE(head.size(), 2u);
    EXPECT_EQ(head[0].kind, LinkAction::Pause);
    EXPECT_EQ(head[0].ms, 2500);
    EXPECT_EQ(head[1].kind, LinkAction::Finished);
    EXPECT_TRUE(head[1].shown);
    EXPECT_EQ(head[1].message, LinkMessage::ComError);
    EXPECT_EQ(StepAfter(TransferKind::Read, head[1].outcome), WindowStep::Close);
    EXPECT_EQ(CloseDelayMs(head[1].outcome), 300);
    EXPECT_TRUE(s.OnTimer(LinkTimer::Reply).empty()) << "an error was already shown";
    EXPECT_EQ(s.state(), TransferSession::State::Idle);
}

TEST_F(ReadSessionTest, OneSilentRestartAfterTheFirstLineError) {
    ReadSession s(1, doc);
    s.Start();
    s.OnTimer(LinkTimer::HandshakePause);
    // The first line error during the handshake schedules a silent restart in 500 ms instead of
    // failing.
    const LinkActions first = s.OnLineError();
    EXPECT_EQ(first.back().timer, LinkTimer::Restart);
    EXPECT_EQ(first.back().ms, 500);
    EXPECT_EQ(Shown(first), nullptr);
    EXPECT_TRUE(s.OnTimer(LinkTimer::HandshakeReply).empty()) << "a pending time-out stays silent";
    const LinkActions restart = s.OnTimer(LinkTimer::Restart);
    EXPECT_NE(Find(restart, LinkAction::Started), nullptr);
    EXPECT_EQ(Find(restart, LinkAction::Send)->bytes.back(), 'a') << "the wake-up again";
    // The restart is used up: a second line error only arms the reply time-out, whose expiry then
    // shows ComError.
    const LinkActions second = s.OnLineError();
    EXPECT_EQ(second.back().timer, LinkTimer::Reply) << "no second restart";
    const LinkActions end = s.OnTimer(LinkTimer::Reply);
    EXPECT_EQ(Shown(end)->message, LinkMessage::ComError);
}

TEST_F(ReadSessionTest, ReplyBytesBeyondTheBufferAreDropped) {
    ReadSession s(1, doc);
    s.Start();
    s.OnTimer(LinkTimer::HandshakePause);
    const Frame flood(60, 0x06);
    // 60 bytes: the count stops at 49, which is too many for a reply.
    EXPECT_TRUE(Reply(s, flood).empty());
    // The flood is dropped as a whole, so the session still waits for the handshake's reply.
    EXPECT_EQ(s.state(), TransferSession::State::HandshakeSent);
}

TEST_F(ReadSessionTest, APortErrorWhileStartingIsShownOnce) {
    ReadSession s(1, doc);
    s.Start();
    // A port error while starting gives one action; a second one gives none until Start begins a
    // new attempt.
    EXPECT_EQ(s.OnPortError().size(), 1u);
    EXPECT_TRUE(s.OnPortError().empty());
    s.Start();
    EXPECT_EQ(s.OnPortError().size(), 1u) << "a new attempt may show it again";
}

// A block reply is taken by its header: what the radio's memory holds arrives
// in the image unshifted, or the read fails and the image stays.
TEST_F(ReadSessionTest, BlockRepliesAreFoundByTheirHeader) {
    // Each case sets a fault on the simulator options and says whether the read completes and how
    // often block 7, address 7 * 16 = 0x70, is asked for.
    struct Case {
        const char* name;
        void (*fault)(SimulatorOptions&);
        bool completes;
        std::size_t requestsOfBlock7;
    } cases[] = {
        {"stray byte before a reply", [](SimulatorOptions& o) { o.strayBeforeReplyAtBlock = 7; }, true, 1},
        {"a radio that does not echo", [](SimulatorOptions& o) { o.noEcho = true; }, true, 1},
        {"the reply of another block", [](SimulatorOptions& o) { o.wrongBlockAtBlock = 7; }, false, 2},
        // Bytes beyond one reply: where the block starts cannot be told, so it is asked for again.
        {"a stray copy of the reply's header before it", [](SimulatorOptions& o) { o.strayHeaderAtBlock = 7; }, true, 2},
        {"a reply one byte long", [](SimulatorOptions& o) { o.longReplyAtBlock = 7; }, false, 2},
        {"a header that never changes", [](SimulatorOptions& o) { o.fixedHeader = true; }, true, 1},
        // One glitch in the first reply does not make the read take later replies by length.
        {"a glitch at block 0, then a stray byte",
         [](SimulatorOptions& o) {
             // Block 0's header is corrupted; later replies must still be found by their header,
             // not taken by length.
             o.corruptHeaderAtBlock = 0;
             o.strayBeforeReplyAtBlock = 7;
         },
         true, 1},
        {"a glitch at block 0, then another block's reply",
         [](SimulatorOptions& o) {
             o.corruptHeaderAtBlock = 0;
             o.wrongBlockAtBlock = 7;
         },
         false, 2},
    };
    for (const Case& c : cases) {
        // SetUp is called by hand so that each case starts from a fresh document, as all cases run
        // in one test.
        SetUp();
        SimulatorOptions options;
        c.fault(options);
        RadioSimulator radio(options);
        // i * 7, cut to a byte, fills memory with a pattern in which a shift of one byte changes
        // what lands in the image.
        for (std::size_t i = 0; i < radio.memory.size(); ++i) radio.memory[i] = static_cast<std::uint8_t>(i * 7);
        const auto before = doc.Image;
        ReadSession s(1, doc);
        SessionHarness h{s, radio};
        h.Run(s.Start());
        std::size_t asked = 0;
        // Counts the requests for block 7: 1 means its first reply was taken, 2 that it was asked
        // for again.
        for (const Frame& f : h.SentStartingWith('R')) asked += f == Frame{'R', 0x00, 0x70, 0x10};
        EXPECT_EQ(asked, c.requestsOfBlock7) << c.name;
        if (c.completes) {
            EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::ReadOk}) << c.name;
            // The first 4496 bytes, 281 blocks of 16, must equal the radio's memory byte for byte.
            EXPECT_TRUE(std::equal(radio.memory.begin(), radio.memory.begin() + 4496, doc.Image.begin()))
                << c.name;
        } else {
            // A failing case ends with one ComError, leaves the image as it was and closes the
            // read window.
            EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::ComError}) << c.name;
            EXPECT_TRUE(doc.Image == before) << c.name;
            EXPECT_TRUE(h.Closes(TransferKind::Read)) << c.name;
        }
    }
}

// The rest of a reply that came in two pieces arrives while the block's
// acknowledgement waits to go: the block taken may be shifted, and is asked for again.
TEST_F(ReadSessionTest, BytesBeforeTheAcknowledgementLeftMakeTheBlockDoubtful) {
    ReadSession s(1, doc);
    s.Start();
    s.OnTimer(LinkTimer::HandshakePause);
    Reply(s, {0x06});
    // An accepted identification puts the session into Transfer.
    Reply(s, {'P', 'R', 'K', '4', '0', 0xFF, 0x05, 0x00});
    ASSERT_EQ(s.state(), TransferSession::State::Transfer);
    const auto request = [](const LinkActions& a) {
        const auto send = std::find_if(a.begin(), a.end(), [](const LinkAction& x) { return x.kind == LinkAction::Send; });
        return send == a.end() ? Frame{} : send->bytes;
    };
    // The acknowledgement after the identification brings the request for block 0: address 0x0000,
    // 16 bytes.
    ASSERT_EQ(request(Reply(s, {0x06})), (Frame{'R', 0x00, 0x00, 0x10}));
    // A stray header, then the reply's header and its first twelve bytes.
    Frame first = {'W', 0x00, 0x00, 0x10, 'W', 0x00, 0x00, 0x10};
    // Twenty bytes: a stray header of four, the real header of four and twelve data bytes 0x11; a
    // reply is 4 + 16 bytes, so this is taken as whole and acknowledged.
    first.resize(20, 0x11);
    ASSERT_EQ(request(Reply(s, first)), Frame{0x06});
    // The last four data bytes arrive before the acknowledgement has left, so the block taken at
    // twenty bytes may be shifted by four.
    const Frame rest(4, 0x11);
    EXPECT_TRUE(s.OnBytes(rest.data(), rest.size()).empty()) << "the acknowledgement has not left";
    // The radio's 0x06 then brings a new request for block 0, not block 1.
    EXPECT_EQ(request(Reply(s, {0x06})), (Frame{'R', 0x00, 0x00, 0x10})) << "block 0 again";
    // Asked again, it comes whole: the read goes on.
    Frame whole = {'W', 0x00, 0x00, 0x10};
    whole.resize(20, 0x22);
    ASSERT_EQ(request(Reply(s, whole)), Frame{0x06});
    // Block 0 taken, the next request is block 1 at 0x0010.
    EXPECT_EQ(request(Reply(s, {0x06})), (Frame{'R', 0x00, 0x10, 0x10}));
}

// A cable that returns every byte sent: each frame comes back first and is skipped.
TEST_F(ReadSessionTest, ACableThatEchoesIsHeardThrough) {
    // With echo on, the requests and the image must come out as they do without it.
    radioOptions.echo = true;
    RadioSimulator radio(radioOptions);
    for (std::size_t i = 0; i < radio.memory.size(); ++i) radio.memory[i] = static_cast<std::uint8_t>(i * 7);
    ReadSession s(1, doc);
    SessionHarness h{s, radio};
    h.Run(s.Start());
    EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::ReadOk});
    EXPECT_EQ(h.SentStartingWith('R').size(), 297u);
    EXPECT_TRUE(std::equal(radio.memory.begin(), radio.memory.begin() + 4496, doc.Image.begin()));
}

// A stand-in radio on a pseudo-terminal answers before a frame could have
// reached it over a real line: the handshake shows it, and from then on
// replies are taken as they come.
TEST_F(ReadSessionTest, ALineFasterThanItsSpeedIsHeard) {
    RadioSimulator radio(radioOptions);
    for (std::size_t i = 0; i < radio.memory.size(); ++i) radio.memory[i] = static_cast<std::uint8_t>(i * 7);
    ReadSession s(1, doc);
    SessionHarness h{s, radio};
    // With frameLeaves off, the harness lets replies arrive before the sent frame could have left.
    h.frameLeaves = false;
    h.Run(s.Start());
    EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::ReadOk});
    EXPECT_TRUE(std::equal(radio.memory.begin(), radio.memory.begin() + 4496, doc.Image.begin()));
    // Early bytes are learnt from the handshake only: anywhere else they are strays.
    ReadSession other(1, doc);
    other.Start();
    other.OnTimer(LinkTimer::HandshakePause);
    Reply(other, {0x06});
    const std::uint8_t id[] = {'P', 'R', 'K', '4', '0', 0xFF, 0x05, 0x00};
    EXPECT_TRUE(other.OnBytes(id, sizeof id).empty()) << "the identification request has not left yet";
    EXPECT_EQ(other.state(), TransferSession::State::IdentificationRequested);
}

// The handshake answered twice: the second acknowledgement comes before the
// identification and is not taken for part of it.
TEST_F(ReadSessionTest, AHandshakeAnsweredTwiceIsNoOtherModel) {
    ReadSession s(1, doc);
    s.Start();
    s.OnTimer(LinkTimer::HandshakePause);
    Reply(s, {0x06});
    ASSERT_EQ(s.state(), TransferSession::State::IdentificationRequested);
    // The leading 0x06 is the handshake's second acknowledgement; without it only seven
    // identification bytes have come, so nothing happens yet.
    EXPECT_TRUE(Reply(s, {0x06, 'P', 'R', 'K', '4', '0', 0xFF, 0x05}).empty()) << "the identification is not all there yet";
    // The last identification byte completes it: no message, and the session goes on to Transfer.
    const LinkActions a = Reply(s, {0x00});
    EXPECT_EQ(Shown(a), nullptr);
    EXPECT_EQ(s.state(), TransferSession::State::Transfer);
    // A radio of another model is still one.
    ReadSession other(1, doc);
    other.Start();
    other.OnTimer(LinkTimer::HandshakePause);
    Reply(other, {0x06});
    // The same doubled acknowledgement with a model code the session does not accept: ModError is
    // shown.
    const LinkActions refused = Reply(other, {0x06, 'P', 'Z', 'Z', '9', '9', 0xFF, 0x05, 0x00});
    ASSERT_NE(Shown(refused), nullptr);
    EXPECT_EQ(Shown(refused)->message, LinkMessage::ModError);
}

TEST_F(ReadSessionTest, ASilentBlockIsAskedForOnceMore) {
    RadioSimulator radio(radioOptions);
    ReadSession s(1, doc);
    SessionHarness h{s, radio};
    // The options change after the first simulator is built; the second one, built from them,
    // falls silent at block 3.
    radioOptions.silentAtBlock = 3;
    RadioSimulator silent(radioOptions);
    SessionHarness quiet{s, silent};
    quiet.Run(s.Start());
    // Requests for blocks 0 to 3 have gone, and block 3 waits for its reply.
    ASSERT_EQ(quiet.SentStartingWith('R').size(), 4u);
    // The first time-out asks for block 3 once more, with no message.
    quiet.Run(s.OnTimer(LinkTimer::Reply));
    EXPECT_EQ(quiet.SentStartingWith('R').size(), 5u) << "block 3 asked for again";
    EXPECT_TRUE(quiet.messages.empty());
    // The second time-out gives up with ComError.
    quiet.Run(s.OnTimer(LinkTimer::Reply));
    EXPECT_EQ(quiet.messages, std::vector<LinkMessage>{LinkMessage::ComError});
    EXPECT_TRUE(s.OnTimer(LinkTimer::Reply).empty()) << "one message per attempt";
    // A later line error brings nothing either.
    EXPECT_TRUE(s.OnLineError().empty());
}

TEST_F(ReadSessionTest, AnInterruptStopsTheReadWithoutTouchingTheImage) {
    // Silent at block 10: its reply never comes, so the interrupt has to wait for the time-out.
    radioOptions.silentAtBlock = 10;
    RadioSimulator radio(radioOptions);
    const auto before = doc.Image;
    ReadSession s(1, doc);
    SessionHarness h{s, radio};
    h.Run(s.Start());
    EXPECT_TRUE(s.Interrupt().empty()) << "block 10's reply is awaited";
    // The time-out after the interrupt ends the read with ReadStopped and End instead of asking
    // again.
    h.Run(s.OnTimer(LinkTimer::Reply));
    EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::ReadStopped}) << "not asked again, no ComError";
    EXPECT_EQ(h.sent.back(), Frame{'E'});
    // 11 requests: blocks 0 to 10.
    EXPECT_EQ(h.SentStartingWith('R').size(), 11u);
    EXPECT_TRUE(doc.Image == before);
    EXPECT_FALSE(s.Completed());

    // A line that breaks meanwhile: no restart, no End, the same message.
    ReadSession line(1, doc);
    line.Start();
    line.OnTimer(LinkTimer::HandshakePause);
    // Interrupted while the handshake's reply is awaited, then the line breaks.
    line.Interrupt();
    const LinkActions lost = line.OnLineError();
    ASSERT_FALSE(lost.empty());
    // The list starts with Abandon, shows ReadStopped and sends nothing.
    EXPECT_EQ(lost.front().kind, LinkAction::Abandon);
    EXPECT_EQ(Shown(lost)->message, LinkMessage::ReadStopped);
    EXPECT_EQ(Find(lost, LinkAction::Send), nullptr);
    EXPECT_FALSE(line.AttemptRunning());
}

TEST_F(ReadSessionTest, VerifyingComparesInsteadOfCommitting) {
    RadioSimulator radio(radioOptions);
    // The bytes written, 295 blocks of 16 = 4720, are passed in, so the session compares instead
    // of replacing the image.
    std::vector<std::uint8_t> written(radio.memory.begin(), radio.memory.begin() + 295 * 16);
    written[5 * 16 + 3] ^= 0xFF;  // the radio holds something else in block 5
    const auto before = doc.Image;
    ReadSession s(1, doc, written);
    SessionHarness h{s, radio};
    h.Run(s.Start());
    // A verification reads only as many blocks as were written: 295, not 297.
    EXPECT_EQ(h.SentStartingWith('R').size(), 295u);
    EXPECT_EQ(h.messages, std::vector<LinkMessage>{LinkMessage::VerifyFailed});
    // Only block 5 differs, the one whose byte 5 * 16 + 3 = 83 was flipped.
    EXPECT_EQ(s.DifferingBlocks(), std::vector<int>{5});
    EXPECT_TRUE(doc.Image == before) << "a verification never replaces the image";
}
