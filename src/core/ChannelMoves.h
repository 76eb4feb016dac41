// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving memory channels whole: inserting and deleting rows, swapping,
// dragging, sorting and emptying. A move is planned first (nothing changes),
// then applied: every byte of a channel's record goes with it, with its
// in-use and scan marks, and every setting that holds a channel's number
// (the scan's priority channel) follows its channel, or is cleared when its
// channel is deleted. The plan tells beforehand which settings follow, so a
// question or a status line can name them.

#include <optional>
#include <string>
#include <vector>

#include "RadioDocument.h"

struct SettingField;

// Where each channel goes. A channel nothing moves to is emptied.
struct ChannelMove {
    // to[n - 1]: the number channel n has after the move, 0 when it is deleted.
    std::vector<int> to;

    // The number `channel` has after the move, 0 when it is deleted.
    int NumberOf(int channel) const;
    // Whether any channel changes place or is deleted.
    bool Moves() const;
    // Whether a channel in use changes place or is deleted.
    bool MovesData(const RadioDocument& doc) const;
};

// A setting that names a channel the move renumbers or deletes.
struct ChannelReference {
    const SettingField* field;
    int from;          // the channel it named
    int to;            // the channel it names after the move; 0: cleared, its channel deleted
    std::string name;  // that channel's name, "" for none
};

// The moves, planned. Channels outside 1..ChannelCount stay where they are.
// A row inserted at `at` moves at..count-1 one down; nothing when a channel
// in use would be pushed past the last one.
std::optional<ChannelMove> InsertRowMove(const RadioDocument& doc, int at);
// Deletes `at`; at+1..count move one up and the last becomes empty.
ChannelMove DeleteRowMove(const RadioDocument& doc, int at);
ChannelMove SwapMove(const RadioDocument& doc, int a, int b);
// Channel places[i] takes what channel from[i] held; `from` is a rearrangement of `places`.
ChannelMove ReorderMove(const RadioDocument& doc, const std::vector<int>& places, const std::vector<int>& from);
// `channels` (ascending) together before channel `before` (count + 1: at the
// end), the others closing up in their order.
ChannelMove TogetherMove(const RadioDocument& doc, const std::vector<int>& channels, int before);
// Deletes the channels in use among `channels` where they stand.
ChannelMove EmptyingMove(const RadioDocument& doc, const std::vector<int>& channels);

// The settings `move` renumbers or clears, in the settings table's order. Changes nothing.
std::vector<ChannelReference> ReferencesMoved(const RadioDocument& doc, const ChannelMove& move);
// Carries the move out; returns the settings that followed or were cleared.
std::vector<ChannelReference> ApplyMove(RadioDocument& doc, const ChannelMove& move);

// The moves carried out at once, as the grid's commands make them; the
// settings that name a channel follow as ApplyMove has them follow.
// False, with nothing changed, when a channel in use would be pushed past the last one.
bool InsertEmptyChannel(RadioDocument& doc, int at);
void DeleteChannelRow(RadioDocument& doc, int at);
void SwapChannels(RadioDocument& doc, int a, int b);
// Returns the number the first of `channels` has then.
int MoveChannels(RadioDocument& doc, const std::vector<int>& channels, int before);
