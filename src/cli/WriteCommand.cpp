// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteCommand.h"

#include <iostream>

#include "FileDiff.h"
#include "Notes.h"
#include "RadioTransfer.h"
#include "files/Backups.h"
#include "link/PortNames.h"
#include "link/VerifyDifferences.h"

namespace {

// The exit code; `report` filled as it goes.
int Run(RadioDocument& doc, RadioDocument& radio, const std::string& name, const std::string& port,
        const WriteFlags& flags, Json& report) {
    // The "the radio" and file names are passed through options.names to the job.
    RadioJobOptions options;
    options.readFirst = flags.backupFirst;
    options.verify = flags.verify;
    options.names = {"the radio", name, false};
    RadioJob::Services services;
    // The service lambdas below are made before the job exists and read it through `running`,
    // which is set just after the job is constructed.
    RadioJob* running = nullptr;
    // Another model is said as such; without --force nothing more happens.
    const auto otherModel = [&] {
        // This is said either from the dry run's changes hook or from the Force question; the
        // report's message is set to the same text.
        const std::string mismatch = "the radio is a " + running->Radio().ModelName + ", " + name + " is for a " +
                                     doc.ModelName +
                                     (flags.force ? "." : ": nothing was written (--force writes it all the same).");
        std::cerr << "rk40cli: " << mismatch << "\n";
        report["message"] = mismatch;
    };
    bool refused = false;
    // On a dry run against another model without --force, the function returns before `changes` is
    // set. The report then keeps changes null, and WriteThroughPort calls the outcome "failed".
    services.changesKnown = [&] {
        if (running->OtherModel() && flags.dryRun) {
            otherModel();
            refused = !flags.force;
            if (refused) return;
        }
        const ImageDifferences& changes = running->Changes();
        report["changes"] = Json::array();
        for (const ImageDifference& d : changes.rows) report["changes"].push_back(DifferenceJson(d));
        // With --json the list goes only into the report, so stdout holds just the JSON document.
        if (flags.json) return;
        std::cout << WriteSummary(changes) << "\n";
        for (const ImageDifference& d : changes.rows) std::cout << "  " << DifferenceText(d) << "\n";
    };
    // Saves the radio's read under the "before-write" label and returns the path, which the job
    // keeps as Backup().
    services.keepBackup = [](const RadioDocument& held) {
        const std::string path = SaveBackup(held, BackupFolder(), "before-write");
        Inform("rk40cli: the radio's contents are kept as " + path);
        return path;
    };
    RadioJob job(flags.dryRun ? JobKind::DryRun : JobKind::Write, PortNumber(port), doc, options, services);
    running = &job;
    // Only the Force question on another model is answered, by --force; any other message gets an
    // empty optional.
    const TransferReport transfer = RunRadioJob(job, port, flags.force, [&](LinkMessage m) -> std::optional<bool> {
        if (m == LinkMessage::Force && job.OtherModel()) {
            otherModel();
            return flags.force;
        }
        return std::optional<bool>();
    });
    // The caller gets what was read from the radio even when the write failed.
    radio = job.Radio();
    if (!transfer.message.empty()) report["message"] = transfer.message;
    if (!transfer.model.empty()) report["model"] = transfer.model;
    if (!job.Backup().empty()) report["backup"] = job.Backup();
    if (!job.BackupFailure().empty()) {
        std::cerr << "rk40cli: no backup: " << job.BackupFailure() << "\nrk40cli: nothing was written.\n";
        report["message"] = "no backup: " + job.BackupFailure();
    }
    report["written"] = job.Written();
    // After a verification the report's message is the write's own, and the transfer's message
    // moves into "verification".
    if (job.Verification()) {
        // The write's own message; the verification's goes with it.
        report["message"] = MessageText(LinkMessage::WriteOk);
        report["verification"] = {{"result", transfer.ok ? "ok" : "failed"},
                                  {"message", transfer.message},
                                  {"differingBlocks", transfer.differingBlocks},
                                  {"differences", transfer.differences}};
    }
    // A dry run says 1 when something would change: one that could not tell says 2.
    if (!transfer.ok) return flags.dryRun && !job.RadioRead() ? 2 : 1;
    if (refused) return 1;
    // A dry run ends here: 0 with no differing rows, 1 with any.
    if (flags.dryRun) return job.Changes().rows.empty() ? 0 : 1;
    // Only a completed real write hands the job's document back to the caller.
    doc = job.Document();
    return 0;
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
