// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartUp.h"

#include <cstdlib>

#include "core/DataModule.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "files/SettingsFile.h"

namespace {

// The locale that chooses the messages' language, as POSIX orders the variables.
std::string MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

}  // namespace

void StartUp(const std::string& programDir) {
    InitDataModule(programDir);
    LoadSettings();
    All().LanguageName = LanguageForLocale(MessagesLocale());
    LoadMessageTable(All().LanguageName);
}
