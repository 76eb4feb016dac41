// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintContent.h"

#include <cctype>

#include "ChannelCodec.h"
#include "ChannelFields.h"
#include "ChannelVocabulary.h"
#include "NumberText.h"
#include "SettingsTable.h"

namespace {

// The language file section holding the channel grid's words.
constexpr const char* GridSection = "fChsInfo";

}  // namespace

// "065@RX Frequency" in the column table: the title after the width; a "|"
// breaks a title over two lines on screen, on paper it is a blank.
std::string ColumnTitleText(const WordLookup& words, int column) {
    // The built-in title is the fallback. Only the text after the first '@' is kept, and each '|'
    // becomes a blank: "065@RX Frequency" gives "RX Frequency".
    std::string value = words(GridSection, "ColShow." + std::to_string(column), ColumnTitle(column));
    if (const auto at = value.find('@'); at != std::string::npos) value = value.substr(at + 1);
    for (char& c : value)
        if (c == '|') c = ' ';
    return value;
}

std::string ChannelCellText(const WordLookup& words, const ChannelField& f, const TChannel& ch, const std::string& none) {
    const std::string text = ChannelFieldText(f, ch);
    switch (f.kind) {
        case ChannelField::Kind::Tone:
            // A tone field whose tone string is empty shows the `none` word instead of the codec's
            // text.
            return (f.column == ColRxTone ? ch.RxTone : ch.TxTone).empty() ? none : text;
        case ChannelField::Kind::List:
            // A list field looks up "<listName>.<stored value>" and falls back to the codec's
            // text.
            return words(GridSection, f.listName + "." + std::to_string(ch.*(f.value)), text);
        default: return text;
    }
}

std::string SettingValueText(const WordLookup& words, const SettingField& f, const SettingValue& value) {
    const std::string text = SettingText(f, value);
    if (f.kind == SettingField::List)
        return words(SettingWindowSection(f.window), f.control + "." + std::to_string(value.item), text);
    // Check boxes use the shared Language words for on and off.
    if (f.kind == SettingField::Check) return words("Language", value.item == 1 ? "CheckOn" : "CheckOff", text);
    return text;
}

std::string SettingLabelText(const WordLookup& words, const SettingField& f) {
    // The caption key swaps the control's two-letter prefix for "l": "cxSqlLv" gives
    // "lSqlLv.Caption". Trim drops blanks a label carries, as in "Squelch level ".
    return Trim(words(SettingWindowSection(f.window), "l" + f.control.substr(2) + ".Caption", f.label));
}

std::string SettingWindowSection(const std::string& window) {
    std::string name = window;
    // "opt" gives "fOptFun"; an empty window name gives "fFun".
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "f" + name + "Fun";
}

PrintContent MakePrintContent(const RadioDocument& original, const std::string& file, const std::string& date,
                              const WordLookup& words) {
    // Work is done on a copy because the decoders take a non-const document; the manual frequency
    // decoder can change the document's state.
    RadioDocument doc = original;
    PrintContent c;
    c.model = doc.ModelName;
    c.bands = doc.BandText;
    c.file = file;
    c.date = date;

    std::vector<int> columns;
    for (int n = ColNumber; n <= ColMore; ++n)
        if (ColumnLayout(n).starts_with("S")) columns.push_back(n);
    for (int n : columns) c.titles.push_back(ColumnTitleText(words, n));
    // The "none" word falls back to the first tone choice's text.
    const std::string none = words(GridSection, "lNone.Caption", ToneChoiceTexts()[0]);
    for (int channel = 1; channel <= doc.ChannelCount; ++channel) {
        TChannel ch;
        // A channel that does not decode is left out, so rows hold only channels in use.
        if (!DecodeChannel(doc, channel, ch)) continue;
        std::vector<std::string> row;
        for (int n : columns) {
            const ChannelField* f = FindChannelField(n);
            // A column with no channel field, such as the number column, shows the channel number.
            row.push_back(f ? ChannelCellText(words, *f, ch, none) : std::to_string(channel));
        }
        c.rows.push_back(std::move(row));
    }

    for (const std::string& window : SettingWindows()) {
        const std::string section = SettingWindowSection(window);
        PrintContent::Group group{words(section, section + ".Caption", SettingWindowTitle(window)), {}};
        const SettingValues values = DecodeSettings(doc, window);
        for (const SettingField* f : WindowFields(window)) {
            // Hidden fields, and fields without a label such as the FM upper bound, are left off
            // the printout.
            if (f->hidden || f->label.empty()) continue;
            const std::string label = SettingLabelText(words, *f);
            // at() finds every control, because DecodeSettings decoded each field of this window.
            group.fields.emplace_back(label, SettingValueText(words, *f, values.at(f->control)));
        }
        c.settings.push_back(std::move(group));
    }
    return c;
}
