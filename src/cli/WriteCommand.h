// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `write` and `restore`: a data file into a radio. First the radio is read
// and kept as a backup (…_before-write.dat and its whole read), and what the
// write will change is listed; then the write, then the verification when
// asked. A radio of another model is found by that read, before anything is
// written.

#include <string>

#include "JsonOutput.h"
#include "core/RadioDocument.h"

struct WriteFlags {
    bool force = false;        // answer Yes when the radio is another model with as many channels
    bool verify = true;        // read the written blocks back (--no-verify: not)
    bool backupFirst = true;   // read the radio first, keep it, list the changes
    bool dryRun = false;       // read the radio and list the changes; write nothing
    bool json = false;         // report as one JSON document on stdout
};

// The JSON report of a write before its outcome: result "failed", nothing
// written, the other keys null.
Json WriteReport(const std::string& port, const std::string& name);
// Writes `doc` (the file `name`) through `port`; `radio` receives the read.
// Returns the exit code: 0 written (or, on a dry run, nothing would change),
// 1 failed (or, on a dry run, something would change). With `json` the
// changes and the outcome come as one document: port, file, result ("ok" or
// "failed"), message, model (the radio's, null when none came), backup,
// changes (null without the read first), written, verification (null
// with --no-verify; else result, message, differingBlocks).
int WriteThroughPort(RadioDocument& doc, RadioDocument& radio, const std::string& name, const std::string& port,
                     const WriteFlags& flags);
