// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sorting memory channels by one of their fields, in the field's own order:
// frequencies by value, tones as the tone list has them, list fields by
// their items' order, names and ID codes alphabetically. The channels sorted
// keep their numbers as a set: their records are dealt out again in the new
// order, the channels not in use last.

#include <vector>

#include "ChannelMoves.h"
#include "RadioDocument.h"

// Sorts `channels` (any channel numbers; each once) by column number
// `column` (1, the number itself, to 19), ascending or descending; equal
// keys keep their order. The move is planned only (ApplyMove carries it
// out); it moves nothing when the order was already so. Decoding the
// channels for their keys may repair them.
ChannelMove SortMove(RadioDocument& doc, std::vector<int> channels, int column, bool descending);
// The sort carried out: false, with nothing changed, when the order was already so.
bool SortChannels(RadioDocument& doc, const std::vector<int>& channels, int column, bool descending);
