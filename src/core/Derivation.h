// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the model identity, the four bands and the band summary of the
// application state consistent with the image, and puts a new or freshly
// loaded image into a valid state.

#include <cstdint>
#include <string>

#include "RadioDocument.h"

void ResetImage(RadioDocument& doc);
void CheckSettings(RadioDocument& doc);
void ApplyModel(RadioDocument& doc, const std::string& code, bool writeRecord);
void BandsFromModel(RadioDocument& doc);
void WriteModelIdent(RadioDocument& doc);
void WriteBandTable(RadioDocument& doc);
void DeriveBands(RadioDocument& doc);
// The band mask and band i's edges as the image stores them (the model
// identification record and the band limit table), unchecked.
std::uint8_t StoredBandMask(const MemoryImage& image);
TBand StoredBand(const MemoryImage& image, int i);

// The fixed sequences of the occasions that fill the image.
void DeriveOnFirstShow(RadioDocument& doc);
void DeriveOnNew(RadioDocument& doc);
// What a started program holds: the first show followed by New.
void DeriveOnStartUp(RadioDocument& doc);
void DeriveOnOpen(RadioDocument& doc, const std::string& modelCode);
// bandByte: the band byte of the radio's identification reply (0xFF: none).
void DeriveOnRead(RadioDocument& doc, const std::string& modelCode, std::uint8_t bandByte);
