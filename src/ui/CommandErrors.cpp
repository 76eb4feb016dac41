// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandErrors.h"

#include "MsgBox.h"

namespace {
// One recovery for the whole program, made on first use; it stays empty until SetErrorRecovery is
// called.
ErrorRecovery& Recovery() {
    static ErrorRecovery recovery;
    return recovery;
}
}  // namespace

void ReportCommandError(const std::string& text) {
    ShowErrorBox(text);
    // The box is shown first, then the recovery runs.
    if (Recovery()) Recovery()();
}

void SetErrorRecovery(ErrorRecovery recovery) { Recovery() = std::move(recovery); }
