// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --log FILE: what went over the line in every transfer of this run, written
// to FILE after each transfer (so a failed one is in it), for a report.

#include <string>

#include "link/TransferLog.h"

void KeepTransferLog(const std::string& path);
// The log the transfers add to; null without --log.
TransferLog* CliTransferLog();
// Writes the log as it is now; a file that cannot be written is said on stderr.
void WriteTransferLog();
