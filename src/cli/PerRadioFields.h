// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `write --per-radio LIST.csv`: what differs from radio to radio. The list's
// header names a "port" column and one column per field, each titled with
// the words `set` takes for it ("opt cxOpenMsg", "dtmf cxIdSv", "5 name");
// a row gives one radio's values, an empty cell leaves the field as the
// image has it. The port cell names a port as --port does, or is "next":
// such rows go, in order, to the ports no row names.

#include <string>
#include <utility>
#include <vector>

struct RadioFields {
    std::string port;  // as the list names it; "next" for the next radio
    std::vector<std::pair<std::string, std::string>> values;  // column title, value
};

// Throws UsageError for a list that cannot be read or has no port column.
std::vector<RadioFields> ReadPerRadioList(const std::string& path);
// Each port's fields, in the order of `ports`; a port no row is for gets none.
// Throws UsageError for a row naming a port that is not written.
std::vector<RadioFields> FieldsByPort(const std::vector<RadioFields>& rows, const std::vector<std::string>& ports);
// The arguments `set` takes for these values.
std::vector<std::string> SetArgumentsFor(const RadioFields& fields);
// "opt cxOpenMsg=ALPHA; dtmf cxIdSv=123", for a log.
std::string FieldsText(const RadioFields& fields);
