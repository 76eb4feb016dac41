#pragma once
// `diff`: two data files compared byte for byte, as they would go into a
// radio. Differences a user can see are named by channel and field; every
// other differing byte is listed by its offset.

#include <functional>
#include <string>

#include "core/RadioDocument.h"

// Makes a document of a data file (throwing what opening it throws).
using DocumentLoader = std::function<RadioDocument(const std::string&)>;

// `load` makes each side's document; the raw bytes are read separately.
// Writes the differences to stdout and returns their number.
int DiffDataFiles(const std::string& a, const std::string& b, const DocumentLoader& load);
