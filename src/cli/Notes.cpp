// SPDX-License-Identifier: GPL-3.0-or-later
#include "Notes.h"

#include <unistd.h>

#include <iostream>

namespace {
bool quiet = false;
}  // namespace

void SetQuiet(bool value) { quiet = value; }

bool Quiet() { return quiet; }

void Inform(const std::string& line) {
    if (!quiet) std::cerr << line << "\n";
}

// Both conditions must hold: stderr must be a terminal and quiet must be unset. So a redirected
// stderr never gets the carriage-return progress lines.
bool ShowsProgress() { return isatty(STDERR_FILENO) && !quiet; }
