// SPDX-License-Identifier: GPL-3.0-or-later
#include <random>

#include "ModelFixture.h"
#include "core/BatchEdit.h"
#include "core/ToneCodec.h"

namespace {
// Tests batch editing of the fixture's channel records. Each test builds options from
// DefaultBatchOptions, applies them with RunBatch, and reads channels back through Decoded, which
// decodes one channel of ModelTest::TestDoc() and names that channel if decoding fails. RunBatch
// returns how many channels it wrote: 128 for all channels, 10 for channels 1 to 10, and 0 for a
// range that ends before it begins. The random source is a function of an upper bound, and
// NoRandom fails any test that draws. Tests reuse one document, so each rerun of RunBatch
// overwrites the channels it covers.
TChannel Decoded(int channel) {
    TChannel ch;
    EXPECT_TRUE(DecodeChannel(ModelTest::TestDoc(), channel, ch)) << channel;
    return ch;
}
BatchRandom NoRandom() {
    // Throws on any call, so a batch that draws a random tone when none was asked for fails the
    // test.
    return [](int) -> int { throw std::logic_error("no draw expected"); };
}
}  // namespace

TEST_F(ModelTest, BatchDefaultsOverAllChannels) {
    InitChannel(doc, 3, "435.0");
    // Clears channel 3's flag byte, so the flags checked below must come from the batch and not
    // from the record.
    Byte(ChannelByteOffset(3, 12)) = 0x00;  // epilogue off, busy lock on, ...
    EXPECT_EQ(RunBatch(doc, DefaultBatchOptions(doc), NoRandom()), 128);
    for (int n : {1, 3, 128}) {
        const TChannel ch = Decoded(n);
        EXPECT_EQ(ch.RxFreq, 144.0) << "the lowest enabled band edge";
        EXPECT_EQ(ch.TxFreq, 144.0);
        EXPECT_EQ(ch.RxTone, "");
        EXPECT_EQ(ch.TxTone, "");
        EXPECT_EQ(ch.Power, 1);
        EXPECT_EQ(ch.Wide, 1);
        EXPECT_EQ(ch.VoiceMode, 0);
        EXPECT_EQ(ch.BusyLock, 1);
        EXPECT_EQ(ch.ScanFlag, 1);
        EXPECT_EQ(ch.Vox, 1);
        EXPECT_EQ(ch.Epilogue, 1) << "the Epilogue box, checked by default, is applied";
        EXPECT_EQ(ch.Name, "");
    }
    EXPECT_EQ(Decoded(1).IdCode, "000") << "an empty channel keeps an erased record's ID code";
    EXPECT_TRUE(Changed());
}

TEST_F(ModelTest, BatchRangeAndClear) {
    for (int n = 1; n <= 12; ++n) InitChannel(doc, n, "435.0");
    // History starts here, so Changed() sees only the batches below.
    doc.StartHistory(true);
    BatchOptions o = DefaultBatchOptions(doc);
    o.allChannels = false;
    o.from = 5;
    o.to = 3;
    const auto before = doc.Image;
    EXPECT_EQ(RunBatch(doc, o, NoRandom()), 0);
    EXPECT_TRUE(doc.Image == before) << "a range that ends before it begins writes nothing";
    EXPECT_FALSE(Changed());

    o.from = 1;
    o.to = 10;
    o.clear = true;
    // With clear set, channels 1 to 10 lose their clear flag in set 0, while channels 11 and 12,
    // outside the range, keep 435.0.
    EXPECT_EQ(RunBatch(doc, o, NoRandom()), 10);
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(IsFlagClear(doc.Image, 0, n)) << n;
    EXPECT_EQ(Decoded(11).RxFreq, 435.0);
    EXPECT_EQ(Decoded(12).RxFreq, 435.0);
}

TEST_F(ModelTest, BatchFrequenciesStopAtTheBandEdge) {
    BatchOptions o = DefaultBatchOptions(doc);
    o.allChannels = false;
    o.from = 1;
    o.to = 5;
    o.rxBegin = 145.0;
    o.rxStep = 0.5;
    o.txMode = BatchOptions::TxMode::Begin;
    o.txBegin = 435.0;
    o.txStep = 2.5;
    o.txDescending = true;
    RunBatch(doc, o, NoRandom());
    // Receive rises 0.5 MHz per channel: 145.0, 145.5, 146.0, and the next value, 146.5, would
    // leave the 144 to 146 band, so it stays at 146.0. Transmit falls 2.5 MHz from 435.0 and stays
    // at 430.0.
    const double rx[] = {145.0, 145.5, 146.0, 146.0, 146.0};
    const double tx[] = {435.0, 432.5, 430.0, 430.0, 430.0};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(Decoded(n).RxFreq, rx[n - 1]) << n;
        EXPECT_EQ(Decoded(n).TxFreq, tx[n - 1]) << n;
    }

    // Near the top of a band an excursion gives the band edge.
    o.rxBegin = 438.0;
    o.rxStep = 1.0;
    o.txMode = BatchOptions::TxMode::Excursion;
    o.offset = 5;
    // 438.0 + 5 gives 443, beyond the 440 edge, so the result is 440.0.
    RunBatch(doc, o, NoRandom());
    EXPECT_EQ(Decoded(1).TxFreq, 440.0);
    o.offsetMinus = true;
    o.rxBegin = 145.0;
    // 145.0 - 5 gives 140, below the band, so the result is 144.0.
    RunBatch(doc, o, NoRandom());
    EXPECT_EQ(Decoded(1).TxFreq, 144.0) << "the nearest lower edge";
    o.offset = 0.6;
    RunBatch(doc, o, NoRandom());
    EXPECT_EQ(Decoded(1).TxFreq, 144.4);
}

TEST_F(ModelTest, BatchTonesStepThroughTheListAndStopAtItsEnds) {
    BatchOptions o = DefaultBatchOptions(doc);
    o.allChannels = false;
    o.from = 1;
    o.to = 4;
    o.rxTone = ToneListSize - 1;  // D754I, the last item
    o.rxToneSpace = 3;
    // Starting at the last item with a step of 3 gives an index past the end, so every channel
    // stays on the last item.
    RunBatch(doc, o, NoRandom());
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Decoded(n).RxTone, "D754I") << n;
        EXPECT_EQ(Decoded(n).TxTone, "D754I") << "the transmit tone follows by default";
    }
    o.rxTone = 1;  // 67.0
    o.rxToneSpace = 2;
    o.rxToneDescending = true;
    o.txToneOwn = true;
    o.txTone = 9;  // 88.5
    o.txToneSpace = 1;
    // For channel 2, receive index 1 minus 2 gives -1, which stops at index 0 and decodes as no
    // tone. Transmit index 9 plus 1 gives 91.5.
    RunBatch(doc, o, NoRandom());
    EXPECT_EQ(Decoded(1).RxTone, "67.0");
    EXPECT_EQ(Decoded(2).RxTone, "");
    EXPECT_EQ(Decoded(1).TxTone, "88.5");
    EXPECT_EQ(Decoded(2).TxTone, "91.5");
}

TEST_F(ModelTest, BatchRandomTonesComeFromTheInjectedSource) {
    BatchOptions o = DefaultBatchOptions(doc);
    o.rxToneRandom = true;
    o.txToneOwn = true;
    o.txToneRandom = true;
    std::vector<int> bounds;
    int next = 0;
    // The counter gives draws 0, 1, 2 and so on, two per channel: channel 1 gets receive 0 and
    // transmit 1, and channel 2 gets receive 2. That makes 256 draws for 128 channels.
    RunBatch(doc, o, [&](int n) {
        bounds.push_back(n);
        return next++ % n;
    });
    EXPECT_EQ(bounds.size(), 256u);
    EXPECT_EQ(bounds.front(), ToneListSize - 1) << "the last item of the list is never drawn";
    EXPECT_EQ(Decoded(1).RxTone, "");      // draw 0: none
    EXPECT_EQ(Decoded(1).TxTone, "67.0");  // draw 1
    EXPECT_EQ(Decoded(2).RxTone, "69.3");
}

TEST_F(ModelTest, BatchNames) {
    BatchOptions o = DefaultBatchOptions(doc);
    o.name = "REPEATER";
    RunBatch(doc, o, NoRandom());
    // The name is cut to its first seven characters.
    EXPECT_EQ(Decoded(5).Name, "REPEATE");
    o.useChannel = true;
    RunBatch(doc, o, NoRandom());
    // With useChannel set, each name is the channel's own number.
    EXPECT_EQ(Decoded(12).Name, "12");
    EXPECT_EQ(Decoded(128).Name, "128");
}

TEST_F(ModelTest, BatchBeginValuesAsTyped) {
    // An empty field gives the lowest enabled band edge.
    EXPECT_EQ(BatchReceiveBegin(doc, ""), 144.0);
    EXPECT_EQ(BatchReceiveBegin(doc, "150"), std::nullopt) << "outside every band: refused";
    EXPECT_EQ(BatchReceiveBegin(doc, "abc"), std::nullopt);
    EXPECT_EQ(BatchTransmitBegin(doc, "146.94", 145.0), std::nullopt);
    EXPECT_EQ(BatchReceiveBegin(doc, "145.0062"), 145.006) << "aligned to the nearer grid, 0.5 kHz here";
    EXPECT_EQ(BatchTransmitBegin(doc, "146", 145.0), 146.0);
    EXPECT_EQ(BatchTransmitBegin(doc, "435", 145.0), 145.0) << "more than 99.995 MHz away";
    EXPECT_EQ(BatchStep(""), 0);
    EXPECT_EQ(BatchStep("12.5"), 12.5);
    // A step of 120 is rejected and gives 0, the same as an empty field.
    EXPECT_EQ(BatchStep("120"), 0);
}

// Many small steps land exactly on the band edge: the running frequency is a
// count of 10 Hz, not a sum of MHz values that drifts short of the edge.
TEST_F(ModelTest, BatchStepsDoNotDrift) {
    struct Case {
        double begin, step;
        bool descending;
        int edgeChannel;  // the first channel at the band's edge
        const char* edge;
    };
    for (const Case c : {Case{144.0, 0.025, false, 81, "146.00000"}, Case{430.0, 0.1, false, 101, "440.00000"},
                         Case{146.0, 0.025, true, 81, "144.00000"}}) {
        BatchOptions o = DefaultBatchOptions(doc);
        o.rxBegin = c.begin;
        o.rxStep = c.step;
        o.rxDescending = c.descending;
        RunBatch(doc, o, NoRandom());
        // Channel 80 is 79 steps from channel 1, for example 144.0 + 79 × 0.025 = 145.975. The
        // step after that reaches the edge exactly.
        const double before = c.begin + (c.descending ? -1 : 1) * (c.edgeChannel - 2) * c.step;
        EXPECT_EQ(FormatFrequency(Decoded(c.edgeChannel - 1).RxFreq), FormatFrequency(before)) << c.begin;
        for (int n : {c.edgeChannel, c.edgeChannel + 1, 128})
            EXPECT_EQ(FormatFrequency(Decoded(n).RxFreq), c.edge) << c.begin << " channel " << n;
    }
}

TEST_F(ModelTest, BatchOverwritesNamesTheChannelsHoldingDataItChanges) {
    for (int n : {2, 3, 7}) InitChannel(doc, n, "435.0");
    BatchOptions o = DefaultBatchOptions(doc);
    o.allChannels = false;
    o.from = 1;
    o.to = 5;
    const auto before = doc.Image;
    // Channels 2 and 3 hold data inside 1 to 5; channel 7 is outside the range and channels 1, 4
    // and 5 are empty, so none of them is listed.
    EXPECT_EQ(BatchOverwrites(doc, o, [](int) { return 0; }), (std::vector<int>{2, 3}));
    EXPECT_TRUE(doc.Image == before) << "run on a copy";
}
