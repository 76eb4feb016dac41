// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelEditing.h"

#include <algorithm>
#include <vector>

#include "BitCodec.h"
#include "ChannelFields.h"
#include "ChannelCodec.h"
#include "FrequencyCodec.h"
#include "NumberText.h"
#include "ToneCodec.h"

// `CheckBandFrequency` parses the text into `mhz` and returns true to refuse it. A refusal writes
// nothing.
std::optional<std::string> CheckedFrequencyText(const RadioDocument& doc, const std::string& text) {
    double mhz = 0;
    if (CheckBandFrequency(doc, text, mhz)) return std::nullopt;
    return FormatFrequency(mhz);
}

// A band with either limit at 0 counts as disabled and is left out. The rest are sorted by lower
// edge and joined with ", " and an en dash.
std::string BandList(const RadioDocument& doc) {
    std::vector<TBand> bands;
    for (const TBand& band : doc.Band)
        if (band.Lo != 0 && band.Hi != 0) bands.push_back(band);
    std::sort(bands.begin(), bands.end(), [](const TBand& a, const TBand& b) { return a.Lo < b.Lo; });
    std::string list;
    for (const TBand& band : bands)
        list += (list.empty() ? "" : ", ") + FormatFrequency(band.Lo) + "\u2013" + FormatFrequency(band.Hi);
    return list;
}

namespace {
// What the channel shows in `column` now: the text a refused entry leaves.
std::string ShownFrequency(RadioDocument& doc, int channel, int column) {
    TChannel ch;
    if (!DecodeChannel(doc, channel, ch)) return "";
    return ChannelFieldText(*FindChannelField(column), ch);
}
}  // namespace

// Empty text goes to `SetReceive`, which erases a memory channel. Presence is read before writing
// because writing the receive frequency sets the present bit. Only a channel that did not exist
// gets `InitChannel`'s transmit frequency and defaults.
std::string CommitReceive(RadioDocument& doc, int channel, const std::string& typed, bool& refused) {
    refused = false;
    std::string text = Trim(typed);
    if (text.empty()) {
        SetChannelColumn(doc, channel, ColRxFreq, text);
        return "";
    }
    std::optional<std::string> checked = CheckedFrequencyText(doc, text);
    if (!checked) {
        refused = true;
        return ShownFrequency(doc, channel, ColRxFreq);
    }
    const bool existed = IsFlagClear(doc.Image, Layout::PresentBitmap, channel);
    SetChannelColumn(doc, channel, ColRxFreq, *checked);
    if (!existed) InitChannel(doc, channel, *checked);
    return *checked;
}

// Empty text is passed through, and `SetTransmit` then stores the transmit-off bytes.
std::string CommitTransmit(RadioDocument& doc, int channel, const std::string& typed, bool& refused) {
    refused = false;
    std::string text = Trim(typed);
    if (!text.empty()) {
        const std::optional<std::string> checked = CheckedFrequencyText(doc, text);
        if (!checked) {
            refused = true;
            return ShownFrequency(doc, channel, ColTxFreq);
        }
        text = *checked;
    }
    SetChannelColumn(doc, channel, ColTxFreq, text);
    return text;
}

// Only trailing blanks go, and leading ones stay. An all-blank entry becomes "" because npos + 1
// wraps to 0.
std::string CommitText(RadioDocument& doc, int channel, int column, const std::string& typed) {
    std::string text = typed.substr(0, typed.find_last_not_of(' ') + 1);
    SetChannelColumn(doc, channel, column, text);
    return text;
}

// Both "" and `noneText` store an empty tone. The shown text is `NormalizeTone`'s result, or
// `noneText`.
std::string CommitTone(RadioDocument& doc, int channel, int column, const std::string& typed,
                       const std::string& noneText) {
    const std::string t = Trim(typed);
    const bool none = t.empty() || t == noneText;
    std::string stored = none ? std::string() : NormalizeTone(t);
    const std::string shown = none ? noneText : stored;
    SetChannelColumn(doc, channel, column, stored);
    return shown;
}

// An unreadable stored tone reads as "". Leaving its field empty or at `noneText` therefore writes
// nothing, and its bytes survive.
void StoreToneIfChanged(RadioDocument& doc, int index, int column, const std::string& typed,
                        const std::string& noneText) {
    const std::string t = Trim(typed);
    std::string text = t == noneText ? std::string() : t;
    if (text == StoredToneText(doc.Image, index, column)) return;
    SetChannelColumn(doc, index, column, text);
}

void StoreTextIfChanged(RadioDocument& doc, int index, int column, const std::string& typed) {
    const std::string text = typed.substr(0, typed.find_last_not_of(' ') + 1);
    if (text == StoredText(doc.Image, index, column)) return;
    CommitText(doc, index, column, text);
}

// The index travels as decimal text, which `SetListField` parses again. For Scan, "0" means Add.
void CommitListValue(RadioDocument& doc, int channel, int column, int index) {
    std::string text = std::to_string(index);
    SetChannelColumn(doc, channel, column, text);
}

ChannelCommit CommitChannelColumn(RadioDocument& doc, int channel, int column, const std::string& text,
                                  const std::string& noneText) {
    const ChannelField* f = FindChannelField(column);
    ChannelCommit done;
    switch (f ? f->kind : ChannelField::Kind::None) {
        case ChannelField::Kind::Frequency:
            done.shown = column == ColRxFreq ? CommitReceive(doc, channel, text, done.refused)
                                             : CommitTransmit(doc, channel, text, done.refused);
            break;
        case ChannelField::Kind::Tone: done.shown = CommitTone(doc, channel, column, text, noneText); break;
        case ChannelField::Kind::Text:
        case ChannelField::Kind::Digits: done.shown = CommitText(doc, channel, column, text); break;
        case ChannelField::Kind::List: {
            std::int64_t item = -1;
            // The range check uses all of `items`, not just the offered ones. Offset and Duplex
            // columns fall to `default` and are refused.
            if (!TryParseInt64(Trim(text), item) || item < 0 || item >= static_cast<std::int64_t>(f->items.size())) {
                done.refused = true;
                break;
            }
            CommitListValue(doc, channel, column, static_cast<int>(item));
            done.shown = f->items[static_cast<std::size_t>(item)];
            break;
        }
        default: done.refused = true; break;
    }
    return done;
}
