// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data files a command opens and saves, through the program's own data
// file code. "-" stands for standard input where a file is read and for
// standard output where one is written, as in any Unix tool: the same checks
// on what is read, the same bytes written.

#include <string>
#include <vector>

#include "core/RadioDocument.h"

inline const std::string StandardStream = "-";

// The name messages give a path: "standard input" for "-".
std::string ShownName(const std::string& path);
// A new image, as the desktop program has it after start-up.
RadioDocument NewDocument();
// Throws std::runtime_error (a FileError, or the model refusal with its reason).
RadioDocument OpenDocument(const std::string& path);
// Throws FileError, leaving the file as it was.
void SaveDocument(RadioDocument& doc, const std::string& path);
// Standard input can be read once: throws UsageError when more than one of
// the inputs is "-".
void CheckOneStandardInput(const std::vector<std::string>& inputs);
