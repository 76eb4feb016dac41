// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchEdit.h"

#include <algorithm>
#include <cmath>

#include "BitCodec.h"
#include "ChannelCodec.h"
#include "FrequencyCodec.h"
#include "NumberText.h"
#include "ToneCodec.h"

namespace {

// The largest step or offset BatchStep accepts, and the largest distance BatchTransmitBegin allows
// between the transmit and the receive begin.
constexpr double MaxStepMHz = 99.995;

// CheckBandFrequency answers true when it refuses a frequency, so the result is negated. It takes
// the frequency by reference, so it works on a copy and mhz stays as passed.
bool InsideABand(const RadioDocument& doc, double mhz) {
    double probe = mhz;
    return !CheckBandFrequency(doc, "", probe);
}

// A step through the tone choice list that stops at its ends.
int StepTone(int item, int space, bool descending) {
    // For example, item 3 with space 5 descending gives -2, which is held at 0; ascending past the
    // last item stays on the last item.
    return std::clamp(descending ? item - space : item + space, 0, ToneListSize - 1);
}

// The running frequencies are counts of 10 Hz: a sum of MHz steps drifts.
std::int64_t Advance(std::int64_t value, double step, bool descending) {
    // The step is converted to counts and added as an integer, so many steps in a row do not pile
    // up rounding error in MHz.
    return descending ? value - CountOf(step) : value + CountOf(step);
}

// Empty text starts at the band edge that NearestBandEdge finds for false and -1; typed text is
// refused when the band check fails. Either way the value is then snapped with the automatic grid,
// and the mode that SnapFrequency may set is discarded.
std::optional<double> Begin(const RadioDocument& doc, const std::string& typed) {
    const std::string t = Trim(typed);
    double mhz = 0;
    if (t.empty())
        mhz = NearestBandEdge(doc, false, -1);
    else if (CheckBandFrequency(doc, t, mhz))
        return std::nullopt;
    int mode = GridAuto;
    SnapFrequency(mhz, mode);
    return mhz;
}

}  // namespace

// `to` is set to the last channel so that turning off allChannels still starts with the whole
// range.
BatchOptions DefaultBatchOptions(const RadioDocument& doc) {
    BatchOptions o;
    o.to = doc.ChannelCount;
    o.rxBegin = o.txBegin = NearestBandEdge(doc, false, -1);
    return o;
}

// The range is held to the image: with 128 channels, from 0 to 200 becomes 1 to 128, and from 50
// to 10 writes nothing and returns 0.
int RunBatch(RadioDocument& doc, const BatchOptions& o, const BatchRandom& random) {
    const int count = doc.ChannelCount;
    const int first = o.allChannels ? 1 : std::max(o.from, 1);
    const int last = o.allChannels ? count : std::min(o.to, count);
    if (last < first) return 0;
    auto encode = [&doc](int channel, int column, std::string text) { SetChannelColumn(doc, channel, column, text); };
    auto flag = [&encode](int channel, int column, bool checked) {
        // checkedValue is the stored number that means ticked, and the other of 0 and 1 means not
        // ticked. This serves fields of either sense, such as ScanFlag, where 0 means in the scan
        // list.
        const int tick = FindChannelField(column)->checkedValue;
        encode(channel, column, std::to_string(checked ? tick : 1 - tick));
    };

    std::int64_t rx = CountOf(o.rxBegin), tx = CountOf(o.txBegin);
    int rxTone = o.rxTone, txTone = o.txTone;
    // "None" can be drawn, the last item of the list cannot.
    auto draw = [&random] { return random(ToneListSize - 1); };

    for (int channel = first; channel <= last; ++channel) {
        // Only the receive frequency is emptied. The continue also leaves rx, tx and the tones
        // unstepped for the next channel.
        if (o.clear) {
            encode(channel, ColRxFreq, "");
            continue;
        }
        encode(channel, ColRxFreq, FormatFrequency(MHzOf(rx)));

        // In Begin mode the transmit frequency comes from its own counter; the other two modes
        // replace it from the receive frequency.
        double channelTx = MHzOf(tx);
        if (o.txMode == BatchOptions::TxMode::Default) {
            channelTx = MHzOf(rx);
        } else if (o.txMode == BatchOptions::TxMode::Excursion) {
            channelTx = MHzOf(Advance(rx, o.offset, o.offsetMinus));
            // An offset that lands outside every band is replaced by the band edge NearestBandEdge
            // finds from that frequency, with the direction taken from the sign of the offset.
            if (!InsideABand(doc, channelTx)) channelTx = NearestBandEdge(doc, !o.offsetMinus, channelTx);
        }
        encode(channel, ColTxFreq, FormatFrequency(channelTx));

        if (o.rxToneRandom) rxTone = draw();
        encode(channel, ColRxTone, ToneListItem(rxTone));
        if (!o.txToneOwn)
            txTone = rxTone;
        else if (o.txToneRandom)
            txTone = draw();
        encode(channel, ColTxTone, ToneListItem(txTone));

        encode(channel, ColWide, std::to_string(o.wide));
        encode(channel, ColPower, std::to_string(o.power));
        flag(channel, ColBusyLock, o.busyLock);
        flag(channel, ColScan, o.scan);
        encode(channel, ColVoiceMode, std::to_string(o.voiceMode));
        flag(channel, ColVox, o.vox);
        encode(channel, ColEpilogue, o.epilogue ? "1" : "0");
        // Either the channel's own number as text, for example "12", or the one common name for
        // every channel.
        encode(channel, ColName, o.useChannel ? std::to_string(channel) : o.name);

        // A step that would leave every band stops there: the following
        // channels repeat the last frequency inside.
        if (const std::int64_t next = Advance(rx, o.rxStep, o.rxDescending); InsideABand(doc, MHzOf(next))) rx = next;
        // Only Begin mode keeps a running transmit counter; Default and Excursion derive it from
        // rx on each channel.
        if (o.txMode == BatchOptions::TxMode::Begin)
            if (const std::int64_t next = Advance(tx, o.txStep, o.txDescending); InsideABand(doc, MHzOf(next)))
                tx = next;
        // Tones step after they are written, so the first channel gets the chosen tone itself;
        // random tones are drawn fresh on each channel instead.
        if (!o.rxToneRandom) rxTone = StepTone(rxTone, o.rxToneSpace, o.rxToneDescending);
        if (o.txToneOwn && !o.txToneRandom) txTone = StepTone(txTone, o.txToneSpace, o.txToneDescending);
    }
    return last - first + 1;
}

std::optional<double> BatchReceiveBegin(const RadioDocument& doc, const std::string& typed) {
    return Begin(doc, typed);
}

std::optional<double> BatchTransmitBegin(const RadioDocument& doc, const std::string& typed, double receiveBegin) {
    const std::optional<double> tx = Begin(doc, typed);
    if (!tx) return tx;
    // For example, with a receive begin of 145.0 and 446.0 typed, the 301 MHz gap exceeds the
    // limit, so 145.0 is returned. A refused entry passes through as nothing.
    return std::fabs(*tx - receiveBegin) > MaxStepMHz ? receiveBegin : *tx;
}

double BatchStep(const std::string& typed) {
    const std::string t = Trim(typed);
    if (t.empty()) return 0;
    const double mhz = ParseFloat(t);
    // Negative values and values above the limit both become 0, which means no step.
    return mhz < 0 || mhz > MaxStepMHz ? 0 : mhz;
}

std::vector<int> BatchOverwrites(const RadioDocument& doc, const BatchOptions& options, const BatchRandom& random) {
    // The batch runs on a copy, so the document itself is left unchanged while the two are
    // compared.
    RadioDocument trial = doc;
    RunBatch(trial, options, random);
    std::vector<int> changed;
    for (int n = 1; n <= doc.ChannelCount; ++n) {
        // A clear bit in the present bitmap marks a channel in use; channels not in use hold no
        // data to overwrite, so they are skipped.
        if (!IsFlagClear(doc.Image, Layout::PresentBitmap, n)) continue;
        const std::size_t at = Layout::ChannelOffset(n);
        const bool record = !std::equal(doc.Image.begin() + at, doc.Image.begin() + at + Layout::RecordSize,
                                        trial.Image.begin() + at);
        // Any channel the batch empties counts as a change, and so does any change to its scan
        // membership, even when its record bytes are the same.
        const bool flags = !IsFlagClear(trial.Image, Layout::PresentBitmap, n) ||
                           IsFlagClear(trial.Image, Layout::ScanBitmap, n) != IsFlagClear(doc.Image, Layout::ScanBitmap, n);
        if (record || flags) changed.push_back(n);
    }
    return changed;
}
