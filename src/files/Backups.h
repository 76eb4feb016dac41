// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every successful read from a radio is also kept, unasked, as a data file in
// a per-user folder, so a radio's original contents are never lost when the
// user forgets to save before editing.

#include <string>
#include <vector>

#include "core/RadioDocument.h"

constexpr int KeptBackups = 200;

// $XDG_DATA_HOME/RK40Cps/backups, or ~/.local/share/RK40Cps/backups.
std::string BackupFolder();
// Writes the document as YYYY-MM-DD_HHMMSS_MODEL.dat in `folder` (made if
// missing), with the whole read beside it (.bin, see WholeRead.h), and
// removes the oldest backups beyond the newest KeptBackups.
// `kind` ends the name ("before-write": YYYY-MM-DD_HHMMSS_MODEL_before-write.dat).
// Returns the file's path; throws FileError.
std::string SaveBackup(const RadioDocument& doc, const std::string& folder, const std::string& kind = {});
// The backups in `folder`, newest first; none when there is no folder.
std::vector<std::string> ListBackups(const std::string& folder);
