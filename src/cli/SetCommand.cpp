// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetCommand.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "ChannelEdits.h"
#include "files/SetLanguage.h"
#include "core/FrequencyModeEditing.h"
#include "core/Globals.h"
#include "core/ChannelFields.h"
#include "core/ImageLayout.h"
#include "core/NumberText.h"
#include "core/TextRules.h"
#include "core/SettingsTable.h"

namespace {

// "5", "1-16"
std::pair<int, int> ChannelRange(const RadioDocument& doc, const std::string& text) {
    const auto dash = text.find('-');
    try {
        std::size_t used = 0;
        // stoi must use all the text before the dash and all the text after it, so "5x" or "1-16x"
        // is refused. Any stoi failure, such as "-3" with nothing before its dash, becomes the
        // "not a channel" error.
        const int first = std::stoi(text.substr(0, dash), &used);
        if (used != (dash == std::string::npos ? text.size() : dash)) throw std::invalid_argument(text);
        int last = first;
        if (dash != std::string::npos) {
            last = std::stoi(text.substr(dash + 1), &used);
            if (used != text.size() - dash - 1) throw std::invalid_argument(text);
        }
        // A reversed range such as "9-3" is refused, as is one reaching outside 1..ChannelCount.
        if (first < 1 || last > doc.ChannelCount || first > last)
            throw UsageError("channels are numbered 1 to " + std::to_string(doc.ChannelCount) + ": \"" + text + "\"");
        return {first, last};
    } catch (const std::logic_error&) {
        throw UsageError("not a channel, a range of channels, vfo-a, vfo-b, opt, vox, fm, scan or dtmf: \"" + text + "\"");
    }
}

std::string FrequencyModeFieldNames() {
    std::string names;
    // Each field is listed as "alias (control)", separated by commas.
    for (const FrequencyModeField& f : FrequencyModeFields())
        names += std::string(names.empty() ? "" : ", ") + f.alias + " (" + f.control + ")";
    return names;
}

// The group that FIELD=VALUE words apply to. Each bare word replaces it. For vfo-a and vfo-b,
// first and last both hold the record.
struct Group {
    enum Kind { None, Channels, FrequencyMode, Settings } kind = None;
    int first = 0, last = 0;  // channels, or the record
    std::string name;
};

// A value the rules stored as given: but for blanks at its ends, and for the
// case of a choice; the same number (a decimal comma, trailing zeros); the
// same on or off.
bool StoredAsGiven(const std::string& given, const std::string& stored, bool caseCounts) {
    // For example, " 12,50" and "12.5" match as numbers, and "Yes" and "on" match as on/off. With
    // caseCounts, "abc" and "ABC" differ.
    const std::string a = Trim(given), b = Trim(stored);
    if (a == b || (!caseCounts && Lower(a) == Lower(b))) return true;
    const auto number = [](std::string text, double& value) {
        std::replace(text.begin(), text.end(), ',', '.');
        return TryParseFloat(text, value);
    };
    double x = 0, y = 0;
    // When both sides read as numbers, the number alone decides, with no on/off check after it.
    if (number(a, x) && number(b, y)) return x == y;
    const auto onOff = [](const std::string& text) {
        const std::string t = Lower(text);
        return t == "on" || t == "yes" || t == "true" || t == "1" ? 1 : t == "off" || t == "no" || t == "false" || t == "0" ? 0 : -1;
    };
    // Text that is neither a number nor an on/off word, and differs after trimming, counts as
    // changed.
    return onOff(a) >= 0 && onOff(a) == onOff(b);
}

// "channel 5", "channels 1-16", "channels 1, 3, 7-9"
std::string ChannelsText(const std::vector<int>& channels) {
    std::string text;
    // Runs of consecutive numbers are joined: [1,2,3,7,9] gives "channels 1-3, 7, 9". The input is
    // expected ascending, as ApplySetArguments collects it.
    for (std::size_t i = 0; i < channels.size();) {
        std::size_t j = i;
        while (j + 1 < channels.size() && channels[j + 1] == channels[j] + 1) ++j;
        text += (text.empty() ? "" : ", ") + std::to_string(channels[i]) +
                (j > i ? "-" + std::to_string(channels[j]) : "");
        i = j + 1;
    }
    return (channels.size() == 1 ? "channel " : "channels ") + text;
}

std::string EditFrequencyMode(RadioDocument& doc, const Group& g, const std::string& key, const std::string& value) {
    const FrequencyModeField* field = FindFrequencyModeField(key);
    if (!field) throw UsageError("unknown field \"" + key + "\" of " + g.name + "; fields: " + FrequencyModeFieldNames());
    try {
        return ApplyFrequencyModeEdit(doc, g.first, *field, value);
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

// A function setting, changed exactly as its window stores a change; returns
// what the window shows when it opens again.
std::string EditSetting(RadioDocument& doc, const Group& g, const std::string& key, const std::string& value) {
    const SettingField* field = FindSetting(g.name, key);
    if (!field)
        throw UsageError("unknown key \"" + key + "\" of " + g.name + "; keys: " + SettingKeys(g.name) +
                         " (rk40cli settings " + g.name + " lists them)");
    try {
        // All the window's values are decoded, one is changed and all are stored back, so the
        // others go back as they were. Decoding again gives what the window would show, which may
        // differ from what was typed.
        SettingValues values = DecodeSettings(doc, g.name);
        values[field->control] = ParseSettingText(*field, value);
        StoreSetting(doc, g.name, values, field->control);
        return SettingText(*field, DecodeSettings(doc, g.name).at(field->control));
    } catch (const FieldValueError& e) {
        throw UsageError(g.name + ": " + e.what());
    }
}

bool IsSettingsGroup(const std::string& name) {
    const auto& windows = SettingWindows();
    return std::find(windows.begin(), windows.end(), name) != windows.end();
}

}  // namespace

// Arguments are read left to right: a word without '=' picks the group, and each FIELD=VALUE after
// it edits that group. The result holds one line for each value stored differently from how it was
// given.
std::vector<std::string> ApplySetArguments(RadioDocument& doc, const std::vector<std::string>& args) {
    Group group;
    bool any = false;
    std::vector<std::string> replaced;
    const auto report = [&](const std::string& where, const std::string& key, const std::string& given,
                            const std::string& stored) {
        replaced.push_back(where + " " + key + ": \"" + given + "\" stored as \"" + stored + "\"");
    };
    for (const std::string& arg : args) {
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            group.name = arg;
            // Tested in this order: a settings window's name, then vfo-a or vfo-b, and anything
            // else must be a channel or range, or ChannelRange throws.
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
            case Group::FrequencyMode: {
                const std::string stored = EditFrequencyMode(doc, group, key, value);
                if (!StoredAsGiven(value, stored, false)) report(group.name, key, value, stored);
                break;
            }
            case Group::Settings: {
                const std::string stored = EditSetting(doc, group, key, value);
                // Case counts only for settings entered as names, so "ON" stored as "on" elsewhere
                // is not reported.
                const bool caseCounts = FindSetting(group.name, key)->entry == SettingField::Entry::Name;
                if (!StoredAsGiven(value, stored, caseCounts)) report(group.name, key, value, stored);
                break;
            }
            case Group::Channels: {
                const int column = FieldColumn(key);
                if (column < 0) throw UsageError("unknown field \"" + key + "\"; fields: " + FieldNames());
                // A range stored alike is said once.
                std::map<std::string, std::vector<int>> storedAs;
                for (int channel = group.first; channel <= group.last; ++channel)
                    if (const std::string stored = ApplyEdit(doc, channel, column, value);
                        !StoredAsGiven(value, stored, column == ColName))
                        storedAs[stored].push_back(channel);
                for (const auto& [stored, channels] : storedAs) report(ChannelsText(channels), key, value, stored);
                break;
            }
        }
        // Set only after a FIELD=VALUE was applied, so group names alone still end in the error
        // below.
        any = true;
    }
    if (!any) throw UsageError("nothing to set: give a channel, vfo-a, vfo-b or a settings group, then FIELD=VALUE");
    return replaced;
}
