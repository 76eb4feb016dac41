// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's function settings as one table: for every field of the five
// function windows (optional functions, VOX, FM radio, scan, DTMF) the window
// it belongs to, its control, its English label, its list items and the
// codec that decodes it from the image and encodes it back. The windows, the
// command-line tool and the tests read this table; where a field lives
// (offset and mask, or a special codec) is written down only here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FieldValueError.h"
#include "RadioDocument.h"
#include "TextRules.h"

struct SettingValue {
    int item = -1;     // lists: the item index, -1 for no selection; check boxes: 1 checked, 0 not
    std::string text;  // text fields
    bool operator==(const SettingValue&) const = default;
};
using SettingValues = std::map<std::string, SettingValue>;  // by control name

// Bits of the image a field stores: `mask` of the byte at `offset`.
struct ImageBits {
    std::size_t offset;
    std::uint8_t mask;
};

struct SettingField {
    enum Kind { List, Check, Text, ReadOnly };
    enum class Entry { None, Name, Dtmf, Digits, Frequency };  // what may be typed into a text field

    std::string window;   // "opt", "vox", "fm", "scan", "dtmf"
    std::string control;  // "cxSqlLv"
    std::string label;    // the window's English label, "" for none
    Kind kind = List;
    std::vector<std::string> items;
    int listTag = 0;          // translation tag of the list (-2 never, -3 first item only)
    bool hidden = false;      // the window carries it without showing it
    bool storedAlone = false; // a change writes only this field; any other change writes every
                              // field of the window that is not stored alone
    Entry entry = Entry::None;
    int maxLength = 0;        // text fields
    std::string page;         // the DTMF window's page: "Encode" or "Decode"
    std::vector<ImageBits> place;  // what it stores in the image (comparisons name bytes by it)
    bool namesChannel = false;     // its item is a memory channel's number, 0 none: it follows moves
    // Decoding may repair what the windows repair (an FM preset out of its limits).
    std::function<SettingValue(RadioDocument&)> decode;
    // Stores a value and gives it back as the window then shows it; null for
    // read-only fields.
    std::function<SettingValue(RadioDocument&, const SettingValue&)> encode;
    std::function<bool(const RadioDocument&)> enabled;  // null: always
};

// Every field, window by window, in each window's order.
const std::vector<SettingField>& SettingsTable();
const std::vector<std::string>& SettingWindows();  // "opt", "vox", "fm", "scan", "dtmf"
std::string SettingWindowTitle(const std::string& window);  // "Optional Function", ...
// What a field takes, in words: its items, "on or off", a kind of text.
std::string SettingTakes(const RadioDocument& doc, const SettingField& field);
// What may be typed into a text field of this entry.
TextRule EntryRule(SettingField::Entry entry);
std::vector<const SettingField*> WindowFields(const std::string& window);
// By control name, or by the English label without its unit ("Squelch level",
// "TX Time Out"), without regard to case; null when unknown.
const SettingField* FindSetting(const std::string& window, const std::string& key);
// The label without its unit in brackets and without blanks at its ends.
std::string PlainLabel(const SettingField& field);
std::string PlainLabel(const std::string& label);

// What a window shows when it opens. Decoding repairs what the windows repair
// (an FM preset outside its limits, the manual frequency of a model without it).
SettingValues DecodeSettings(RadioDocument& doc, const std::string& window);
// A change of one control, stored as the window stores it: a field stored
// alone writes itself; a change of any other field writes every field of the
// window that is not stored alone, from `values`. Returns the
// changed field's value as the window shows it afterwards. Throws
// FieldValueError, writing nothing, for a control the window hides or disables.
SettingValue StoreSetting(RadioDocument& doc, const std::string& window, const SettingValues& values,
                          const std::string& changed);

// The text a window shows for a value: the list item, "On"/"Off" for a check
// box, the text itself.
std::string SettingText(const SettingField& field, const SettingValue& value);
// A value from a text as a user gives it on the command line: a list item as
// shown, on/off for a check box, a text as typed. Throws FieldValueError
// naming the field and what it takes.
SettingValue ParseSettingText(const SettingField& field, const std::string& text);
