// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserFolders.h"

#include <cstdlib>

#include "FileError.h"

std::string UserFolder(const char* variable, const char* underHome) {
    const char* base = std::getenv(variable);
    if (base && *base == '/') return std::string(base) + "/RK40Cps";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/" + underHome + "/RK40Cps";
    // A folder shared with every user (/tmp) would let others read or replace these files.
    throw FileError(std::string("There is no folder of your own for the program's files: set HOME (or ") + variable +
                    ") to your home folder.");
}
