// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own settings, SysInfo.Ini, section "SysInfo": port, language
// choice and the serial-number values. The file is kept beside the program
// when that folder is writable and already holds one (a portable copy, the
// build folder); otherwise in the user's configuration folder,
// $XDG_CONFIG_HOME/RK40Cps (~/.config/RK40Cps), created when first saved.

#include <string>
#include <string_view>
#include <vector>

constexpr const char* SettingsFileName = "SysInfo.Ini";
constexpr const char* SettingsSection = "SysInfo";
constexpr const char* DefaultLanguageList = "English|Chinese";
constexpr std::size_t MaxRecentFiles = 8;

std::string SettingsFilePath();  // throws FileError when the user has no folder for it
// The same, or "" when there is no such folder (every setting then takes its default).
std::string ReadableSettingsFilePath();
// The folder of SysInfo.Ini, with a trailing "/"; chosen at its first use
// after InitDataModule and kept.
std::string SettingsFolder();
// $XDG_CONFIG_HOME/RK40Cps/, or ~/.config/RK40Cps/ without it.
std::string UserSettingsFolder();
// The choice itself: the program's folder when it is writable and holds the file.
std::string ChooseSettingsFolder(const std::string& programDir, bool programDirWritable);

// Splits a list value: items separated by "|" or blanks; blanks and control
// characters before an item are skipped; an item in double quotes may hold
// blanks and "|", a doubled double quote standing for one.
std::vector<std::string> SplitList(std::string_view text);

void LoadSettings();
// Writes Com (unless the port was given at start), Language_ID, SN_Start,
// SN_Index, SN_NumS, VerifyWrite, the last folder and the recent files,
// creating the settings folder; throws FileError.
void SaveSettings();

// A data file opened or saved goes first in the recent files (eight at most).
void RememberRecentFile(const std::string& path);
