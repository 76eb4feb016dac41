// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelMoves.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "BitCodec.h"
#include "ChannelCodec.h"
#include "ChannelEditing.h"
#include "SettingsTable.h"

namespace {

// A record with its in-use and scan marks.
struct RecordCopy {
    std::array<std::uint8_t, Layout::RecordSize> bytes;
    // Both marks are true when the bitmap bit is clear, as `IsFlagClear` reads them, so a set bit
    // in `PresentBitmap` means the channel is not in use.
    bool present, scan;
};
// Copies channel n's `RecordSize` bytes and its two marks out of the image, so that records moved
// in a cycle (a swap) can all be read before any place is overwritten.
RecordCopy Take(const MemoryImage& im, int n) {
    RecordCopy r{};
    std::copy_n(im.begin() + static_cast<std::ptrdiff_t>(ChannelByteOffset(n, 0)), Layout::RecordSize, r.bytes.begin());
    r.present = IsFlagClear(im, Layout::PresentBitmap, n);
    r.scan = IsFlagClear(im, Layout::ScanBitmap, n);
    return r;
}
void Put(MemoryImage& im, int n, const RecordCopy& r) {
    std::copy(r.bytes.begin(), r.bytes.end(), im.begin() + static_cast<std::ptrdiff_t>(ChannelByteOffset(n, 0)));
    SetFlagBit(im, Layout::PresentBitmap, n, r.present);
    SetFlagBit(im, Layout::ScanBitmap, n, r.scan);
}
// Empties channel n through `CommitReceive` with an empty text; whether that replaced anything is
// not used here.
void Erase(RadioDocument& doc, int n) {
    bool replaced = false;
    CommitReceive(doc, n, "", replaced);
}

// In use means the channel's bit in the present bitmap is clear.
bool InUse(const RadioDocument& doc, int n) { return IsFlagClear(doc.Image, Layout::PresentBitmap, n); }

// Every channel where it is.
ChannelMove Staying(const RadioDocument& doc) {
    // Builds the identity map, to[i] = i + 1; for example, a count of 3 gives {1, 2, 3}. A
    // negative `ChannelCount` gives an empty map.
    ChannelMove move;
    move.to.resize(static_cast<std::size_t>(std::max(doc.ChannelCount, 0)));
    for (std::size_t i = 0; i < move.to.size(); ++i) move.to[i] = static_cast<int>(i) + 1;
    return move;
}
bool Valid(const RadioDocument& doc, int n) { return n >= 1 && n <= doc.ChannelCount; }
// No bounds check: callers test `Valid` first, or pass numbers they built from 1..count.
int& To(ChannelMove& move, int n) { return move.to[static_cast<std::size_t>(n - 1)]; }

// The channel number a setting's bits hold.
int Named(const MemoryImage& im, const ImageBits& bits) { return GetField(im[bits.offset], bits.mask, 0xFF, 0); }

std::string StoredName(const RadioDocument& doc, int n) {
    // An empty channel gives "" rather than whatever its leftover bytes hold.
    return InUse(doc, n) ? StoredText(doc.Image, n, ColName) : std::string();
}

}  // namespace

int ChannelMove::NumberOf(int channel) const {
    // Numbers outside the map come back unchanged, so such channels stay where they are.
    if (channel < 1 || channel > static_cast<int>(to.size())) return channel;
    return to[static_cast<std::size_t>(channel - 1)];
}

bool ChannelMove::Moves() const {
    // A 0 entry (a deletion) also differs from i + 1, so it counts as a move.
    for (std::size_t i = 0; i < to.size(); ++i)
        if (to[i] != static_cast<int>(i) + 1) return true;
    return false;
}

bool ChannelMove::MovesData(const RadioDocument& doc) const {
    for (std::size_t i = 0; i < to.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // Only channels in use count, so swapping two empty channels gives false here while
        // `Moves` gives true.
        if (to[i] != n && InUse(doc, n)) return true;
    }
    return false;
}

std::optional<ChannelMove> InsertRowMove(const RadioDocument& doc, int at) {
    const int count = doc.ChannelCount;
    ChannelMove move = Staying(doc);
    // An `at` outside 1..count gives the identity move, not nullopt. Nullopt comes only when the
    // last channel is in use, because its data would fall off the end.
    if (!Valid(doc, at)) return move;
    if (InUse(doc, count)) return std::nullopt;
    // For count 5 and at 2 the map becomes {1, 3, 4, 5, 0}. `ApplyMove` then finds no source for
    // place 2 and empties it.
    for (int n = at; n < count; ++n) To(move, n) = n + 1;
    To(move, count) = 0;
    return move;
}

ChannelMove DeleteRowMove(const RadioDocument& doc, int at) {
    ChannelMove move = Staying(doc);
    if (!Valid(doc, at)) return move;
    // For count 5 and at 2 the map becomes {1, 0, 2, 3, 4}. Place 5 then has no source and is
    // emptied.
    To(move, at) = 0;
    for (int n = at + 1; n <= doc.ChannelCount; ++n) To(move, n) = n - 1;
    return move;
}

ChannelMove SwapMove(const RadioDocument& doc, int a, int b) {
    ChannelMove move = Staying(doc);
    // If either number is invalid, the identity move comes back; a equal to b also changes
    // nothing.
    if (!Valid(doc, a) || !Valid(doc, b)) return move;
    std::swap(To(move, a), To(move, b));
    return move;
}

ChannelMove ReorderMove(const RadioDocument& doc, const std::vector<int>& places, const std::vector<int>& from) {
    ChannelMove move = Staying(doc);
    // Sets to[from[i] - 1] = places[i]. Pairs with an invalid number are skipped, and the longer
    // vector's extra entries are ignored. For places {2, 3, 4} and from {4, 2, 3}, channel 4 goes
    // to 2, channel 2 to 3 and channel 3 to 4.
    for (std::size_t i = 0; i < places.size() && i < from.size(); ++i)
        if (Valid(doc, places[i]) && Valid(doc, from[i])) To(move, from[i]) = places[i];
    return move;
}

ChannelMove TogetherMove(const RadioDocument& doc, const std::vector<int>& channels, int before) {
    const int count = doc.ChannelCount;
    std::vector<int> all, moved, rest;
    for (int n = 1; n <= count; ++n) {
        all.push_back(n);
        (std::binary_search(channels.begin(), channels.end(), n) ? moved : rest).push_back(n);
    }
    if (moved.empty()) return Staying(doc);
    // Where `before` stands among the channels that stay.
    const auto at = std::lower_bound(rest.begin(), rest.end(), std::clamp(before, 1, count + 1));
    // `rest` now lists, place by place, the channel each place receives. For count 6, channels {5,
    // 6} and before 2, lower_bound finds 2 in {1, 2, 3, 4}, and the order becomes {1, 5, 6, 2, 3,
    // 4}.
    rest.insert(at, moved.begin(), moved.end());
    return ReorderMove(doc, all, rest);
}

ChannelMove EmptyingMove(const RadioDocument& doc, const std::vector<int>& channels) {
    ChannelMove move = Staying(doc);
    for (int n : channels)
        if (Valid(doc, n) && InUse(doc, n)) To(move, n) = 0;
    return move;
}

std::vector<ChannelReference> ReferencesMoved(const RadioDocument& doc, const ChannelMove& move) {
    std::vector<ChannelReference> moved;
    for (const SettingField& f : SettingsTable()) {
        // Only the setting's first bit place is read for the channel number.
        if (!f.namesChannel || f.place.empty()) continue;
        const int from = Named(doc.Image, f.place.front());
        // A number past a map shorter than `ChannelCount` is treated as staying, so no reference
        // is reported for it.
        if (!Valid(doc, from) || from > static_cast<int>(move.to.size())) continue;
        const int to = move.NumberOf(from);
        // The name is read before the move, while the channel still holds its own record; a `to`
        // of 0 reports a cleared setting.
        if (to != from) moved.push_back({&f, from, to, StoredName(doc, from)});
    }
    return moved;
}

std::vector<ChannelReference> ApplyMove(RadioDocument& doc, const ChannelMove& move) {
    // References are collected before any record moves, so their names come from the old layout.
    const std::vector<ChannelReference> references = ReferencesMoved(doc, move);
    const int count = std::min(doc.ChannelCount, static_cast<int>(move.to.size()));
    // What each place receives; a place nothing moves to is emptied.
    std::vector<int> source(static_cast<std::size_t>(count) + 1, 0);
    for (int n = 1; n <= count; ++n)
        if (const int to = move.NumberOf(n); to >= 1 && to <= count) source[static_cast<std::size_t>(to)] = n;
    std::vector<std::pair<int, RecordCopy>> arriving;
    for (int place = 1; place <= count; ++place)
        if (const int from = source[static_cast<std::size_t>(place)]; from != 0 && from != place)
            arriving.emplace_back(place, Take(doc.Image, from));
    for (const auto& [place, record] : arriving) Put(doc.Image, place, record);
    for (int place = 1; place <= count; ++place)
        if (source[static_cast<std::size_t>(place)] == 0) Erase(doc, place);
    for (const ChannelReference& r : references) {
        const ImageBits& bits = r.field->place.front();
        // Writes the new number into the setting's bits; a deleted channel's reference becomes 0.
        SetField(doc.Image[bits.offset], bits.mask, static_cast<std::uint8_t>(r.to));
    }
    return references;
}

bool InsertEmptyChannel(RadioDocument& doc, int at) {
    const std::optional<ChannelMove> move = InsertRowMove(doc, at);
    // The identity move from an invalid `at` is also applied, which changes nothing and returns
    // true.
    if (move) ApplyMove(doc, *move);
    return move.has_value();
}

void DeleteChannelRow(RadioDocument& doc, int at) { ApplyMove(doc, DeleteRowMove(doc, at)); }

void SwapChannels(RadioDocument& doc, int a, int b) { ApplyMove(doc, SwapMove(doc, a, b)); }

int MoveChannels(RadioDocument& doc, const std::vector<int>& channels, int before) {
    const ChannelMove move = TogetherMove(doc, channels, before);
    ApplyMove(doc, move);
    // An empty `channels` returns `before`, because no channel exists to follow.
    return channels.empty() ? before : move.NumberOf(channels.front());
}
