// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortCommand.h"

#include "ChannelEdits.h"
#include "core/ChannelFields.h"
#include "core/ChannelSort.h"

namespace {

// "5-9" gives 5 to 9, "7" gives 7 alone, and "" gives every channel. Unreadable text such as "3-"
// or "x" makes std::stoi throw (invalid_argument or out_of_range, both logic_error). first is then
// set to 0, and the bounds check rejects the range.
std::vector<int> Channels(const RadioDocument& doc, const std::string& range) {
    int first = 1, last = doc.ChannelCount;
    if (!range.empty()) {
        const auto dash = range.find('-');
        try {
            std::size_t used = 0;
            first = std::stoi(range.substr(0, dash), &used);
            last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1), &used);
        } catch (const std::logic_error&) {
            first = 0;
        }
        if (first < 1 || last > doc.ChannelCount || first > last)
            throw UsageError("--range takes FIRST-LAST within 1-" + std::to_string(doc.ChannelCount) + ": \"" + range +
                             "\"");
    }
    std::vector<int> channels;
    for (int n = first; n <= last; ++n) channels.push_back(n);
    return channels;
}

}  // namespace

// "no" is handled here as the channel number column; any other name goes through FieldColumn,
// where a negative result means the field is unknown.
bool SortChannelsCommand(RadioDocument& doc, const SortFlags& flags) {
    const int column = flags.by == "no" ? ColNumber : FieldColumn(flags.by);
    if (column < 0) throw UsageError("unknown field \"" + flags.by + "\"; fields: no, " + FieldNames());
    return SortChannels(doc, Channels(doc, flags.range), column, flags.descending);
}
