// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `batch`: every option of the batch window as a flag, with the window's
// defaults, run by the same core function.

#include "core/RadioDocument.h"
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

struct BatchFlags {
    std::optional<int> from, to;  // neither: all channels
    bool clear = false;
    std::string rxBegin, rxStep, offset, txBegin, txStep;  // as typed into the window
    bool rxDown = false, minus = false, txDown = false;
    std::string tx = "default";
    std::string rxTone = "None", txTone;
    bool rxToneRandom = false, txToneRandom = false, rxToneDown = false, txToneDown = false;
    int rxToneSpace = 0, txToneSpace = 0;
    std::string power = "High", bandwidth = "Wide", voice = "None";
    bool busy = false, scan = false, vox = false, noEpilogue = false, useChannel = false;
    std::string name;
    long long seed = -1;  // -1: a random seed
};

void AddBatchFlags(CLI::App& command, BatchFlags& flags);
// Runs the batch on the image; throws UsageError for a value the window
// would not offer and for a range that is not one of the image's channels.
void RunBatchCommand(RadioDocument& doc, const BatchFlags& flags);
