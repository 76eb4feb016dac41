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
#include "WordLookup.h"

struct ChannelField;
struct SettingField;
struct SettingValue;
struct TChannel;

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


// The language file section of a settings window ("opt" is "fOptFun").
std::string SettingWindowSection(const std::string& window);
// A setting's label as its window shows it, in the words given.
std::string SettingLabelText(const WordLookup& words, const SettingField& field);
// A channel column's title on one line, in the words given.
std::string ColumnTitleText(const WordLookup& words, int column);
// A decoded channel's field as the grid shows it, its list items in the
// words given; `none` for no tone.
std::string ChannelCellText(const WordLookup& words, const ChannelField& field, const TChannel& channel,
                            const std::string& none);
// A setting's value as its window shows it, in the words given.
std::string SettingValueText(const WordLookup& words, const SettingField& field, const SettingValue& value);

// Reads the image only: decoding works on a copy.
PrintContent MakePrintContent(const RadioDocument& doc, const std::string& file, const std::string& date,
                              const WordLookup& words);
