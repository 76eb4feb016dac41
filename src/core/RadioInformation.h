// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the radio information window shows of the image: the model, its bands,
// the serial number and the time the image was last written.

#include <string>

#include "RadioDocument.h"

struct RadioInformation {
    std::string model;      // ModelName
    std::string bands;      // BandText
    std::string serial;     // 16 characters; what is no letter or digit shows as a blank
    std::string writeTime;  // "2024-12-31 23:59:09"
};

RadioInformation ReadRadioInformation(const RadioDocument& doc);
// The text and 16 blanks, its first 16 characters one per byte (a character
// beyond ASCII is stored as a blank).
void StoreSerialNumber(RadioDocument& doc, const std::string& text);
