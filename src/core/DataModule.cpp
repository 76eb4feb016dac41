// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataModule.h"

#include "Globals.h"

void InitDataModule(const std::string& programDir) {
    CreateGlobalObjects();
    TALL& all = All();
    all.ProgramDir = programDir;
    // A trailing '/' is added when missing, so file names can be appended directly; an empty
    // directory stays empty.
    if (!all.ProgramDir.empty() && all.ProgramDir.back() != '/') all.ProgramDir += '/';
    all.TestMenu = 0;
    all.DtmfDecodePage = 1;
    all.BaudRate = 2400;
    all.CurrentChannel = 1;
    all.LanguageMenu = 1;
    RegisterBuiltInModel();
}
