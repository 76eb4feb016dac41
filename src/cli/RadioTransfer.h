// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/RadioDocument.h"
#include "link/RadioJob.h"

// How a transfer went, for a caller that reports it (--json).
struct TransferReport {
    bool ok = false;
    std::string message;               // the last message the job gave, as said; "" for none
    std::string model;                 // the model code the radio reported; "" for none
    std::vector<int> differingBlocks;  // a verification's
    std::vector<std::string> differences;  // and what differs, named as the windows name it
};

// Runs `job` through `port` as the windows run it: messages go to stderr, a
// progress bar too when it is a terminal; the radio's question of another
// model is answered by `force` unless `answer` answers it first. Ctrl+C or
// SIGTERM stops it where the protocol allows, and then ends the program as
// the signal would.
TransferReport RunRadioJob(RadioJob& job, const std::string& port, bool force,
                           const std::function<std::optional<bool>(LinkMessage)>& answer = {});
// Reads the radio into `doc`.
TransferReport ReadFromRadio(RadioDocument& doc, const std::string& port);
