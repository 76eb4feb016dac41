// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data file holds blocks 1 to 297; block 0 comes only from a radio. A read
// is therefore also kept whole beside its backup (the same name with ".bin":
// blocks 0 to 296 as the radio sent them), so that writing the backup back
// gives the radio its own block 0.

#include <string>

#include "core/RadioDocument.h"

constexpr std::size_t WholeReadSize = Layout::ReadBlocks * Layout::BlockSize;  // 4752

// "x/2024-12-31_235909_RK-40.dat" -> "x/2024-12-31_235909_RK-40.bin"
std::string WholeReadPath(const std::string& dataFilePath);
// The document's blocks 0 to 296 into the file beside `dataFilePath`, as the
// radio sent them when the document holds that (WholeRead); throws FileError.
void SaveWholeRead(const RadioDocument& doc, const std::string& dataFilePath);
// Block 0 from the whole read beside `dataFilePath` when there is one of the
// same model (its identification's model code equals the image's); otherwise block
// 0 as a new image has it (always so for an empty path: a stream has nothing
// beside it). True when it came from a read.
bool TakeBlockZero(RadioDocument& doc, const std::string& dataFilePath);
