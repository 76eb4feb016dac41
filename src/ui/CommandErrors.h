// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An error that stopped a command or an event handler: it is shown in the
// program's error box, and the image goes back to what it was after the last
// completed change, so a step that failed half way leaves nothing behind.

#include <functional>
#include <string>

void ReportCommandError(const std::string& text);

// The main window puts the image back and shows it again; without one only
// the box is shown.
using ErrorRecovery = std::function<void()>;
void SetErrorRecovery(ErrorRecovery recovery);
