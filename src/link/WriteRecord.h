// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The log of radios written: a CSV file a row is appended to per radio
// (time, port, serial, model, SHA-256 of the blocks written, the radio's own
// fields, result, verification), with the header first when the file is new.

#include <string>
#include <vector>

class RadioWriteJob;

// `fields[i]` describes the own fields of `jobs[i]`'s radio ("" for none). A
// port where no radio answered gets no row. The rows are appended whole or
// not at all (a full disk leaves the file as it was); false when they could
// not be.
bool AppendWriteRecord(const std::string& path, const std::vector<const RadioWriteJob*>& jobs,
                       const std::vector<std::string>& fields);
