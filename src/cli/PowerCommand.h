// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `power`: the radio's transmit power calibration through the power test's
// own session: read the table and print it by segment, or write values.

#include "JsonOutput.h"
#include "core/RadioDocument.h"
#include <string>
#include <vector>

struct PowerEdit {
    int row;
    int column;  // PowerSession::LowPowerColumn or HighPowerColumn
    int value;   // clamped to 0..255 as the window clamps a typed value
};

// Parses ROW low|high VALUE triples; throws UsageError.
std::vector<PowerEdit> ParsePowerEdits(const std::vector<std::string>& words);
// The JSON report of a power command before its outcome: port, result
// "failed", message null, and the rows read or the values written (none yet).
Json PowerReport(const std::string& port, bool setting);
// Reads the table and prints it; true on success. With `json`, one document:
// port, result, message, rows (segment, row, low, high).
bool ReadPowerTable(const RadioDocument& doc, const std::string& port, bool json);
// Writes each value, one exchange each; true when every write was
// acknowledged. With `json`, one document on stdout: port, result ("ok" or
// "failed"), message (the last one said, null for none), written (the values
// acknowledged: row, power "low" or "high", value).
bool WritePowerValues(const std::string& port, const std::vector<PowerEdit>& edits, bool json);
