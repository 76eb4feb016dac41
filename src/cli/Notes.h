// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What rk40cli says on stderr besides errors and warnings: lines that only
// inform (where a backup went, that a read completed) and the progress bar.
// --quiet silences these; errors and warnings are always said.

#include <string>

void SetQuiet(bool quiet);
bool Quiet();
// `line` and a line break on stderr, unless quiet.
void Inform(const std::string& line);
// A progress display on stderr: a terminal, and not quiet.
bool ShowsProgress();
