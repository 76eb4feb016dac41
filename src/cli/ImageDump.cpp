// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageDump.h"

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


// A frequency-mode record as the frequency mode editor shows it.
Json FrequencyMode(RadioDocument& doc, int record, const char* name) {
    TChannel ch;
    DecodeChannel(doc, record, ch);
    Json j;
    j["Record"] = name;
    for (const FrequencyModeField& f : FrequencyModeFields()) {
        if (f.kind == FrequencyModeField::Step) continue;  // shared by both records
        const std::string text = FrequencyModeText(doc, f, ch);
        if (f.kind == FrequencyModeField::Check)
            j[f.label] = text == "On";
        else
            j[f.label] = text;
    }
    j["Voice Mode"] = ChannelFieldText(*FindChannelField(ColVoiceMode), ch);
    return j;
}

}  // namespace

Json DumpChannel(RadioDocument& doc, int channel) {
    TChannel ch;
    if (!DecodeChannel(doc, channel, ch)) return nullptr;
    Json j;
    j[ColumnTitle(ColNumber)] = channel;
    for (int column : NativeColumns())
        if (column != ColNumber) j[ColumnTitle(column)] = ChannelFieldText(*FindChannelField(column), ch);
    return j;
}

Json DumpImage(RadioDocument& doc) {
    const RadioDocument& all = doc;
    Json d;
    const RadioInformation info = ReadRadioInformation(doc);
    d["model"] = {{"name", info.model}, {"code", all.ModelCode}};
    Json bands = Json::array();
    for (int i = 0; i < Layout::Bands; ++i)
        if (all.Band[i].Lo != 0)
            bands.push_back({{"band", i + 1}, {"low", FormatFrequency(all.Band[i].Lo)}, {"high", FormatFrequency(all.Band[i].Hi)}});
    d["bands"] = bands;
    d["bandText"] = info.bands;
    d["writeTime"] = info.writeTime;
    d["serialNumber"] = info.serial.substr(0, info.serial.find_last_not_of(' ') + 1);

    Json channels = Json::array();
    for (int n = 1; n <= all.ChannelCount; ++n)
        if (Json c = DumpChannel(doc, n); !c.is_null()) channels.push_back(std::move(c));
    d["channels"] = std::move(channels);

    Json modes;
    modes["Freq. Step[KHz]"] = FrequencyModeText(doc, *FindFrequencyModeField("step"), TChannel{});
    modes["records"] = Json::array({FrequencyMode(doc, Layout::VfoA, "Freq_Down"), FrequencyMode(doc, Layout::VfoB, "Freq_Up")});
    d["frequencyModes"] = std::move(modes);

    Json presets = Json::array();
    for (int n = 1; n <= Layout::FmPresets; ++n) {
        const double mhz = GetFmPreset(doc, n);
        presets.push_back(mhz < 0 ? Json(nullptr) : Json(FormatFrequency(mhz)));
    }
    d["fm"] = {{"tuned", FormatFrequency(GetFmPreset(doc, Layout::FmTuned))}, {"presets", std::move(presets)}};

    // Every function window's settings, as each window shows them.
    Json settings;
    for (const std::string& window : SettingWindows()) {
        const SettingValues values = DecodeSettings(doc, window);
        Json group;
        for (const SettingField* f : WindowFields(window)) {
            const SettingValue& v = values.at(f->control);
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

std::string Cell(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_null()) return "-";
    return v.dump();
}

}  // namespace

std::string DumpText(const Json& d) {
    std::ostringstream out;
    out << "Model:          " << Cell(d["model"]["name"]) << " (" << Cell(d["model"]["code"]) << ")\n"
        << "Bands:          " << Cell(d["bandText"]) << "\n"
        << "Write time:     " << Cell(d["writeTime"]) << "\n"
        << "Serial number:  " << Cell(d["serialNumber"]) << "\n\n";

    const Json& channels = d["channels"];
    out << "Memory channels in use: " << channels.size() << "\n";
    if (!channels.empty()) {
        std::vector<std::string> keys;
        std::vector<std::size_t> widths;
        for (const auto& [key, value] : channels.front().items()) {
            keys.push_back(key);
            widths.push_back(key.size());
        }
        for (const Json& c : channels)
            for (std::size_t i = 0; i < keys.size(); ++i) widths[i] = std::max(widths[i], Cell(c[keys[i]]).size());
        for (std::size_t i = 0; i < keys.size(); ++i) out << std::left << std::setw(int(widths[i]) + 2) << keys[i];
        out << "\n";
        for (const Json& c : channels) {
            for (std::size_t i = 0; i < keys.size(); ++i)
                out << std::left << std::setw(int(widths[i]) + 2) << Cell(c[keys[i]]);
            out << "\n";
        }
    }
    out << "\nFrequency mode (step " << Cell(d["frequencyModes"]["Freq. Step[KHz]"]) << " kHz)\n";
    for (const Json& r : d["frequencyModes"]["records"]) {
        out << "  " << Cell(r["Record"]) << ":";
        for (const auto& [key, value] : r.items())
            if (key != "Record") out << "  " << key << " " << Cell(value);
        out << "\n";
    }
    out << "\nFM radio: tuned " << Cell(d["fm"]["tuned"]) << " MHz\n";
    int n = 1;
    for (const Json& p : d["fm"]["presets"]) {
        if (!p.is_null()) out << "  preset " << n << ": " << Cell(p) << " MHz\n";
        ++n;
    }
    for (const std::string& window : SettingWindows()) {
        out << "\n" << SettingWindowTitle(window) << " (" << window << ")\n";
        for (const SettingField* f : WindowFields(window)) {
            if (f->control.rfind("preset", 0) == 0) continue;  // listed with the FM radio above
            const std::string label = f->label.empty() ? "(" + f->control + ")" : Trim(f->label);
            out << "  " << std::left << std::setw(38) << label << Cell(d["settings"][window][f->control]) << "\n";
        }
    }
    return out.str();
}
