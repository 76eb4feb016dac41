// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransferLogFile.h"

#include <cstdio>
#include <memory>

#include "files/FileError.h"
#include "files/SafeFile.h"

namespace {
struct LogFile {
    std::string path;
    TransferLog log;
};
// A function-local static holds the log; each KeepTransferLog replaces any earlier one.
std::unique_ptr<LogFile>& Kept() {
    static std::unique_ptr<LogFile> kept;
    return kept;
}
}  // namespace

void KeepTransferLog(const std::string& path) { Kept() = std::make_unique<LogFile>(LogFile{path, {}}); }

TransferLog* CliTransferLog() { return Kept() ? &Kept()->log : nullptr; }

// Rewrites the whole file with the log's full text each time, so the last call's content wins; a
// file error is said, not thrown, so the command's own result stands.
void WriteTransferLog() {
    if (!Kept()) return;
    try {
        WriteFileSafely(Kept()->path, Kept()->log.Text());
    } catch (const FileError& e) {
        std::fprintf(stderr, "rk40cli: %s\n", e.what());
    }
}
