// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `diff`: two data files compared as they would go into a radio, every
// difference named by channel and column, window and label, or image region.

#include <functional>
#include <string>

#include "ImageDump.h"
#include "core/ImageDifferences.h"
#include "core/RadioDocument.h"

// Makes a document of a data file (throwing what opening it throws).
using DocumentLoader = std::function<RadioDocument(const std::string&)>;

struct DiffFlags {
    bool json = false;       // one JSON document instead of lines
    bool writeTime = false;  // a differing write time counts as a difference
};

// One difference as --json gives it.
Json DifferenceJson(const ImageDifference& d);

// Writes the differences to stdout and returns how many count.
int DiffDataFiles(const std::string& a, const std::string& b, const DocumentLoader& load, const DiffFlags& flags);
