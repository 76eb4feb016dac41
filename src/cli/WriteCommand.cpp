// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteCommand.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "Notes.h"
#include "RadioTransfer.h"
#include "core/ImageDifferences.h"
#include "files/Backups.h"
#include "files/FileError.h"

namespace {

bool Write(RadioDocument& doc, const std::string& port, const WriteFlags& flags, bool afterRead) {
    if (!(afterRead ? WriteAfterRead(doc, port, flags.force) : WriteToRadio(doc, port, flags.force))) return false;
    return !flags.verify || VerifyRadio(doc, port);
}

}  // namespace

int WriteThroughPort(RadioDocument& doc, RadioDocument& radio, const std::string& name, const std::string& port,
                     const WriteFlags& flags) {
    if (!flags.backupFirst && !flags.dryRun) return Write(doc, port, flags, false) ? 0 : 1;
    if (!ReadFromRadio(radio, port)) return 1;
    if (radio.ModelCode != doc.ModelCode) {
        std::cerr << "rk40cli: the radio is a " << radio.ModelName << ", " << name << " is for a " << doc.ModelName
                  << (flags.force ? ".\n" : ": nothing was written (--force writes it all the same).\n");
        if (!flags.force) return 1;
    }
    // A file holds no block 0: the radio keeps its own.
    if (!doc.BlockZeroRead) std::copy_n(radio.Image.begin(), Layout::BlockSize, doc.Image.begin());
    const ImageDifferences changes = CompareDocuments(radio, doc, {"the radio", name, false});
    std::cout << WriteSummary(changes) << "\n";
    for (const ImageDifference& d : changes.rows) std::cout << "  " << DifferenceText(d) << "\n";
    if (flags.dryRun) return changes.rows.empty() ? 0 : 1;
    if (changes.rows.empty()) return 0;
    try {
        Inform("rk40cli: the radio's contents are kept as " + SaveBackup(radio, BackupFolder(), "before-write"));
    } catch (const FileError& e) {
        std::cerr << "rk40cli: no backup: " << e.what() << "\nrk40cli: nothing was written.\n";
        return 1;
    }
    return Write(doc, port, flags, true) ? 0 : 1;
}
