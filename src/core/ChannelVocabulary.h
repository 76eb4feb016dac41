// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words the channel windows show for a channel's fields, as the channel
// field table has them: the grid's column layout and the items of the choice
// lists. The windows localise these; the command-line tool shows them as
// they are.

#include <array>
#include <string>
#include <vector>

// The grid's column layout, "shown-alignment-type=width@title", for column
// number 1 to 20 (the channel fields' come from ChannelFields.h).
std::string ColumnLayout(int columnNumber);
std::string ColumnTitle(int columnNumber);  // "RX Frequency"; "|" kept as written

// Items of the list of a list column (9 to 17), empty for other columns.
const std::vector<std::string>& ListItems(int columnNumber);
// The window control that holds that list in the grid ("cxPwrv", …).
const char* ListName(int columnNumber);

const std::vector<std::string>& ToneChoiceTexts();  // "None", then the 262 tones
const std::vector<std::string>& DuplexItems();      // frequency-mode records
const std::vector<std::string>& StepItems();        // the tuning step setting
