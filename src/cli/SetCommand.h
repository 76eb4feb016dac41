// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `set`: the arguments name what they edit, then give FIELD=VALUE pairs for
// it: a channel or a range of channels ("5", "1-16"), a frequency-mode
// record ("vfo-a", "vfo-b"), or the settings of a function window ("opt",
// "vox", "fm", "scan", "dtmf"). A new name starts a new group; groups can be
// mixed in one call.

#include "core/RadioDocument.h"
#include <string>
#include <vector>

// Applies every edit to the image. Returns a line for each value the rules
// stored otherwise than it was given (a name shortened, a tone or an ID code
// completed, a frequency put on the step): `channel 3 name: "ABCDEFGH" stored
// as "ABCDEFG"`. Throws UsageError for a bad argument, before or after some
// edits (the caller then writes nothing).
std::vector<std::string> ApplySetArguments(RadioDocument& doc, const std::vector<std::string>& args);
