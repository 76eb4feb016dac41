// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelSort.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "ChannelCodec.h"
#include "ChannelFields.h"
#include "ChannelMoves.h"
#include "NumberText.h"
#include "ToneCodec.h"

namespace {

// A field's place in its order: a number, or a text where the field is one.
struct SortKey {
    double number = 0;
    std::string text;
    // Numeric keys leave `text` empty and text keys leave `number` 0, so one comparison orders
    // both kinds.
    bool operator<(const SortKey& o) const { return number != o.number ? number < o.number : text < o.text; }
};

int TonePlace(const std::string& tone) {
    // The lookup is built once, on first use, mapping each tone list text to its index.
    static const std::map<std::string, int> places = [] {
        std::map<std::string, int> m;
        for (int i = 0; i < ToneListSize; ++i) m.emplace(ToneListItem(i), i);
        return m;
    }();
    const auto it = places.find(tone);
    return it == places.end() ? ToneListSize : it->second;  // a tone the list lacks goes after the list
}


SortKey KeyOf(const TChannel& ch, int channel, int column) {
    const ChannelField* f = FindChannelField(column);
    // A column with no field entry, such as the number column, sorts by the channel number itself.
    if (!f) return {static_cast<double>(channel), {}};
    switch (f->kind) {
        case ChannelField::Kind::Frequency: return {column == ColTxFreq ? ch.TxFreq : ch.RxFreq, {}};
        case ChannelField::Kind::Offset: return {ch.Offset, {}};
        case ChannelField::Kind::Tone: return {static_cast<double>(TonePlace(column == ColRxTone ? ch.RxTone : ch.TxTone)), {}};
        // Names compare lowercased, so case does not affect their order; ID codes compare as
        // stored.
        case ChannelField::Kind::Text: return {0, Lower(ch.Name)};
        case ChannelField::Kind::Digits: return {0, ch.IdCode};
        case ChannelField::Kind::Duplex:
        case ChannelField::Kind::List:
        // These kinds sort by the stored member value, so list fields follow their items' index
        // order.
        case ChannelField::Kind::None: return {static_cast<double>(ch.*(f->value)), {}};
    }
    return {};
}

}  // namespace

ChannelMove SortMove(RadioDocument& doc, std::vector<int> channels, int column, bool descending) {
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    // The sorted, de-duplicated, in-range numbers are the places the records are dealt out to.
    std::erase_if(channels, [&](int n) { return n < 1 || n > doc.ChannelCount; });
    struct Entry {
        int channel;
        bool inUse;
        SortKey key;
    };
    std::vector<Entry> entries;
    entries.reserve(channels.size());
    for (int n : channels) {
        TChannel ch;
        const bool inUse = DecodeChannel(doc, n, ch);
        // Channels not in use get an empty key; they are placed after those in use regardless of
        // direction.
        entries.push_back({n, inUse, inUse ? KeyOf(ch, n, column) : SortKey{}});
    }
    std::stable_sort(entries.begin(), entries.end(), [descending](const Entry& a, const Entry& b) {
        if (a.inUse != b.inUse) return a.inUse;
        // Descending swaps the operands instead of negating the test, so equal keys still keep
        // their ascending channel order under `stable_sort`.
        return descending ? b.key < a.key : a.key < b.key;
    });
    std::vector<int> order;
    order.reserve(entries.size());
    for (const Entry& e : entries) order.push_back(e.channel);
    // order[i] is the channel whose record goes to place channels[i]. For channels 1, 2 and 3
    // named "b", empty and "a", the order is {3, 1, 2}.
    return ReorderMove(doc, channels, order);
}

bool SortChannels(RadioDocument& doc, const std::vector<int>& channels, int column, bool descending) {
    const ChannelMove move = SortMove(doc, channels, column, descending);
    // An unchanged order applies nothing, and false is returned.
    if (!move.Moves()) return false;
    ApplyMove(doc, move);
    return true;
}
