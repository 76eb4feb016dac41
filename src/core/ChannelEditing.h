// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a committed edit of a memory channel does, the same from the grid, the
// channel edit window and the command-line tool: frequency checks against the
// bands, creating a channel from its receive frequency, normalised texts.

#include <optional>
#include <string>

#include "RadioDocument.h"

// A frequency text the radio can take, or nothing: an entry that is not a
// number or lies in no enabled band is refused, never turned into another
// frequency (a 2 m channel must not transmit on 70 cm).
std::optional<std::string> CheckedFrequencyText(const RadioDocument& doc, const std::string& text);
// The enabled bands from the lowest, as a refusal names them:
// "144.00000–146.00000, 430.00000–440.00000".
std::string BandList(const RadioDocument& doc);

// Receive frequency: empty deletes the channel; a new channel gets the
// defaults. Returns the shown text ("" after a delete). A refused entry
// changes nothing: `refused` says so and the text shown before comes back.
std::string CommitReceive(RadioDocument& doc, int channel, const std::string& text, bool& refused);
// Transmit frequency: empty means receive only; refused as the receive one.
std::string CommitTransmit(RadioDocument& doc, int channel, const std::string& text, bool& refused);
// Name and ID code: trailing blanks dropped, then as the codec stores them.
std::string CommitText(RadioDocument& doc, int channel, int column, const std::string& text);
// A tone text as typed or picked; "" or `noneText` means no tone. Returns the
// text to show (`noneText` for none).
std::string CommitTone(RadioDocument& doc, int channel, int column, const std::string& text,
                       const std::string& noneText);
// For windows that write every field of a record back at once: a tone is
// written only when its text ("" or `noneText` for none) differs from the
// stored tone's, so a tone no text expresses survives edits of other fields.
void StoreToneIfChanged(RadioDocument& doc, int index, int column, const std::string& text,
                        const std::string& noneText);
// Likewise for the name and the ID code: written only when the text differs
// from what the record shows. A name the radio holds in characters no one can
// type, or an erased ID code, stays as stored.
void StoreTextIfChanged(RadioDocument& doc, int index, int column, const std::string& text);
// A list column's item index.
void CommitListValue(RadioDocument& doc, int channel, int column, int index);

// What an entry did: the text its field shows now, and whether it was
// refused (nothing changed then; `shown` is what the field still holds).
struct ChannelCommit {
    std::string shown;
    bool refused = false;
};
// An entry into one field of a memory channel, the one rule of each column
// for the grid, the channel edit window, channel lists and rk40cli set: a
// frequency, tone, name or ID code as typed (`noneText`, or "", is no tone),
// a list field's item index as a decimal text. An index the list lacks, or a
// column with no entry of its own, is refused.
ChannelCommit CommitChannelColumn(RadioDocument& doc, int channel, int column, const std::string& text,
                                  const std::string& noneText);
