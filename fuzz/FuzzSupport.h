// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every target does before each input: a freshly started program.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/DataModule.h"
#include "core/Derivation.h"
#include "core/Globals.h"
#include "core/RadioDocument.h"

// The document of the input under way.
inline RadioDocument& FuzzDocument() {
    static RadioDocument doc;
    return doc;
}

inline void FreshProgram(const std::string& programDir) {
    InitDataModule(programDir);
    RadioDocument& doc = FuzzDocument();
    doc = RadioDocument();
    doc.ModelCode = MacList().GetItem(0)->Code;
    DeriveOnStartUp(doc);
}

// A folder of this process's own for the files an input becomes, removed at
// exit; those of runs that ended otherwise (a finding, a kill) go at the
// next start.
inline const std::string& ScratchFolder() {
    // Never destroyed: the exit handler that removes the folder needs its name.
    static const std::string& folder = *new std::string([] {
        const std::filesystem::path tmp = std::filesystem::temp_directory_path();
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(tmp, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("rk40fuzz-", 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + 9, nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), ignored);
        }
        const std::filesystem::path f = tmp / ("rk40fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f, ignored);
        std::atexit([] { std::error_code e; std::filesystem::remove_all(ScratchFolder(), e); });
        return f.string() + "/";
    }());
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
