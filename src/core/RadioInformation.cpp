// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioInformation.h"

#include "TextCodecs.h"

RadioInformation ReadRadioInformation(const RadioDocument& doc) {
    const RadioDocument& all = doc;
    // The write time is formatted from the bytes at WriteTime. The serial number is filled in by
    // the loop below.
    RadioInformation info{all.ModelName, all.BandText, {}, FormatWriteTime(&all.Image[Layout::WriteTime])};
    // Each serial byte becomes one character through SerialChar.
    for (std::size_t i = 0; i < Layout::SerialNumberLength; ++i) info.serial += SerialChar(all.Image[Layout::SerialNumber + i]);
    return info;
}

void StoreSerialNumber(RadioDocument& doc, const std::string& text) {
    std::vector<char32_t> chars = Utf8CodePoints(text);
    // Shorter text is padded with blanks and longer text is cut, so exactly SerialNumberLength
    // bytes are written: "AB" gives "AB" followed by blanks.
    chars.resize(Layout::SerialNumberLength, U' ');
    for (std::size_t i = 0; i < Layout::SerialNumberLength; ++i)
        doc.Image[Layout::SerialNumber + i] = chars[i] < 0x80 ? static_cast<std::uint8_t>(chars[i]) : ' ';
}
