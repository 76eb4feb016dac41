// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetCommand.h"

#include <algorithm>
#include <iostream>

#include "ChannelEdits.h"
#include "files/SetLanguage.h"
#include "core/FrequencyModeEditing.h"
#include "core/Globals.h"
#include "core/ImageLayout.h"
#include "core/SettingsTable.h"

namespace {

// "5", "1-16"
std::pair<int, int> ChannelRange(const RadioDocument& doc, const std::string& text) {
    const auto dash = text.find('-');
    try {
        std::size_t used = 0;
        const int first = std::stoi(text.substr(0, dash), &used);
        if (used != (dash == std::string::npos ? text.size() : dash)) throw std::invalid_argument(text);
        int last = first;
        if (dash != std::string::npos) {
            last = std::stoi(text.substr(dash + 1), &used);
            if (used != text.size() - dash - 1) throw std::invalid_argument(text);
        }
        if (first < 1 || last > doc.ChannelCount || first > last)
            throw UsageError("channels are numbered 1 to " + std::to_string(doc.ChannelCount) + ": \"" + text + "\"");
        return {first, last};
    } catch (const std::logic_error&) {
        throw UsageError("not a channel, a range of channels, vfo-a, vfo-b, opt, vox, fm, scan or dtmf: \"" + text + "\"");
    }
}

std::string FrequencyModeFieldNames() {
    std::string names;
    for (const FrequencyModeField& f : FrequencyModeFields())
        names += std::string(names.empty() ? "" : ", ") + f.alias + " (" + f.control + ")";
    return names;
}

struct Group {
    enum Kind { None, Channels, FrequencyMode, Settings } kind = None;
    int first = 0, last = 0;  // channels, or the record
    std::string name;
};

void EditFrequencyMode(RadioDocument& doc, const Group& g, const std::string& key, const std::string& value) {
    const FrequencyModeField* field = FindFrequencyModeField(key);
    if (!field) throw UsageError("unknown field \"" + key + "\" of " + g.name + "; fields: " + FrequencyModeFieldNames());
    try {
        ApplyFrequencyModeEdit(doc, g.first, *field, value);
    } catch (const FrequencyRefused&) {
        throw RefusedEdit(g.name + ": " + Lang().Caution + ": " + FrequencyRefusal(doc));
    } catch (const FieldValueError& e) {
        throw UsageError(g.name + ": " + e.what());
    }
}

std::string SettingKeys(const std::string& window) {
    std::string keys;
    for (const SettingField* f : WindowFields(window))
        if (f->encode && !f->hidden) keys += (keys.empty() ? "" : ", ") + f->control;
    return keys;
}

// A function setting, changed exactly as its window stores a change.
void EditSetting(RadioDocument& doc, const Group& g, const std::string& key, const std::string& value) {
    const SettingField* field = FindSetting(g.name, key);
    if (!field)
        throw UsageError("unknown key \"" + key + "\" of " + g.name + "; keys: " + SettingKeys(g.name) +
                         " (rk40cli settings " + g.name + " lists them)");
    try {
        SettingValues values = DecodeSettings(doc, g.name);
        values[field->control] = ParseSettingText(*field, value);
        StoreSetting(doc, g.name, values, field->control);
    } catch (const FieldValueError& e) {
        throw UsageError(g.name + ": " + e.what());
    }
}

bool IsSettingsGroup(const std::string& name) {
    const auto& windows = SettingWindows();
    return std::find(windows.begin(), windows.end(), name) != windows.end();
}

}  // namespace

void ApplySetArguments(RadioDocument& doc, const std::vector<std::string>& args) {
    Group group;
    bool any = false;
    for (const std::string& arg : args) {
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            group.name = arg;
            if (IsSettingsGroup(arg)) {
                group.kind = Group::Settings;
            } else if (arg == "vfo-a" || arg == "vfo-b") {
                group.kind = Group::FrequencyMode;
                group.first = group.last = arg == "vfo-a" ? Layout::VfoA : Layout::VfoB;
            } else {
                group.kind = Group::Channels;
                std::tie(group.first, group.last) = ChannelRange(doc, arg);
            }
            continue;
        }
        const std::string key = arg.substr(0, eq), value = arg.substr(eq + 1);
        switch (group.kind) {
            case Group::None: throw UsageError("name what to set (a channel, vfo-a, opt, ...) before \"" + arg + "\"");
            case Group::FrequencyMode: EditFrequencyMode(doc, group, key, value); break;
            case Group::Settings: EditSetting(doc, group, key, value); break;
            case Group::Channels: {
                const int column = FieldColumn(key);
                if (column < 0) throw UsageError("unknown field \"" + key + "\"; fields: " + FieldNames());
                for (int channel = group.first; channel <= group.last; ++channel) ApplyEdit(doc, channel, column, value);
                break;
            }
        }
        any = true;
    }
    if (!any) throw UsageError("nothing to set: give a channel, vfo-a, vfo-b or a settings group, then FIELD=VALUE");
}
