// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What differs between two radio documents, named as a user knows it: a
// channel and the grid's column title, a frequency-mode field, a setting by
// its window and label, an FM preset, the radio information. Bytes that
// differ under a value shown alike are named by that field; bytes no field
// owns are counted by the image region they lie in. The write
// time changes with every write, so it is kept apart and counted only when
// asked for.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "RadioDocument.h"
#include "WordLookup.h"

enum class DifferenceKind { Channel, FrequencyMode, Setting, FmPreset, RadioInformation, UnownedBytes, WriteTime };

struct ImageDifference {
    DifferenceKind kind;
    std::string where;   // "Channel 7", "Frequency mode A", "Optional Function", "unused area"
    std::string field;   // "TX Power", "Squelch level"; "" for a whole channel and for bytes
    std::string before;  // as shown for the first document
    std::string after;   // and for the second
    std::string onlyIn;  // a channel only one side has: that side's name
    int channel = 0;     // Channel: its number; FrequencyMode: its record (129, 130), 0 for the shared step
    std::string window;  // Setting and FmPreset: the window ("opt") and control ("cxSqlLv")
    std::string control;
    std::size_t begin = 0, end = 0;  // UnownedBytes: the region
    int bytes = 0;  // UnownedBytes: how many of its bytes differ; any other kind: how many bytes
                    // differ of a field shown alike on both sides
};

struct DifferenceOptions {
    std::string nameA = "A";  // how the two sides are named ("only in radio.dat")
    std::string nameB = "B";
    bool withWriteTime = false;  // the write time among the differences
    WordLookup words{};          // names and values in the user's language; none: English
};

struct ImageDifferences {
    std::vector<ImageDifference> rows;
    std::optional<ImageDifference> writeTime;  // when the write times differ, counted or not
};

// Neither document changes.
ImageDifferences CompareDocuments(const RadioDocument& a, const RadioDocument& b, const DifferenceOptions& options);

// How much the rows touch: channels (each counted once), frequency-mode
// fields, settings (FM presets among them) and anything else.
struct DifferenceCounts {
    int channels = 0, frequencyMode = 0, settings = 0, other = 0;
};
DifferenceCounts CountDifferences(const std::vector<ImageDifference>& rows);

// "Channel 7, TX Power: High → Low", "Channel 12: only in radio.dat",
// "unused area 0x1200–0x120F: 3 bytes".
std::string DifferenceText(const ImageDifference& difference, const WordLookup& words = {});
// What a write of the second side over the first changes, counted:
// "This write changes 14 channels and 3 settings."
std::string WriteSummary(const ImageDifferences& changes, const WordLookup& words = {});
// "channel", "frequency mode", "setting", "FM preset", "radio information", "unowned bytes", "write time"
std::string DifferenceKindName(DifferenceKind kind);
