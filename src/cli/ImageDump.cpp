// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageDump.h"

#include <cctype>
#include <iomanip>
#include <sstream>

#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/ChannelList.h"
#include "core/ChannelVocabulary.h"
#include "core/FrequencyCodec.h"
#include "core/FrequencyModeEditing.h"
#include "core/NumberText.h"
#include "core/RadioInformation.h"
#include "core/SettingsTable.h"
#include "core/TextCodecs.h"

namespace {

// The frequency mode records by the names set gives them, with the editor's.
constexpr struct {
    // key names the record in the JSON dump; name is shown in the text dump and stored as the
    // record's "record" value.
    const char* key;
    const char* name;
    int record;
} Records[] = {{"vfo-a", "Freq_Down", Layout::VfoA}, {"vfo-b", "Freq_Up", Layout::VfoB}};

// The channel grid's voice mode field, reused for both frequency mode records.
const ChannelField& VoiceMode() { return *FindChannelField(ColVoiceMode); }

// A field as the windows show it: its text, or for a check box whether it is ticked.
Json FieldValue(const ChannelField& f, const TChannel& ch) {
    // A check box field (a non-negative checkedValue and a member pointer) gives true only when
    // the member equals checkedValue; every other field gives its grid text.
    if (f.checkedValue >= 0 && f.value) return ch.*f.value == f.checkedValue;
    return ChannelFieldText(f, ch);
}

// A frequency-mode record as the frequency mode editor shows it.
Json FrequencyMode(RadioDocument& doc, int record, const char* name) {
    TChannel ch;
    DecodeChannel(doc, record, ch);
    Json j;
    j["record"] = name;
    for (const FrequencyModeField& f : FrequencyModeFields()) {
        if (f.kind == FrequencyModeField::Step) continue;  // shared by both records
        const std::string text = FrequencyModeText(doc, f, ch);
        // A check field is true only when its text is exactly "On".
        if (f.kind == FrequencyModeField::Check)
            j[f.alias] = text == "On";
        else
            j[f.alias] = text;
    }
    // Voice mode is added under the same key that channels use for it.
    j[FieldKey(VoiceMode())] = ChannelFieldText(VoiceMode(), ch);
    return j;
}

}  // namespace

std::string FieldKey(const ChannelField& f) {
    // The short name is used when there is one; otherwise the title is lowercased with spaces
    // turned into underscores, so "Voice Mode" gives "voice_mode".
    if (!f.shortName.empty()) return f.shortName;
    std::string key;
    for (const char c : f.title) key += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

Json DumpChannel(RadioDocument& doc, int channel) {
    TChannel ch;
    // A channel that does not decode is empty and gives null, which DumpImage leaves out of the
    // list.
    if (!DecodeChannel(doc, channel, ch)) return nullptr;
    Json j;
    j["channel"] = channel;
    // Fields follow the native list's column order; the number column is skipped because the
    // "channel" key already holds it.
    for (int column : NativeColumns())
        if (column != ColNumber) {
            const ChannelField& f = *FindChannelField(column);
            j[FieldKey(f)] = FieldValue(f, ch);
        }
    return j;
}

Json DumpImage(RadioDocument& doc) {
    const RadioDocument& all = doc;
    Json d;
    const RadioInformation info = ReadRadioInformation(doc);
    d["model"] = {{"name", info.model}, {"code", all.ModelCode}};
    Json bands = Json::array();
    // A band whose low edge is 0 is left out, while the band numbers stay 1-based by index, so a
    // skipped band leaves a gap in the numbering.
    for (int i = 0; i < Layout::Bands; ++i)
        if (all.Band[i].Lo != 0)
            bands.push_back({{"band", i + 1}, {"low", FormatFrequency(all.Band[i].Lo)}, {"high", FormatFrequency(all.Band[i].Hi)}});
    d["bands"] = bands;
    d["bandText"] = info.bands;
    d["writeTime"] = info.writeTime;
    // Trailing blanks are cut. For an all-blank serial, find_last_not_of gives npos, npos + 1
    // wraps to 0, and the result is "".
    d["serialNumber"] = info.serial.substr(0, info.serial.find_last_not_of(' ') + 1);

    Json channels = Json::array();
    for (int n = 1; n <= all.ChannelCount; ++n)
        if (Json c = DumpChannel(doc, n); !c.is_null()) channels.push_back(std::move(c));
    d["channels"] = std::move(channels);

    Json modes;
    // The step is shared by both records, so it is decoded once, with an empty channel.
    modes["step"] = FrequencyModeText(doc, *FindFrequencyModeField("step"), TChannel{});
    for (const auto& r : Records) modes[r.key] = FrequencyMode(doc, r.record, r.name);
    d["frequencyModes"] = std::move(modes);

    Json presets = Json::array();
    for (int n = 1; n <= Layout::FmPresets; ++n) {
        const double mhz = GetFmPreset(doc, n);
        // A negative preset frequency means an empty slot, shown as null so that positions keep
        // their preset numbers.
        presets.push_back(mhz < 0 ? Json(nullptr) : Json(FormatFrequency(mhz)));
    }
    d["fm"] = {{"tuned", FormatFrequency(GetFmPreset(doc, Layout::FmTuned))}, {"presets", std::move(presets)}};

    // Every function window's settings, as each window shows them.
    Json settings;
    for (const std::string& window : SettingWindows()) {
        const SettingValues values = DecodeSettings(doc, window);
        Json group;
        for (const SettingField* f : WindowFields(window)) {
            // at throws when the decoded values lack a control the window lists.
            const SettingValue& v = values.at(f->control);
            // A check box is true only when its item is 1.
            if (f->kind == SettingField::Check)
                group[f->control] = v.item == 1;
            else
                group[f->control] = SettingText(*f, v);
        }
        settings[window] = std::move(group);
    }
    d["settings"] = std::move(settings);
    return d;
}

namespace {

// Strings are printed bare, booleans as words, null as "-", and anything else as its JSON text.
std::string Cell(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_null()) return "-";
    return v.dump();
}

}  // namespace

// The channel table is decoded again from `doc`; every other section is read from the dump `d`.
std::string DumpText(RadioDocument& doc, const Json& d) {
    std::ostringstream out;
    out << "Model:          " << Cell(d["model"]["name"]) << " (" << Cell(d["model"]["code"]) << ")\n"
        << "Bands:          " << Cell(d["bandText"]) << "\n"
        << "Write time:     " << Cell(d["writeTime"]) << "\n"
        << "Serial number:  " << Cell(d["serialNumber"]) << "\n\n";

    // The channels as the grid shows them, under its column titles.
    std::vector<std::vector<std::string>> rows{{}};
    for (int column : NativeColumns()) rows.front().push_back(ColumnTitle(column));
    for (int n = 1; n <= doc.ChannelCount; ++n) {
        TChannel ch;
        if (!DecodeChannel(doc, n, ch)) continue;
        std::vector<std::string>& row = rows.emplace_back();
        for (int column : NativeColumns())
            row.push_back(column == ColNumber ? std::to_string(n) : ChannelFieldText(*FindChannelField(column), ch));
    }
    out << "Memory channels in use: " << rows.size() - 1 << "\n";
    if (rows.size() > 1) {
        // Each column is as wide as its longest cell, title included, plus two spaces; for
        // example, a title of 12 characters over 8-character cells gives a 14-character column.
        std::vector<std::size_t> widths(rows.front().size(), 0);
        for (const auto& row : rows)
            for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
        for (const auto& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) out << std::left << std::setw(int(widths[i]) + 2) << row[i];
            out << "\n";
        }
    }
    const Json& modes = d["frequencyModes"];
    out << "\nFrequency mode (step " << Cell(modes["step"]) << " kHz)\n";
    for (const auto& r : Records) {
        const Json& record = modes[r.key];
        out << "  " << r.name << ":";
        for (const FrequencyModeField& f : FrequencyModeFields())
            if (f.kind != FrequencyModeField::Step) out << "  " << f.label << " " << Cell(record[f.alias]);
        out << "  " << VoiceMode().title << " " << Cell(record[FieldKey(VoiceMode())]) << "\n";
    }
    out << "\nFM radio: tuned " << Cell(d["fm"]["tuned"]) << " MHz\n";
    int n = 1;
    // n counts empty presets too, so each shown preset keeps the number of its slot.
    for (const Json& p : d["fm"]["presets"]) {
        if (!p.is_null()) out << "  preset " << n << ": " << Cell(p) << " MHz\n";
        ++n;
    }
    for (const std::string& window : SettingWindows()) {
        out << "\n" << SettingWindowTitle(window) << " (" << window << ")\n";
        for (const SettingField* f : WindowFields(window)) {
            // The window's preset controls are skipped because the FM section above already lists
            // them.
            if (f->control.rfind("preset", 0) == 0) continue;  // listed with the FM radio above
            // A field without a label is shown by its control name in parentheses.
            const std::string label = f->label.empty() ? "(" + f->control + ")" : Trim(f->label);
            out << "  " << std::left << std::setw(38) << label << Cell(d["settings"][window][f->control]) << "\n";
        }
    }
    return out.str();
}
