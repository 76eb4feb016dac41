// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"

#include <unistd.h>

#include <filesystem>

#include "FileError.h"
#include "IniFile.h"
#include "UserFolders.h"
#include "core/Globals.h"
#include "core/NumberText.h"

namespace {

// Bytes 1 to 32 count as blanks, which covers spaces, tabs, line ends and other control
// characters; NUL is left out so that SplitList can stop at it.
bool IsBlank(char c) { return c >= 1 && c <= ' '; }

// Keeps the low 32 bits instead of refusing a large number: 4294967297 gives 1 and 4294967295
// gives -1.
std::int32_t Low32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

}  // namespace

std::string UserSettingsFolder() { return UserFolder("XDG_CONFIG_HOME", ".config") + "/"; }

// The file name is appended to programDir directly, so programDir must end in "/". A program
// folder that holds the file but is not writable still loses to the user folder. Passing an
// error_code keeps exists from throwing, and a failed check counts as no file.
std::string ChooseSettingsFolder(const std::string& programDir, bool programDirWritable) {
    std::error_code ec;
    if (programDirWritable && std::filesystem::exists(programDir + SettingsFileName, ec)) return programDir;
    return UserSettingsFolder();
}

std::string SettingsFolder() {
    TALL& all = All();
    // The choice is made once and kept in All().SettingsDir. If UserSettingsFolder throws
    // FileError, SettingsDir stays empty and the next call tries again.
    if (all.SettingsDir.empty()) {
        const std::string dir = all.ProgramDir.empty() ? "./" : all.ProgramDir;
        all.SettingsDir = ChooseSettingsFolder(dir, ::access(dir.c_str(), W_OK) == 0);
    }
    return all.SettingsDir;
}

std::string SettingsFilePath() { return SettingsFolder() + SettingsFileName; }

// Every copy of the path is removed before it goes first, so [a, b, c] with b gives [b, a, c] and
// never holds b twice.
void RememberRecentFile(const std::string& path) {
    auto& recent = All().RecentFiles;
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > MaxRecentFiles) recent.resize(MaxRecentFiles);
}

std::string ReadableSettingsFilePath() {
    try {
        return SettingsFilePath();
    } catch (const FileError&) {
        return {};  // no folder for it: the defaults, and saving says why it cannot
    }
}

std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    std::size_t p = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        while (p < n && IsBlank(text[p])) ++p;
    };
    skipBlanks();
    // A NUL where an item would start ends the list. An unclosed quote takes everything to the end
    // as the item. "a||b" gives "a", "", "b", because the second "|" starts an unquoted item of no
    // characters.
    while (p < n && text[p] != '\0') {
        std::string item;
        if (text[p] == '"') {
            ++p;
            while (p < n) {
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const std::size_t start = p;
            while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != '|') ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(item);
        skipBlanks();
        if (p < n && text[p] == '|') {
            // An empty item is added only when "|" is the very last character, so "a|" gives "a"
            // and "" but "a| " gives only "a".
            if (p + 1 >= n) items.emplace_back();  // a trailing "|" ends with an empty item
            ++p;
            skipBlanks();
        }
    }
    return items;
}

void LoadSettings() {
    TALL& all = All();
    // An empty path from ReadableSettingsFilePath means there is no settings folder, and each read
    // then falls back to its default.
    const IniFile ini(ReadableSettingsFilePath());
    auto read = [&ini](const char* key, const char* def) { return ini.ReadString(SettingsSection, key, def); };

    all.PortName = read("Com", "Com1");
    const std::string languageId = read("Language_ID", "0");
    all.SnStart = read("SN_Start", "");
    std::int64_t v = 0;
    all.SnIndex = TryParseInt64(read("SN_Index", "0"), v) ? Low32(v) : 0;
    all.SnNumS = TryParseInt64(read("SN_NumS", "1"), v) ? Low32(v) : 1;
    // A count of 0 is read as 1, the same as the default.
    if (all.SnNumS == 0) all.SnNumS = 1;
    // Any value but "0", including a garbled one, turns the option on.
    all.VerifyWrite = read("VerifyWrite", "1") == "0" ? 0 : 1;
    all.ReadBeforeWrite = read("ReadBeforeWrite", "1") == "0" ? 0 : 1;
    all.LastFolder = read("LastFolder", "");
    all.RecentFiles.clear();
    for (std::size_t i = 1; i <= MaxRecentFiles; ++i)
        if (std::string file = read(("Recent" + std::to_string(i)).c_str(), ""); !file.empty())
            all.RecentFiles.push_back(std::move(file));

    // A non-numeric index is 0, so it names the list's first language; an
    // index with no name in the list is treated the same way.
    if (all.LanguageMenu) all.LanguageId = TryParseInt64(languageId, v) ? Low32(v) : 0;
    const std::vector<std::string> names = SplitList(read("Language_SW", DefaultLanguageList));
    // Fewer than two names leaves nothing to choose from, so English is used. Everything else has
    // already been read by this point, so the early return loses no setting.
    if (names.size() < 2) {
        all.LanguageId = 0;
        all.LanguageName = "English";
        return;
    }
    // An index outside the list, for example 5 with two names, falls back to 0, the list's first
    // language.
    if (all.LanguageId < 0 || all.LanguageId >= static_cast<std::int32_t>(names.size())) all.LanguageId = 0;
    all.LanguageName = names[all.LanguageId];
}

void SaveSettings() {
    const TALL& all = All();
    std::error_code ec;
    // The folder must exist before the IniFile can be saved into it. SettingsFolder itself may
    // throw FileError when the user has no folder.
    std::filesystem::create_directories(SettingsFolder(), ec);
    if (ec) throw FileErrorFromErrno("create", SettingsFolder(), ec.value());
    IniFile ini(SettingsFilePath());
    // A port given at start is not saved over the remembered one, unless the user has since chosen
    // a different port.
    if (all.CommandLinePort.empty() || all.PortName != all.CommandLinePort)
        ini.WriteString(SettingsSection, "Com", all.PortName);
    ini.WriteString(SettingsSection, "Language_ID", std::to_string(all.LanguageId));
    ini.WriteString(SettingsSection, "SN_Start", all.SnStart);
    ini.WriteString(SettingsSection, "SN_Index", std::to_string(all.SnIndex));
    ini.WriteString(SettingsSection, "SN_NumS", std::to_string(all.SnNumS));
    ini.WriteString(SettingsSection, "VerifyWrite", all.VerifyWrite ? "1" : "0");
    ini.WriteString(SettingsSection, "ReadBeforeWrite", all.ReadBeforeWrite ? "1" : "0");
    // Places the user has not used yet add no lines; a place no longer held is emptied.
    auto place = [&ini](const std::string& key, const std::string& value) {
        if (!value.empty() || !ini.ReadString(SettingsSection, key, "").empty())
            ini.WriteString(SettingsSection, key, value);
    };
    place("LastFolder", all.LastFolder);
    // All MaxRecentFiles keys are visited so that a slot the list no longer fills is emptied, but
    // only when the file already has that key.
    for (std::size_t i = 0; i < MaxRecentFiles; ++i)
        place("Recent" + std::to_string(i + 1), i < all.RecentFiles.size() ? all.RecentFiles[i] : std::string());
    ini.Save();
}
