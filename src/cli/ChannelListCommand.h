// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `export` and `import`: channel lists as CSV, through the same core module
// as the window's Import/Export Channels.

#include "core/RadioDocument.h"
#include <string>

// Writes the list to `out`, or to stdout when it is "" or "-".
void ExportChannelList(RadioDocument& doc, const std::string& format, const std::string& out);

struct ImportFlags {
    int at = 0;           // 0: each row to the channel it names
    bool append = false;  // into the first free channels
    bool skipBad = false;
    bool strict = false;  // a repaired row fails the import
};
// Plans the import of the file `list` ("-": standard input) into the open image, reports every note on stderr and
// applies it. False, with nothing applied, when a row was refused and
// skipBad is not set, when a row was repaired and strict is set, or when
// there was nothing to import.
bool ImportChannelList(RadioDocument& doc, const std::string& list, const ImportFlags& flags);
