// SPDX-License-Identifier: GPL-3.0-or-later
#include "WholeRead.h"

#include <algorithm>
#include <filesystem>

#include "FileError.h"
#include "SafeFile.h"

std::string WholeReadPath(const std::string& dataFilePath) {
    return std::filesystem::path(dataFilePath).replace_extension(".bin").string();
}

void SaveWholeRead(const RadioDocument& doc, const std::string& dataFilePath) {
    // As the radio sent it where there is that; the image's repairs are the data file's business.
    const bool raw = doc.WholeRead.size() == WholeReadSize;
    const std::uint8_t* begin = raw ? doc.WholeRead.data() : doc.Image.data();
    WriteFileSafely(WholeReadPath(dataFilePath), std::string(begin, begin + WholeReadSize));
}

bool TakeBlockZero(RadioDocument& doc, const std::string& dataFilePath) {
    const auto blockZero = doc.Image.begin() + Layout::BlockSize;
    std::fill(doc.Image.begin(), blockZero, 0xFF);  // as ResetImage leaves it
    if (dataFilePath.empty()) return false;
    std::string read;
    try {
        read = ReadFileBytes(WholeReadPath(dataFilePath), WholeReadSize + 1);
    } catch (const FileError&) {
        return false;  // none, or none that can be read: the file alone is the image
    }
    if (read.size() != WholeReadSize) return false;
    // The model code of the identification: the bytes after it the read's repairs may change.
    const auto ident = doc.Image.begin() + Layout::ModelIdent;
    const auto sameByte = [](std::uint8_t held, char read) { return held == static_cast<std::uint8_t>(read); };
    if (!std::equal(ident, doc.Image.begin() + Layout::IdentManualFreq, read.begin() + Layout::ModelIdent, sameByte))
        return false;
    std::copy_n(read.begin(), Layout::BlockSize, doc.Image.begin());
    return true;
}
