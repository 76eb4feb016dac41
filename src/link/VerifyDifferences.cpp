// SPDX-License-Identifier: GPL-3.0-or-later
#include "VerifyDifferences.h"

#include <algorithm>

#include "core/ImageDifferences.h"
#include "files/SetLanguage.h"

std::vector<std::string> VerifyDifferences(const RadioDocument& written, const ReadSession& verify) {
    // The model and bands are the written document's: only the bytes read back differ.
    RadioDocument radio = written;
    const std::span<const std::uint8_t> back = verify.ReadBack();
    std::copy_n(back.begin(), std::min(back.size(), radio.Image.size()), radio.Image.begin());
    std::vector<std::string> lines;
    for (const ImageDifference& row :
         CompareDocuments(written, radio, {ExtraText("CompareCurrent"), ExtraText("TheRadio"), false}).rows)
        lines.push_back(DifferenceText(row));
    return lines;
}
