// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `print`: the printout the desktop program makes (File → Export PDF), as a PDF file.

#include "core/RadioDocument.h"
#include <string>

// `file` is the name the page header shows; `out` "-" is standard output. Throws std::runtime_error when
// the PDF cannot be written.
void PrintToPdf(const RadioDocument& doc, const std::string& file, const std::string& out);
