// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 32-byte channel record: memory channels 1..128 and the two
// frequency-mode records 129 and 130, plus the FM preset table. Where each
// field lives in a record is the channel field table's (ChannelFields.h).

#include <cstdint>
#include <string>
#include <vector>

#include "AllClass.h"
#include "RadioDocument.h"
#include "ChannelFields.h"
#include "ValueRepair.h"

bool IsFrequencyModeRecord(int index);

// The name (column 18) or ID code (19) a record holds, as decoding shows it.
// Changes nothing.
std::string StoredText(const MemoryImage& image, int index, int column);
// The text of a record's stored tone (column 6 or 7), "" for none; a tone
// stored in a form no text expresses reads as none. Changes nothing.
std::string StoredToneText(const MemoryImage& image, int index, int column);

// Encodes one field from its text and replaces the text by its normalised form.
void SetChannelColumn(RadioDocument& doc, int index, int column, std::string& text);
// Creates memory channel `index` with default values at the given receive frequency.
void InitChannel(RadioDocument& doc, int index, const std::string& rxText);
// The list index a decoded channel holds in a list column (duplex direction,
// power … DTMF); 0 for any other column.
int ChannelListValue(const TChannel& channel, int column);
// How many memory channels exist.
int ChannelsInUse(const RadioDocument& doc);
// False for a memory channel that does not exist; otherwise fills `channel`
// and writes the normalised record back into the image. With `repairs`,
// appends every value that changed, and a frequency outside the bands.
bool DecodeChannel(RadioDocument& doc, int index, TChannel& channel, std::vector<ValueRepair>* repairs = nullptr);

// FM entry n (1..25 presets, 32 the tuned frequency) in MHz, -1 when absent.
double GetFmPreset(RadioDocument& doc, int n);
std::string SetFmPreset(RadioDocument& doc, int n, const std::string& text);
