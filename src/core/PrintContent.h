// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a printout of a configuration holds, as plain texts: the header
// (model, bands, file, date), the channels in use as rows of the grid's
// columns, and the function settings window by window with their labels and
// values. The words come through a lookup so that they follow the user's
// language; the page layout is the printer's business.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RadioDocument.h"

struct SettingField;

struct PrintContent {
    std::string model, bands, file, date;
    std::vector<std::string> titles;             // the grid's columns, "No." first
    std::vector<std::vector<std::string>> rows;  // one per channel in use, by those columns
    struct Group {
        std::string title;
        std::vector<std::pair<std::string, std::string>> fields;  // label, value
    };
    std::vector<Group> settings;
};

// The text of a key in a language file section, `english` when it has none
// (an IniFile read of the current language file does).
using WordLookup = std::function<std::string(const std::string& section, const std::string& key, const std::string& english)>;

// The language file section of a settings window ("opt" is "fOptFun").
std::string SettingWindowSection(const std::string& window);
// A setting's label as its window shows it, in the words given.
std::string SettingLabelText(const WordLookup& words, const SettingField& field);
// A channel column's title on one line, in the words given.
std::string ColumnTitleText(const WordLookup& words, int column);

// Reads the image only: decoding works on a copy.
PrintContent MakePrintContent(const RadioDocument& doc, const std::string& file, const std::string& date,
                              const WordLookup& words);
