// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a verification after writing found, named as the grid and the
// windows name it ("Channel 7, TX Power: High → Low", from what was
// written to what the radio holds), not by block numbers.

#include <string>
#include <vector>

#include "ReadSession.h"
#include "core/RadioDocument.h"

// One line per difference between `written` and the blocks `verify` read back.
std::vector<std::string> VerifyDifferences(const RadioDocument& written, const ReadSession& verify);
