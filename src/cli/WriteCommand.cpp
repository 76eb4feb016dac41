// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteCommand.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "FileDiff.h"
#include "Notes.h"
#include "RadioTransfer.h"
#include "files/Backups.h"
#include "files/FileError.h"

namespace {

// A transfer's part of the report: the outcome so far and what the radio said.
bool Took(Json& report, const TransferReport& step) {
    if (!step.message.empty()) report["message"] = step.message;
    if (!step.model.empty()) report["model"] = step.model;
    return step.ok;
}

bool Write(RadioDocument& doc, const std::string& port, const WriteFlags& flags, bool afterRead, Json& report) {
    if (!Took(report, afterRead ? WriteAfterRead(doc, port, flags.force) : WriteToRadio(doc, port, flags.force)))
        return false;
    report["written"] = true;
    if (!flags.verify) return true;
    const TransferReport verified = VerifyRadio(doc, port);
    report["verification"] = {{"result", verified.ok ? "ok" : "failed"},
                              {"message", verified.message},
                              {"differingBlocks", verified.differingBlocks},
                              {"differences", verified.differences}};
    return verified.ok;
}

// The exit code; `report` filled as it goes.
int Run(RadioDocument& doc, RadioDocument& radio, const std::string& name, const std::string& port,
        const WriteFlags& flags, Json& report) {
    if (!flags.backupFirst && !flags.dryRun) return Write(doc, port, flags, false, report) ? 0 : 1;
    // A dry run says 1 when something would change: one that could not tell says 2.
    if (!Took(report, ReadFromRadio(radio, port))) return flags.dryRun ? 2 : 1;
    if (radio.ModelCode != doc.ModelCode) {
        const std::string mismatch = "the radio is a " + radio.ModelName + ", " + name + " is for a " + doc.ModelName +
                                     (flags.force ? "." : ": nothing was written (--force writes it all the same).");
        std::cerr << "rk40cli: " << mismatch << "\n";
        report["message"] = mismatch;
        if (!flags.force) return 1;
    }
    // A file holds no block 0: the radio keeps its own.
    if (!doc.BlockZeroRead) std::copy_n(radio.Image.begin(), Layout::BlockSize, doc.Image.begin());
    const ImageDifferences changes = CompareDocuments(radio, doc, {"the radio", name, false});
    report["changes"] = Json::array();
    for (const ImageDifference& d : changes.rows) report["changes"].push_back(DifferenceJson(d));
    if (!flags.json) {
        std::cout << WriteSummary(changes) << "\n";
        for (const ImageDifference& d : changes.rows) std::cout << "  " << DifferenceText(d) << "\n";
    }
    if (flags.dryRun) return changes.rows.empty() ? 0 : 1;
    if (changes.rows.empty()) return 0;
    try {
        report["backup"] = SaveBackup(radio, BackupFolder(), "before-write");
        Inform("rk40cli: the radio's contents are kept as " + report["backup"].get<std::string>());
    } catch (const FileError& e) {
        std::cerr << "rk40cli: no backup: " << e.what() << "\nrk40cli: nothing was written.\n";
        report["message"] = std::string("no backup: ") + e.what();
        return 1;
    }
    return Write(doc, port, flags, true, report) ? 0 : 1;
}

}  // namespace

Json WriteReport(const std::string& port, const std::string& name) {
    return {{"port", port},       {"file", name},     {"result", "failed"},
            {"message", nullptr}, {"model", nullptr}, {"backup", nullptr},
            {"changes", nullptr}, {"written", false}, {"verification", nullptr}};
}

int WriteThroughPort(RadioDocument& doc, RadioDocument& radio, const std::string& name, const std::string& port,
                     const WriteFlags& flags) {
    Json report = WriteReport(port, name);
    const int status = Run(doc, radio, name, port, flags, report);
    // A dry run's 1 after the comparison says that something would change, not that it failed.
    report["result"] = status == 0 || (flags.dryRun && !report["changes"].is_null()) ? "ok" : "failed";
    if (flags.json) PrintJson(report);
    return status;
}
