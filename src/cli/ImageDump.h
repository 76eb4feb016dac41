// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything a user can see of the image, decoded the way the windows decode
// it and named the way they name it, as one ordered JSON document.

#include "JsonOutput.h"
#include "core/ChannelFields.h"
#include "core/RadioDocument.h"

// The keys are stable for scripts: a channel's fields by their short names on
// the command line ("rx", "power"; a field set does not take by its title in
// lower case, "voice_mode"), a check box's as true or false, the settings by
// their control names ("cxSqlLv"), the frequency mode records as vfo-a and
// vfo-b with the editor's short names.
Json DumpImage(RadioDocument& doc);
Json DumpChannel(RadioDocument& doc, int channel);  // null for an empty channel
// The JSON key of a channel field.
std::string FieldKey(const ChannelField& field);
// The dump as a reader wants it: the grid's titles and texts.
std::string DumpText(RadioDocument& doc, const Json& dump);
