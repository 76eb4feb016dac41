// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every target does before each input: a freshly started program.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/DataModule.h"
#include "core/Derivation.h"
#include "core/Globals.h"

inline void FreshProgram(const std::string& programDir) {
    InitDataModule(programDir);
    All().Doc.ModelCode = MacList().GetItem(0)->Code;
    DeriveOnStartUp(All().Doc);
}

// A folder of this process's own for the files an input becomes.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string f = "/tmp/rk40fuzz-" + std::to_string(::getpid());
        std::remove(f.c_str());
        ::mkdir(f.c_str(), 0700);
        return f + "/";
    }();
    return folder;
}

inline void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
}

// A promise of the program that the input broke.
#define FUZZ_ASSERT(condition)                                                              \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "broken promise: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)
