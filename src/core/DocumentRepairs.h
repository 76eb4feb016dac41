// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the windows show, decoded as they decode it, on a document just
// opened or read: decoding repairs the image, and this says what it
// repaired, so that no repair is silent. The window lists it after Open and
// a read; rk40cli prints it for dump and applies it before a write, so both
// show and send the same values.

#include <vector>

#include "RadioDocument.h"
#include "ValueRepair.h"

// Every channel in use, the two frequency-mode records and each settings
// window (the FM frequencies among them), in that order. What the image
// holds erased (a new image's frequency-mode records and tuned FM frequency)
// stays so: its window fills it when it opens.
std::vector<ValueRepair> RepairDocument(RadioDocument& doc);
// Whether a repair changed the image (not only named a value kept).
bool ChangesImage(const std::vector<ValueRepair>& repairs);
