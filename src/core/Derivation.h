#pragma once
// Keeps the model identity, the four bands and the band summary of the
// application state consistent with the image, and puts a new or freshly
// loaded image into a valid state.

#include <cstdint>
#include <string>

#include "AllClass.h"

void ResetImage();
void CheckSettings();
void ApplyModel(const std::string& code, bool writeRecord);
void BandsFromModel();
void WriteModelIdent();
void WriteBandTable();
void DeriveBands();
// The band mask and band i's edges as the image stores them (the model
// identification record and the band limit table), unchecked.
std::uint8_t StoredBandMask();
TBand StoredBand(int i);

// The fixed sequences of the occasions that fill the image.
void DeriveOnFirstShow();
void DeriveOnNew();
// What a started program holds: the first show followed by New.
void DeriveOnStartUp();
void DeriveOnOpen(const std::string& modelCode);
// bandByte: the band byte of the radio's identification reply (0xFF: none).
void DeriveOnRead(const std::string& modelCode, std::uint8_t bandByte);
