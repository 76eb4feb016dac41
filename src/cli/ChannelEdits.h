// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `set`: channel fields by the grid's column titles or short aliases, values as
// a user would type or pick them in the grid, applied through the grid's own
// commit rules.

#include "core/RadioDocument.h"
#include <stdexcept>
#include <string>

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An edit the radio cannot take although well formed (a frequency outside
// the bands): a bad value like any other, so a usage error (exit 2) with
// nothing written.
class RefusedEdit : public UsageError {
public:
    using UsageError::UsageError;
};

// The column number of a field name ("RX Frequency", "rx", …), or -1.
int FieldColumn(const std::string& name);
std::string FieldNames();  // for help and error texts

// Applies one edit to a memory channel and returns the field's text as the
// grid shows it afterwards. Throws UsageError for a value the grid would not
// take and for any field but rx of an empty channel, and RefusedEdit for a
// frequency outside the bands.
std::string ApplyEdit(RadioDocument& doc, int channel, int column, const std::string& value);
