// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `power`: the radio's transmit power calibration through the power test's
// own session: read the table and print it by segment, or write values.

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
// Reads the table and prints it (a table, or JSON); true on success.
bool ReadPowerTable(const RadioDocument& doc, const std::string& port, bool json);
// Writes each value, one exchange each; true when every write was
// acknowledged. With `json`, one document on stdout: port, result ("ok" or
// "failed"), message (the last one said, null for none), written (the values
// acknowledged: row, power "low" or "high", value).
bool WritePowerValues(const std::string& port, const std::vector<PowerEdit>& edits, bool json);
