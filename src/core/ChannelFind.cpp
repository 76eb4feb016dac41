// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelFind.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ChannelCodec.h"
#include "FrequencyCodec.h"
#include "NumberText.h"
#include "ToneCodec.h"

namespace {


// b > 0 keeps a channel with no transmit frequency (held as -1) from matching. Comparing through
// CountOf rather than the doubles themselves lets typed decimals such as "145.5" meet a stored
// 145.50000.
bool SameFrequency(double a, double b) { return b > 0 && CountOf(a) == CountOf(b); }

// The tone a query names: a CTCSS frequency as a number ("88.50" is 88.5),
// a DCS code with or without its polarity ("D023" is D023N); "" for none.
std::string NamedTone(const std::string& query) {
    double hz = 0;
    const bool number = TryParseFloat(query, hz);
    const std::string tone = NormalizeTone(query);
    // Index 0 of the tone list is skipped, so only a real tone is ever returned.
    for (int i = 1; i < ToneListSize; ++i) {
        const std::string item = ToneListItem(i);
        if (item != tone) continue;
        if (number) return hz >= 30.0 && hz <= 290.0 ? item : "";  // out there the tone codec clamps
        // A text query must be at least four characters and a prefix of the list item, so "D023"
        // finds D023N while "d23" is refused even if NormalizeTone makes it D023N.
        return query.size() >= 4 && Lower(item).starts_with(Lower(query)) ? item : "";
    }
    return "";
}

}  // namespace

int MatchingColumn(const TChannel& ch, const std::string& typed) {
    const std::string query = Trim(typed);
    if (query.empty()) return 0;
    double mhz = 0;
    // A number is tried as a frequency before it is tried as a tone, so "88.5" names a frequency
    // first and a CTCSS tone only when neither frequency matches.
    if (TryParseFloat(query, mhz)) {
        if (SameFrequency(mhz, ch.RxFreq)) return ColRxFreq;
        if (SameFrequency(mhz, ch.TxFreq)) return ColTxFreq;
    }
    if (const std::string tone = NamedTone(query); !tone.empty()) {
        if (tone == ch.RxTone) return ColRxTone;
        if (tone == ch.TxTone) return ColTxTone;
    }
    // Any query not matched so far, including a number, can still match as a part of the name.
    return Lower(ch.Name).find(Lower(query)) != std::string::npos ? ColName : 0;
}

bool ChannelMatches(const TChannel& ch, const std::string& query) { return MatchingColumn(ch, query) != 0; }

int FindChannel(RadioDocument& doc, const std::string& query, int from, bool forward) {
    const int count = doc.ChannelCount;
    if (count < 1 || Trim(query).empty()) return 0;
    // The loop visits each channel exactly once and reaches `start` last. With count 10, going
    // forward from 10, step 1 gives (9 + 1) % 10 + 1 = 1. Going back from 1, step 1 gives channel
    // 10. A channel DecodeChannel rejects is passed over.
    const int start = std::clamp(from, 1, count);
    for (int step = 1; step <= count; ++step) {
        const int n = ((start - 1 + (forward ? step : count - step)) % count) + 1;
        TChannel ch;
        if (DecodeChannel(doc, n, ch) && ChannelMatches(ch, query)) return n;
    }
    return 0;
}
