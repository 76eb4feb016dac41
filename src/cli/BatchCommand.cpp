// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchCommand.h"

#include <cctype>
#include <random>

#include "ChannelEdits.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "core/BatchEdit.h"
#include "core/ChannelCodec.h"
#include "core/ChannelVocabulary.h"
#include "core/NumberText.h"
#include "core/TextRules.h"

namespace {

// The match ignores case, and the first match wins, so items {"Low", "High"} with value "high"
// give 1. With no match, a UsageError lists every item joined by ", ".
int ItemIndex(const std::vector<std::string>& items, const std::string& value, const char* flag) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Lower(items[i]) == Lower(value)) return static_cast<int>(i);
    std::string choices;
    for (const std::string& item : items) choices += (choices.empty() ? "" : ", ") + item;
    throw UsageError(std::string(flag) + " takes one of " + choices + ", not \"" + value + "\"");
}

// Returns the value's position in ToneChoiceTexts, ignoring case. The error message names only the
// ends of the tone list, not each tone.
int ToneItem(const std::string& value, const char* flag) {
    const auto& tones = ToneChoiceTexts();
    for (std::size_t i = 0; i < tones.size(); ++i)
        if (Lower(tones[i]) == Lower(value)) return static_cast<int>(i);
    throw UsageError(std::string(flag) + " takes a tone of the list (None, 67.0 ... 254.1, D023N ... D754I), not \"" +
                     value + "\"");
}

// A ConversionError from BatchStep becomes a UsageError that names the flag.
double Step(const std::string& text, const char* flag) {
    try {
        return BatchStep(text);
    } catch (const ConversionError&) {
        throw UsageError(std::string(flag) + " takes a frequency in MHz, not \"" + text + "\"");
    }
}

// A blank text passes, because it asks for the default. Only the number's form is checked here;
// whether it lies in a band is left to BatchReceiveBegin and BatchTransmitBegin.
void CheckFrequency(const std::string& text, const char* flag) {
    double mhz = 0;
    if (!Trim(text).empty() && !TryParseFloat(text, mhz))
        throw UsageError(std::string(flag) + " takes a frequency in MHz, not \"" + text + "\"");
}

}  // namespace

// Each option writes straight into a field of f. Where capture_default_str is used, the help shows
// the field's starting value.
void AddBatchFlags(CLI::App& c, BatchFlags& f) {
    c.add_option("--from", f.from, "first channel of the range (default: all channels)");
    c.add_option("--to", f.to, "last channel of the range");
    c.add_flag("--clear", f.clear, "delete the channels of the range instead");
    c.add_option("--rx-begin", f.rxBegin, "receive frequency of the first channel, MHz (default: the lowest band edge)");
    c.add_option("--rx-step", f.rxStep, "receive step between channels, MHz (default: 0)");
    c.add_flag("--rx-down", f.rxDown, "step the receive frequency downwards");
    c.add_option("--tx", f.tx, "transmit frequency: default (= receive), excursion or begin")->capture_default_str();
    c.add_option("--offset", f.offset, "excursion: offset, MHz (default: 0)");
    c.add_flag("--minus", f.minus, "excursion: transmit below the receive frequency (-Dup)");
    c.add_option("--tx-begin", f.txBegin, "begin: transmit frequency of the first channel (default: as --rx-begin)");
    c.add_option("--tx-step", f.txStep, "begin: transmit step, MHz (default: 0)");
    c.add_flag("--tx-down", f.txDown, "begin: step the transmit frequency downwards");
    c.add_option("--rx-tone", f.rxTone, "receive tone of the first channel")->capture_default_str();
    c.add_flag("--rx-tone-random", f.rxToneRandom, "draw each channel's receive tone at random");
    c.add_option("--rx-tone-space", f.rxToneSpace, "tone list positions between channels")->capture_default_str();
    c.add_flag("--rx-tone-down", f.rxToneDown, "step through the tone list downwards");
    c.add_option("--tx-tone", f.txTone, "transmit tones of their own, from this one (default: the receive tone)");
    c.add_flag("--tx-tone-random", f.txToneRandom, "transmit tones of their own, drawn at random");
    c.add_option("--tx-tone-space", f.txToneSpace, "transmit tone list positions between channels")->capture_default_str();
    c.add_flag("--tx-tone-down", f.txToneDown, "step the transmit tones downwards");
    c.add_option("--power", f.power, "Low or High")->capture_default_str();
    c.add_option("--bw", f.bandwidth, "Narrow or Wide")->capture_default_str();
    c.add_option("--voice", f.voice, "voice mode: None, Compander or Scrambler")->capture_default_str();
    c.add_flag("--busy", f.busy, "busy lock on (default: off)");
    c.add_flag("--scan", f.scan, "add to the scan list (default: not)");
    c.add_flag("--vox", f.vox, "VOX on (default: off)");
    c.add_flag("--no-epilogue", f.noEpilogue, "epilogue off (default: on)");
    c.add_option("--name", f.name, "channel name, at most 7 characters, upper case (default: none)");
    c.add_flag("--use-channel", f.useChannel, "the channel number as the name");
    c.add_option("--seed", f.seed, "seed of the random tones, for a repeatable run (default: random)");
}

// The options start from DefaultBatchOptions. Each flag then overrides its field after a check
// that throws UsageError, and only a fully checked set reaches RunBatch.
void RunBatchCommand(RadioDocument& doc, const BatchFlags& f) {
    BatchOptions o = DefaultBatchOptions(doc);
    // A range applies once either end is given, and the missing end defaults. With 128 channels,
    // --to 10 gives 1 to 10, while --from 20 --to 10 is refused.
    if (f.from || f.to) {
        o.allChannels = false;
        o.from = f.from.value_or(1);
        o.to = f.to.value_or(doc.ChannelCount);
        if (o.from < 1 || o.to > doc.ChannelCount || o.from > o.to)
            throw UsageError("--from and --to take channels from 1 to " + std::to_string(doc.ChannelCount) +
                             ", the first not after the last, not " + std::to_string(o.from) + " to " +
                             std::to_string(o.to));
    }
    o.clear = f.clear;
    // Both texts are checked for form first, so malformed input gets a usage message rather than
    // the band refusal below.
    for (const auto& [text, flag] : {std::pair{&f.rxBegin, "--rx-begin"}, {&f.txBegin, "--tx-begin"}})
        CheckFrequency(*text, flag);
    // Used when a begin frequency gives no value. The message joins the flag, the caution word and
    // the document's frequency refusal text.
    const auto refused = [&doc](const char* flag) {
        return RefusedEdit(std::string(flag) + ": " + Lang().Caution + ": " + FrequencyRefusal(doc));
    };
    const std::optional<double> rxBegin = BatchReceiveBegin(doc, f.rxBegin);
    if (!rxBegin) throw refused("--rx-begin");
    o.rxBegin = *rxBegin;
    o.rxStep = Step(f.rxStep, "--rx-step");
    o.rxDescending = f.rxDown;
    // The cast relies on the list's order matching TxMode: default 0, excursion 1, begin 2.
    const int mode = ItemIndex({"default", "excursion", "begin"}, f.tx, "--tx");
    o.txMode = static_cast<BatchOptions::TxMode>(mode);
    o.offset = Step(f.offset, "--offset");
    o.offsetMinus = f.minus;
    // An empty --tx-begin falls back to the --rx-begin text, as the help says.
    const std::optional<double> txBegin = BatchTransmitBegin(doc, f.txBegin.empty() ? f.rxBegin : f.txBegin, o.rxBegin);
    if (!txBegin) throw refused("--tx-begin");
    o.txBegin = *txBegin;
    o.txStep = Step(f.txStep, "--tx-step");
    o.txDescending = f.txDown;
    o.rxTone = ToneItem(f.rxTone, "--rx-tone");
    o.rxToneRandom = f.rxToneRandom;
    o.rxToneSpace = f.rxToneSpace;
    o.rxToneDescending = f.rxToneDown;
    // Either --tx-tone or --tx-tone-random turns on tones of their own. With only the random flag,
    // the starting tone index is 0.
    o.txToneOwn = !f.txTone.empty() || f.txToneRandom;
    o.txTone = f.txTone.empty() ? 0 : ToneItem(f.txTone, "--tx-tone");
    o.txToneRandom = f.txToneRandom;
    o.txToneSpace = f.txToneSpace;
    o.txToneDescending = f.txToneDown;
    // The words come from the channel columns' lists, so --power, --bw and --voice accept the same
    // words the grid offers.
    o.power = ItemIndex(ListItems(ColPower), f.power, "--power");
    o.wide = ItemIndex(ListItems(ColWide), f.bandwidth, "--bw");
    o.voiceMode = ItemIndex(OfferedItems(*FindChannelField(ColVoiceMode)), f.voice, "--voice");
    o.busyLock = f.busy;
    o.scan = f.scan;
    o.vox = f.vox;
    o.epilogue = !f.noEpilogue;
    // The name is checked as given, then upper-cased: "ab1" becomes "AB1". The 7-character limit
    // counts bytes.
    if (!TextPasses(TextRule::Name, f.name) || f.name.size() > 7)
        throw UsageError("--name takes at most 7 characters from blank to \"z\", not \"" + f.name + "\"");
    std::string upper = f.name;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    o.name = upper;
    o.useChannel = f.useChannel;
    if (f.rxToneSpace < 0 || f.txToneSpace < 0) throw UsageError("a tone space is a number of list positions, 0 or more");

    // A negative seed draws a fresh seed from random_device. A seed of 0 or more repeats the same
    // random tones on each run.
    std::mt19937 engine(f.seed >= 0 ? static_cast<std::mt19937::result_type>(f.seed) : std::random_device{}());
    // Each draw gives a number from 0 to n-1, so RunBatch must ask with n of at least 1.
    RunBatch(doc, o, [&engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); });
}
