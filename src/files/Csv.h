// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comma-separated text as spreadsheets and other radio programs write it:
// fields may be quoted (a doubled quote stands for one, and a quoted field
// may hold separators and line breaks), lines end in CRLF or LF, a UTF-8
// byte-order mark is skipped, and the separator is "," or ";" (or a tab,
// as spreadsheets put rows on the clipboard), found from the first line
// that has one.

#include <string>
#include <string_view>
#include <vector>

using CsvRow = std::vector<std::string>;

struct CsvTable {
    char separator = ',';
    std::vector<CsvRow> rows;  // the header, if any, is the first
};

// Blank lines are left out. Never throws: every text gives some table.
CsvTable ReadCsv(std::string_view text);
// The separator the first line with any uses most, outside quotes: tab, ";" or ",".
char GuessSeparator(std::string_view text);
// Quotes the fields that need it; lines end in CRLF.
std::string WriteCsv(const std::vector<CsvRow>& rows, char separator = ',');
