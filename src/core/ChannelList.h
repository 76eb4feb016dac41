// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory channels as rows of texts and back: for channel lists in files
// (CSV) and rows on the clipboard. Two layouts: this program's own (the grid's
// column titles and texts, plus "Voice Mode") and the interchange layout that
// open-source radio programming tools exchange. Every imported value passes
// the grid's commit rules; what needed a repair, and every row the radio
// cannot hold, is reported by row and column. An import is planned first and
// written in one step, so nothing is half-written.

#include <map>
#include <string>
#include <vector>

#include "RadioDocument.h"

enum class ListLayout { Native, Interchange };
using TextRow = std::vector<std::string>;

// The columns of this program's own layout, in order: the grid's, and the
// voice mode the grid does not show.
const std::vector<int>& NativeColumns();

// The header and the rows of channels `first` to `last`. The native layout
// has a row for every channel (an empty one with its number only); the
// interchange layout lists the channels in use.
std::vector<TextRow> ExportChannels(RadioDocument& doc, ListLayout layout, int first, int last);

enum class Placement {
    ByNumber,     // each row to the channel its "No." or "Location" names
    FromChannel,  // in the rows' order from a given channel on
    FirstFree,    // into the channels not in use, in order
};

struct ImportNote {
    int row;              // as a spreadsheet counts it: the header is row 1
    std::string column;   // "" for the whole row
    std::string text;
    bool refused;         // the row was left out
    bool ignored = false; // a column of the list nothing is taken from (row 1)
};

struct ImportPlan {
    struct Channel {
        int number;
        int row;
        bool empty;                        // the row empties the channel
        std::map<int, std::string> texts;  // by column number, as the codec takes them
    };
    ListLayout layout = ListLayout::Native;
    std::vector<Channel> channels;
    std::vector<ImportNote> notes;
    int Refused() const;
    int Repaired() const;  // rows taken with a repair
    int Ignored() const;   // columns nothing is taken from
};

// Plans an import of `rows` (with or without a header: without one the
// columns are the native layout's). Every column that nothing is taken from
// is noted; a header that names no known column refuses the list. `start` is
// the first channel for FromChannel. Writes nothing.
ImportPlan PlanImport(const RadioDocument& doc, const std::vector<TextRow>& rows, Placement placement,
                      int start = 1);
// Writes the planned channels.
void ApplyImport(RadioDocument& doc, const ImportPlan& plan);
// The channels the plan writes that hold data now, ascending.
std::vector<int> ChannelsReplaced(const RadioDocument& doc, const ImportPlan& plan);
// "3-5, 9" for channels 3, 4, 5 and 9 (ascending).
std::string ChannelRanges(const std::vector<int>& channels);
// "Row 5, NAME: \"Too long\" taken as \"Too lon\"", and " (row refused)" for a refusal.
std::string NoteText(const ImportNote& note);
