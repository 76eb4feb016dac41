// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/RadioDocument.h"
#include <string>

// Reads the radio into the image, or writes the image to it, through the same
// sessions as the dialogs. Messages go to stderr; a progress bar too when it
// is a terminal. True on success.
bool ReadFromRadio(RadioDocument& doc, const std::string& port);
bool WriteToRadio(RadioDocument& doc, const std::string& port, bool force);
// The write right after a read of the same radio: a pause lets the radio
// leave the read's session first, and a handshake that goes unanswered is
// tried once more before the write fails.
bool WriteAfterRead(RadioDocument& doc, const std::string& port, bool force);
// Reads the written blocks back and compares them with the image; the
// blocks that differ go to stderr.
bool VerifyRadio(RadioDocument& doc, const std::string& port);
