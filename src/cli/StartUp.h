// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line programs' start-up, as the desktop program has it, but in
// the language of the user's locale: the desktop program's own choice of
// language is its business.

#include <string>

void StartUp(const std::string& programDir);
