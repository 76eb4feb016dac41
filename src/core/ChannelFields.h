// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields of a channel, one row per column number 2 to 19: where each
// lives in the 32-byte record (byte, mask, inversion), its grid title and
// layout, its short name on the command line, its list items (the item index
// is the record value, so their order is part of the data format), the most
// a window takes typed, what a new channel holds, and the channel edit
// window's control with its label. The codec, the grid, the channel edit
// window, the command line, channel lists, comparisons and printouts read it.

#include <cstdint>
#include <string>
#include <vector>

#include "AllClass.h"
#include "TextRules.h"

// Column numbers: one numbering of the channel fields shared with the grid.
enum ChannelColumn : int {
    ColNumber = 1,
    ColRxFreq = 2,
    ColTxFreq = 3,
    ColOffset = 4,
    ColDupWay = 5,
    ColRxTone = 6,
    ColTxTone = 7,
    ColRevs = 8,
    ColPower = 9,
    ColWide = 10,
    ColScan = 11,
    ColBusyLock = 12,
    ColVox = 13,
    ColVoiceMode = 14,
    ColEpilogue = 15,
    ColPttId = 16,
    ColDtmf = 17,
    ColName = 18,
    ColIdCode = 19,
    ColMore = 20,
};

// Where a field lives in a channel record: `count` bytes from `byte`, and of
// a single byte only the bits of `mask`. No bytes for a field the record does
// not hold (the scan flag lives in the scan bitmap).
struct RecordPlace {
    int byte = 0;
    int count = 0;
    std::uint8_t mask = 0xFF;
};

// The channel edit window's control of a field.
struct ChannelEditControl {
    std::string control;  // "cxRxSv"; "" when the window has none
    std::string label;    // its English label (a check box's text)
    int row = 0;          // its place in the window, top to bottom
    bool hidden = false;  // kept without being shown, so that edits carry it
};

struct ChannelField {
    enum class Kind { Frequency, Offset, Duplex, Tone, List, Text, Digits, None };

    int column = 0;                  // ColRxFreq ... ColIdCode
    Kind kind = Kind::None;
    std::string title;               // the grid's column title, "RX Frequency"
    std::string layout;              // the grid's column layout ("S-R-R=080", see ChannelVocabulary.h)
    std::string shortName;           // rk40cli's name, "rx"; "" for a field it does not set
    std::string listName;            // the grid's list control, "cxPwrv"; "" without a list
    std::vector<std::string> items;  // List, Duplex: by record value
    std::string newChannel;          // a new channel's value, as the codec takes it; "" for none
    int checkedValue = -1;           // shown as a check box: the record value of a tick
    std::uint8_t TChannel::*value = nullptr;  // List, Duplex: the decoded channel's value
    std::string TChannel::*text = nullptr;    // Tone, Text, Digits: the decoded channel's text
    RecordPlace place;               // memory channels (and frequency-mode records for their own fields)
    std::uint8_t invert = 0;         // List: the record holds the item index XOR this
    int offered = 0;                 // List: the items a window setting the field offers (0: all);
                                     // the rest are only shown and carried
    int length = 0;                  // typed fields: the most characters a window takes
    TextRule rule = TextRule::Frequency;  // typed fields: what may be typed
    ChannelEditControl edit;

    // Typed into a text cell (frequencies, tones, the name, the ID code)
    // rather than picked from a list.
    bool Typed() const;
};

// Columns 2 to 19, in column order.
const std::vector<ChannelField>& ChannelFields();
// By column number; null for 1, 20 and any other.
const ChannelField* FindChannelField(int column);
// By short name or grid title, without regard to case; null when unknown.
const ChannelField* FindChannelField(const std::string& name);
// The items a window that sets the field offers, by record value.
std::vector<std::string> OfferedItems(const ChannelField& field);
// The fields the channel edit window shows or carries, in its order.
std::vector<const ChannelField*> ChannelEditFields();

// A decoded channel's field as the grid shows it in English: a frequency with
// five decimals ("" for a receive-only transmit), a tone or "None", a list
// item, the name, the ID code.
std::string ChannelFieldText(const ChannelField& field, const TChannel& channel);
