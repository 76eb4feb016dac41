// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields of a channel as the windows, the command line, channel lists,
// comparisons and printouts know them: one row per column number 2 to 19
// with its grid title, its short name on the command line, its list items
// (the item index is the record value, so their order is part of the data
// format), what a new channel holds and, where a window shows it as a check
// box, what a tick stands for. Where a field lives in the record is the
// channel codec's business (ChannelCodec.h); this table says what it is.

#include <cstdint>
#include <string>
#include <vector>

#include "AllClass.h"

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

struct ChannelField {
    enum class Kind { Frequency, Offset, Duplex, Tone, List, Text, Digits, None };

    int column;                      // ColRxFreq ... ColIdCode
    Kind kind;
    std::string title;               // the grid's column title, "RX Frequency"
    std::string layout;              // the grid's column layout ("S-R-R=080", see ChannelVocabulary.h)
    std::string shortName;           // rk40cli's name, "rx"; "" for a field it does not set
    std::string listName;            // the grid's list control, "cxPwrv"; "" without a list
    std::vector<std::string> items;  // List: by record value
    std::string newChannel;          // a new channel's value, as the codec takes it; "" for none
    int checkedValue = -1;           // shown as a check box: the record value of a tick
    std::uint8_t TChannel::*value = nullptr;  // List: the decoded channel's value
};

// Columns 2 to 19, in column order.
const std::vector<ChannelField>& ChannelFields();
// By column number; null for 1, 20 and any other.
const ChannelField* FindChannelField(int column);
// By short name or grid title, without regard to case; null when unknown.
const ChannelField* FindChannelField(const std::string& name);

// A decoded channel's field as the grid shows it in English: a frequency with
// five decimals ("" for a receive-only transmit), a tone or "None", a list
// item, the name, the ID code.
std::string ChannelFieldText(const ChannelField& field, const TChannel& channel);
