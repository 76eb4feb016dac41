// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `sort`: channels by one field, as the grid's Sort Channels does.

#include "core/RadioDocument.h"
#include <string>

struct SortFlags {
    std::string by;     // a field's short name or grid title
    std::string range;  // "FIRST-LAST"; "" for every channel
    bool descending = false;
};
// Throws UsageError for an unknown field or a bad range. False when the
// channels were in that order already (nothing to write).
bool SortChannelsCommand(RadioDocument& doc, const SortFlags& flags);
