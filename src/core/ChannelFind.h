// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a channel by what a user types: a number finds the channels that
// receive or transmit on that frequency ("145.5" finds 145.50000), a tone
// text the channels that decode or encode that tone ("88.5", "D023N"), and
// any text the channels whose name holds it, without regard to case.

#include <string>

#include "AllClass.h"
#include "RadioDocument.h"

bool ChannelMatches(const TChannel& channel, const std::string& query);
// The column the query matches in (receive frequency before transmit
// frequency, receive tone before transmit tone, then the name); 0 for none.
int MatchingColumn(const TChannel& channel, const std::string& query);

// The next channel in use after `from` (or before it, going back) that
// matches, around the end to the start; `from` itself comes last. 0 when
// none matches or the query is blank.
int FindChannel(RadioDocument& doc, const std::string& query, int from, bool forward);
