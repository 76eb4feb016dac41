// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelListFile.h"

#include "Csv.h"
#include "FileError.h"
#include "SafeFile.h"

namespace {
// Far more than any channel list; a larger file is not one.
constexpr std::size_t MaxListBytes = 4 * 1024 * 1024;

// Plurals take a plain "s", so 1 gives "1 row" and 0 gives "0 rows".
std::string Count(int n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}
// What was read, unless it is too large for a list.
std::string ListText(std::string text, const std::string& name) {
    // Callers ask for MaxListBytes + 1 bytes, so a text longer than the limit shows that the
    // source is too large, and it is refused rather than used cut short.
    if (text.size() > MaxListBytes) throw FileError("\"" + name + "\" is too large for a channel list");
    return text;
}
}  // namespace

std::string ChannelListCsv(RadioDocument& doc, ListLayout layout, char separator) {
    // The range 1 to ChannelCount covers every channel, and the layout decides which of them
    // become rows.
    return WriteCsv(ExportChannels(doc, layout, 1, doc.ChannelCount), separator);
}

void SaveChannelList(RadioDocument& doc, const std::string& path, ListLayout layout) {
    WriteFileSafely(path, ChannelListCsv(doc, layout));
}

ImportPlan PlanChannelListText(const RadioDocument& doc, std::string_view text, Placement placement, int start) {
    // Only the parsed rows reach the planner; the separator that ReadCsv guessed is not passed on.
    return PlanImport(doc, ReadCsv(text).rows, placement, start);
}

ImportPlan PlanChannelListFile(const RadioDocument& doc, const std::string& path, Placement placement, int start) {
    return PlanChannelListText(doc, ListText(ReadFileBytes(path, MaxListBytes + 1), path), placement, start);
}

ImportPlan PlanChannelListStream(const RadioDocument& doc, int fd, const std::string& name, Placement placement,
                                 int start) {
    return PlanChannelListText(doc, ListText(ReadStreamBytes(fd, name, MaxListBytes + 1), name), placement, start);
}

// Repaired, refused and ignored counts are added only when they are non-zero: 12 channels with 1
// refused row give "12 channels imported, 1 row refused.".
std::string ImportSummary(const ImportPlan& plan) {
    const int taken = static_cast<int>(plan.channels.size());
    std::string text = Count(taken, "channel") + " imported";
    if (plan.Repaired()) text += ", " + std::to_string(plan.Repaired()) + " of them repaired";
    if (plan.Refused()) text += ", " + Count(plan.Refused(), "row") + " refused";
    if (plan.Ignored()) text += ", " + Count(plan.Ignored(), "column") + " ignored";
    return text + ".";
}
