#include "BatchEdit.h"

#include <algorithm>
#include <cmath>

#include "ChannelCodec.h"
#include "FrequencyCodec.h"
#include "Globals.h"
#include "NumberText.h"
#include "ToneCodec.h"

namespace {

constexpr double MaxStepMHz = 99.995;

bool InsideABand(double mhz) {
    double probe = mhz;
    return !CheckBandFrequency("", probe);
}

void Encode(int channel, int column, std::string text) { SetChannelColumn(channel, column, text); }
void EncodeFlag(int channel, int column, bool checked) { Encode(channel, column, checked ? "0" : "1"); }

// A step through the tone choice list that stops at its ends.
int StepTone(int item, int space, bool descending) {
    return std::clamp(descending ? item - space : item + space, 0, ToneListSize - 1);
}

// The running frequencies are counts of 10 Hz: a sum of MHz steps drifts.
std::int64_t Advance(std::int64_t value, double step, bool descending) {
    return descending ? value - CountOf(step) : value + CountOf(step);
}

double Begin(const std::string& typed) {
    const std::string t = Trim(typed);
    double mhz = 0;
    if (t.empty())
        mhz = NearestBandEdge(false, -1);
    else
        CheckBandFrequency(t, mhz);
    int mode = GridAuto;
    SnapFrequency(mhz, mode);
    return mhz;
}

}  // namespace

BatchOptions DefaultBatchOptions() {
    BatchOptions o;
    o.to = All().ChannelCount;
    o.rxBegin = o.txBegin = NearestBandEdge(false, -1);
    return o;
}

int RunBatch(const BatchOptions& o, const BatchRandom& random) {
    const int count = All().ChannelCount;
    const int first = o.allChannels ? 1 : std::max(o.from, 1);
    const int last = o.allChannels ? count : std::min(o.to, count);
    if (last < first) return 0;
    All().Modified = 1;

    std::int64_t rx = CountOf(o.rxBegin), tx = CountOf(o.txBegin);
    int rxTone = o.rxTone, txTone = o.txTone;
    // "None" can be drawn, the last item of the list cannot.
    auto draw = [&random] { return random(ToneListSize - 1); };

    for (int channel = first; channel <= last; ++channel) {
        if (o.clear) {
            Encode(channel, ColRxFreq, "");
            continue;
        }
        Encode(channel, ColRxFreq, FormatFrequency(MHzOf(rx)));

        double channelTx = MHzOf(tx);
        if (o.txMode == BatchOptions::TxMode::Default) {
            channelTx = MHzOf(rx);
        } else if (o.txMode == BatchOptions::TxMode::Excursion) {
            channelTx = MHzOf(Advance(rx, o.offset, o.offsetMinus));
            if (!InsideABand(channelTx)) channelTx = NearestBandEdge(!o.offsetMinus, channelTx);
        }
        Encode(channel, ColTxFreq, FormatFrequency(channelTx));

        if (o.rxToneRandom) rxTone = draw();
        Encode(channel, ColRxTone, ToneListItem(rxTone));
        if (!o.txToneOwn)
            txTone = rxTone;
        else if (o.txToneRandom)
            txTone = draw();
        Encode(channel, ColTxTone, ToneListItem(txTone));

        Encode(channel, ColWide, std::to_string(o.wide));
        Encode(channel, ColPower, std::to_string(o.power));
        EncodeFlag(channel, ColBusyLock, o.busyLock);
        EncodeFlag(channel, ColScan, o.scan);
        Encode(channel, ColVoiceMode, std::to_string(o.voiceMode));
        EncodeFlag(channel, ColVox, o.vox);
        Encode(channel, ColEpilogue, o.epilogue ? "1" : "0");
        Encode(channel, ColName, o.useChannel ? std::to_string(channel) : o.name);

        // A step that would leave every band stops there: the following
        // channels repeat the last frequency inside.
        if (const std::int64_t next = Advance(rx, o.rxStep, o.rxDescending); InsideABand(MHzOf(next))) rx = next;
        if (o.txMode == BatchOptions::TxMode::Begin)
            if (const std::int64_t next = Advance(tx, o.txStep, o.txDescending); InsideABand(MHzOf(next))) tx = next;
        if (!o.rxToneRandom) rxTone = StepTone(rxTone, o.rxToneSpace, o.rxToneDescending);
        if (o.txToneOwn && !o.txToneRandom) txTone = StepTone(txTone, o.txToneSpace, o.txToneDescending);
    }
    return last - first + 1;
}

double BatchReceiveBegin(const std::string& typed) { return Begin(typed); }

double BatchTransmitBegin(const std::string& typed, double receiveBegin) {
    const double tx = Begin(typed);
    return std::fabs(tx - receiveBegin) > MaxStepMHz ? receiveBegin : tx;
}

double BatchStep(const std::string& typed) {
    const std::string t = Trim(typed);
    if (t.empty()) return 0;
    const double mhz = ParseFloat(t);
    return mhz < 0 || mhz > MaxStepMHz ? 0 : mhz;
}
