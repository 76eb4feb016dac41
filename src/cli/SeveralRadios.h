// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `write FILE --port A --port B …`: one data file into several radios at the
// same time, each on its own port with its own sessions, all in one event
// loop. Each radio goes through what `write` does to one: read first and kept
// as a backup (unless told not to), written, read back when asked; a radio
// that fails stops nothing else. Each may get its own fields (PerRadioFields.h)
// and a row in a log.

#include <string>
#include <vector>

#include "WriteCommand.h"
#include "core/RadioDocument.h"

struct SeveralRadiosFlags {
    WriteFlags write;     // force, verify, backupFirst
    std::string perRadio;  // the per-radio list, or ""
    std::string record;    // the CSV log a row per radio is appended to, or ""
};

// The port name that stands for every present port that can be opened now;
// such a port where no radio answers the handshake is left out.
constexpr const char* AllPorts = "auto";

// Writes `doc` (the file `name`) into the radio on every port. Ends with one
// line per radio on stdout: port, serial number (when the radio's read gave
// one), result. Returns 0 when every radio succeeded, else 1.
int WriteSeveralRadios(const RadioDocument& doc, const std::string& name, const std::vector<std::string>& ports,
                       const SeveralRadiosFlags& flags);
