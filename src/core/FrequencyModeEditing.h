// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two frequency-mode (VFO) records, 129 and 130, and the tuning step
// they share: their fields as the frequency mode editor shows them, and the
// commit rules of each, the same for the window and the command-line tool.

#include <string>
#include <vector>

#include "AllClass.h"
#include "RadioDocument.h"
#include "FieldValueError.h"

struct FrequencyModeField {
    enum Kind { Frequency, Offset, List, Tone, Check, Step };
    const char* control;  // the editor's control name ("cxRxSv")
    const char* alias;    // short name for the command line ("rx")
    const char* label;    // the editor's English label
    int column;           // the channel codec's column number (0 for the step)
    Kind kind;
    int checkedValue;     // Check: the record value a checked box stands for
};

// In the editor's order, top to bottom.
const std::vector<FrequencyModeField>& FrequencyModeFields();
// By control name or alias, without regard to case; null when unknown.
const FrequencyModeField* FindFrequencyModeField(const std::string& name);
// The items of a List or Step field, in record-value order.
const std::vector<std::string>& FrequencyModeItems(const FrequencyModeField& field);

// The text the editor shows for a field of a decoded record ("On"/"Off" for
// check boxes, which the editor shows as ticks).
std::string FrequencyModeText(const RadioDocument& doc, const FrequencyModeField& field, const TChannel& record);

// The frequency as typed: empty, not a number or outside every enabled band
// is refused (`refused`, nothing changed, the shown text returned). Encodes
// it alone (the record's offset is aligned again) and returns the shown text.
std::string CommitFrequencyModeFrequency(RadioDocument& doc, int record, const std::string& typed, bool& refused);
// The offset as typed: empty is 0, above 99.995 MHz is 99.995. No band check.
std::string CommitFrequencyModeOffset(RadioDocument& doc, int record, const std::string& typed);
// Stores the tuning step (the low four bits of its setting; the high four
// bits stay) and aligns the frequencies and offsets of both records to it.
void CommitFrequencyStep(RadioDocument& doc, int step);
int FrequencyStep(const RadioDocument& doc);

// One field set from a text as the command line gives it: a frequency, a
// list item as shown ("+Dup", " 12.50" or "12.50"), a tone, or on/off for a
// check box. Returns the field's text as the editor shows it afterwards
// (FrequencyModeText's). Throws FieldValueError, and FrequencyRefused for a
// frequency outside the bands; nothing is changed then.
std::string ApplyFrequencyModeEdit(RadioDocument& doc, int record, const FrequencyModeField& field,
                            const std::string& value);
