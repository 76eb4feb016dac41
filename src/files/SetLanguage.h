// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Language files: <language name>.Ini in the program's folder. Section
// "Language" holds the message table; one section per window holds that
// window's captions, hints and list items.

#include <string>
#include <vector>

#include "core/AllClass.h"
#include "core/PrintContent.h"

class RadioDocument;
struct ChannelReference;
struct ValueRepair;

struct MessageKey {
    const char* key;
    std::string TLanguage::*field;
    const char* english;
};

// The 22 messages in the order they are read from the file.
const std::vector<MessageKey>& MessageKeys();

// The program's texts beyond the 22 messages, by key, also in section
// "Language" of a language file: words for the windows and messages the
// program added (a lost line, a verification, a permission, undo, imports).
struct ExtraTextKey {
    const char* key;
    const char* english;
};
const std::vector<ExtraTextKey>& ExtraTextKeys();
// The text in the current language; an unknown key gives the key itself.
std::string ExtraText(const std::string& key);
// `text` with its "%1", "%2" and "%3" replaced.
std::string Filled(std::string text, const std::string& first, const std::string& second = {},
                   const std::string& third = {});
// A typed frequency refused: the caution text, then the bands it must lie in.
std::string FrequencyRefusal(const RadioDocument& doc);
// A setting that followed a channel move, in the current language:
// "Priority Channel follows its channel: 4 (HILLTOP) is now channel 7."
std::string MovedReferenceText(const ChannelReference& reference);
// A value decoding repaired, in the current language: "Channel 20, RX
// Frequency: 150.00000 MHz is outside the bands; shown as 430.00000."
std::string RepairText(const ValueRepair& repair);

std::string LanguageFilePath(const std::string& languageName);
// The shipped language a locale names ("zh_CN.UTF-8" gives "Chinese"); any
// other locale, "C" and "" give "English".
std::string LanguageForLocale(const std::string& locale);
// The language code of a shipped language ("Chinese" gives "zh"); "en" for any other.
std::string LanguageCode(const std::string& languageName);
// Every text of a language file by section and key, the given English text
// where the file has none (a printout's words).
WordLookup LanguageWords(const std::string& languageName);
// The words of the language in use: the message table as loaded, the rest from its file.
WordLookup CurrentWords();
void LoadMessageTable(const std::string& languageName);
// Appends the language file names (key "Language") and the display names
// (key named after the current language) from the settings file.
void LoadLanguageList(std::vector<std::string>& displayNames, std::vector<std::string>& fileNames);
