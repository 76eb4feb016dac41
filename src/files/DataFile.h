// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Data files (*.dat): a 16-byte header naming the model, then image offsets
// 16 to 4767 (blocks 1 to 297). Every file written is exactly 4768 bytes.

#include <array>
#include <cstdint>
#include <string>

#include "core/RadioDocument.h"

namespace DataFileLayout {
constexpr std::size_t HeaderSize = 16;
constexpr std::size_t FileSize = 4768;       // header + 297 blocks
constexpr std::size_t MinimumSize = 4752;    // everything up to image 4751, the last interpreted byte
constexpr std::size_t ModelCodeAt = 1;
constexpr std::size_t VendorCodeAt = 5;
constexpr std::size_t BlanksAt = 9;
constexpr std::uint8_t Marker = 0x50;  // 'P'
}  // namespace DataFileLayout

using DataFileHeader = std::array<std::uint8_t, DataFileLayout::HeaderSize>;

// The name a data file is saved under: ".dat" is added unless the name
// already ends in it ("1.2.3" becomes "1.2.3.dat").
std::string WithDataFileExtension(const std::string& path);

void BuildHeader(DataFileHeader& header, const std::string& modelCode, const std::string& vendorCode);
std::string ParseHeader(const DataFileHeader& header);

// Writes the header and the image and marks the document saved. Throws
// FileError and then leaves the previous file, and the document, as they were.
void SaveDataFile(RadioDocument& doc, const std::string& path);
// The same file without marking anything saved (a backup is no save of the user's).
void WriteDataFile(const RadioDocument& doc, const std::string& path);
// The same bytes to an open stream (standard output); `name` names it in a FileError.
void WriteDataFileStream(const RadioDocument& doc, int fd, const std::string& name);

enum class OpenResult { Opened, ModelWrong };
// Reads a data file into the document's image (block 0 from the whole read
// beside it, see WholeRead.h), derives the state from it and
// starts its history as saved. A file whose model is not catalogued (or that is too short for a
// header) changes nothing and gives ModelWrong, and `why`, when given, the
// reason as the message's second line. A file that cannot be read or that
// ends before the image data does raises FileError and changes nothing.
OpenResult OpenDataFile(RadioDocument& doc, const std::string& path, std::string* why = nullptr);
// The same from an open stream (standard input), read to its end or to a
// whole file's size; `name` names it in messages. A stream has no whole read
// beside it: block 0 is a new image's.
OpenResult OpenDataFileStream(RadioDocument& doc, int fd, const std::string& name, std::string* why = nullptr);
