// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelListFile.h"

#include "Csv.h"
#include "FileError.h"
#include "SafeFile.h"

namespace {
// Far more than any channel list; a larger file is not one.
constexpr std::size_t MaxListBytes = 4 * 1024 * 1024;

std::string Count(int n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}
}  // namespace

std::string ChannelListCsv(RadioDocument& doc, ListLayout layout, char separator) {
    return WriteCsv(ExportChannels(doc, layout, 1, doc.ChannelCount), separator);
}

void SaveChannelList(RadioDocument& doc, const std::string& path, ListLayout layout) {
    WriteFileSafely(path, ChannelListCsv(doc, layout));
}

ImportPlan PlanChannelListText(const RadioDocument& doc, std::string_view text, Placement placement, int start) {
    return PlanImport(doc, ReadCsv(text).rows, placement, start);
}

ImportPlan PlanChannelListFile(const RadioDocument& doc, const std::string& path, Placement placement, int start) {
    const std::string text = ReadFileBytes(path, MaxListBytes + 1);
    if (text.size() > MaxListBytes) throw FileError("\"" + path + "\" is too large for a channel list");
    return PlanChannelListText(doc, text, placement, start);
}

std::string ImportSummary(const ImportPlan& plan) {
    const int taken = static_cast<int>(plan.channels.size());
    std::string text = Count(taken, "channel") + " imported";
    if (plan.Repaired()) text += ", " + std::to_string(plan.Repaired()) + " of them repaired";
    if (plan.Refused()) text += ", " + Count(plan.Refused(), "row") + " refused";
    if (plan.Ignored()) text += ", " + Count(plan.Ignored(), "column") + " ignored";
    return text + ".";
}
