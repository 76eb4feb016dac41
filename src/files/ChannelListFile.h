// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Channel lists in CSV files, for the window's Import/Export and rk40cli.

#include <string>
#include <string_view>

#include "core/ChannelList.h"

// All memory channels as CSV text (the native layout lists every channel,
// the interchange layout those in use, numbered from 1).
std::string ChannelListCsv(RadioDocument& doc, ListLayout layout, char separator = ',');
void SaveChannelList(RadioDocument& doc, const std::string& path, ListLayout layout);  // throws FileError

// Plans the import of CSV text or of a file; nothing is written.
ImportPlan PlanChannelListText(const RadioDocument& doc, std::string_view text, Placement placement, int start = 1);
// Throws FileError.
ImportPlan PlanChannelListFile(const RadioDocument& doc, const std::string& path, Placement placement, int start = 1);
// The same from an open stream (standard input), read to its end; `name`
// names it in messages. Throws FileError.
ImportPlan PlanChannelListStream(const RadioDocument& doc, int fd, const std::string& name, Placement placement,
                                 int start = 1);

// "12 channels imported, 2 of them repaired, 1 row refused, 1 column ignored."
std::string ImportSummary(const ImportPlan& plan);
