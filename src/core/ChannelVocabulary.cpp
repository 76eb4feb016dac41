// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelVocabulary.h"

#include "ChannelFields.h"
#include "ToneCodec.h"

std::string ColumnLayout(int columnNumber) {
    // The number and "More" columns are not in the field table, so their layouts are fixed here.
    // An unknown column gives "".
    if (columnNumber == ColNumber) return "S-M-N=045@No.";
    if (columnNumber == ColMore) return "N-M-M=065@More...";
    const ChannelField* f = FindChannelField(columnNumber);
    return f ? f->layout + "@" + f->title : std::string();
}

std::string ColumnTitle(int columnNumber) {
    const std::string layout = ColumnLayout(columnNumber);
    // For an empty layout, find gives npos, and npos + 1 wraps to 0, so "" comes back.
    return layout.substr(layout.find('@') + 1);
}

const std::vector<std::string>& ListItems(int columnNumber) {
    static const std::vector<std::string> none;
    const ChannelField* f = FindChannelField(columnNumber);
    // Only list-kind fields give their items; every other column gets the shared empty vector,
    // which lives for the whole program.
    return f && f->kind == ChannelField::Kind::List ? f->items : none;
}

const char* ListName(int columnNumber) {
    const ChannelField* f = FindChannelField(columnNumber);
    // The pointer is into the field table's own string. An unknown column gives "".
    return f ? f->listName.c_str() : "";
}

const std::vector<std::string>& ToneChoiceTexts() {
    static const std::vector<std::string> texts = [] {
        // Index 0 of the tone list is replaced by `NoToneItem`, so each text's index equals its
        // tone list index.
        std::vector<std::string> t{NoToneItem};
        for (int i = 1; i < ToneListSize; ++i) t.push_back(ToneListItem(i));
        return t;
    }();
    return texts;
}

const std::vector<std::string>& DuplexItems() { return FindChannelField(ColDupWay)->items; }

const std::vector<std::string>& StepItems() {
    // Every item is padded to six characters with leading spaces, so they align in a list.
    static const std::vector<std::string> items = {"  0.50", "  2.50", "  5.00", "  6.25", " 10.00",
                                                   " 12.50", " 25.00", " 37.50", " 50.00", "100.00"};
    return items;
}
