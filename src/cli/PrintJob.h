// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `print`: the printout the desktop program makes (File → Export PDF), as a
// PDF file. The work is rk40print's, which the desktop program's package
// installs: it needs the GUI libraries that rk40cli does without.

#include <string>

// `file` and `out` as the command got them ("-" for the standard streams);
// returns the exit status.
int RunPrintJob(const std::string& file, const std::string& out);
