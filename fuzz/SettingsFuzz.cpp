// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file and a language file as anyone may leave them beside the
// program: loaded, saved and loaded again. What the program saved it reads
// back the same; a language file fills the message table whatever it holds.

#include "FuzzSupport.h"
#include "files/FileError.h"
#include "files/IniFile.h"
#include "files/SetLanguage.h"
#include "files/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = ScratchFolder();
    InitDataModule(folder);
    WriteBytes(folder + "SysInfo.Ini", data, size);
    WriteBytes(folder + "Fuzz.Ini", data, size);

    LoadSettings();
    const TALL first = All();
    LoadMessageTable("Fuzz");
    std::vector<std::string> display, files;
    LoadLanguageList(display, files);
    try {
        SaveSettings();
    } catch (const FileError&) {
        return 0;
    }
    LoadSettings();
    FUZZ_ASSERT(All().PortName == first.PortName);
    FUZZ_ASSERT(All().LanguageId == first.LanguageId);
    FUZZ_ASSERT(All().LanguageName == first.LanguageName);
    FUZZ_ASSERT(All().SnStart == first.SnStart);
    FUZZ_ASSERT(All().SnIndex == first.SnIndex);
    FUZZ_ASSERT(All().SnNumS == first.SnNumS);
    FUZZ_ASSERT(All().VerifyWrite == first.VerifyWrite);
    return 0;
}
