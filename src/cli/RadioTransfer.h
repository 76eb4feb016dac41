// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/RadioDocument.h"
#include <string>
#include <vector>

// How a transfer went, for a caller that reports it (--json).
struct TransferReport {
    bool ok = false;
    std::string message;               // the last message the session gave, as said; "" for none
    std::string model;                 // the model code the radio reported; "" for none
    std::vector<int> differingBlocks;  // a verification's
    std::vector<std::string> differences;  // and what differs, named as the windows name it
};

// Reads the radio into the image, or writes the image to it, through the same
// sessions as the dialogs. Messages go to stderr; a progress bar too when it
// is a terminal.
TransferReport ReadFromRadio(RadioDocument& doc, const std::string& port);
TransferReport WriteToRadio(RadioDocument& doc, const std::string& port, bool force);
// The write right after a read of the same radio: a pause lets the radio
// leave the read's session first, and a handshake that goes unanswered is
// tried once more before the write fails.
TransferReport WriteAfterRead(RadioDocument& doc, const std::string& port, bool force);
// Reads the written blocks back and compares them with the image; the
// blocks that differ go to stderr.
TransferReport VerifyRadio(RadioDocument& doc, const std::string& port);
