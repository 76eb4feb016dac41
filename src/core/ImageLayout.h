// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's memory image: every offset, size and mask the codecs use.
// Windows and transfers go through the codecs; nothing else should spell
// an image offset as a literal.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Layout {

constexpr std::size_t ImageSize = 5826;  // what the radio's memory needs, with room to spare
constexpr std::size_t BlockSize = 16;

// Whole-image ranges
constexpr std::size_t ReadBlocks = 297;   // blocks 0..296 come from the radio
constexpr std::size_t WriteBlocks = 295;  // blocks 0..294 go to the radio
constexpr std::size_t FileFirstBlock = 1; // data files hold blocks 1..297
constexpr std::size_t FileBlocks = 297;
constexpr std::size_t ResetEnd = 4752;    // ResetImage fills 0..4751 with 0xFF
constexpr std::size_t StoredEnd = 4768;   // end of the range kept in data files

// Channel records: 32 bytes; channel index n at 32n - 16.
constexpr std::size_t RecordSize = 32;
constexpr int MemoryChannels = 128;
constexpr int VfoA = 129;
constexpr int VfoB = 130;
constexpr std::size_t ChannelBase = 16;

// Where each field lives inside a record: the channel field table (ChannelFields.h).

// FM preset table: 32 u16 entries in 25 kHz units; 1..25 presets, 32 the tuned frequency
constexpr std::size_t FmTable = 4176;
constexpr int FmPresets = 25;
constexpr int FmTuned = 32;
constexpr int FmUnit10Hz = 2500;  // one FM unit is 25 kHz

// The three bitmaps, addressed by a base relative to BitmapOrigin; a clear bit means yes
constexpr std::size_t BitmapOrigin = 4496;
constexpr int PresentBitmap = 0;
constexpr int ScanBitmap = 16;
constexpr int FmPresentBitmap = 32;

constexpr std::size_t FmLowerLimit = 4532;  // u16, 25 kHz units
constexpr std::size_t FmUpperLimit = 4534;

// Settings area: setting index i at 4536 + i
constexpr std::size_t Settings = 4536;
constexpr int SettingCount = 64;
namespace Setting {
constexpr int Display = 3;        // 0x11BB: display mode, double wait, channel names
constexpr int Battery = 4;        // 0x11BC: battery save, key lock, voltage inhibit
constexpr int Sound = 5;          // 0x11BD: beep, voice, lamp, roger, FM inhibit, band 4
constexpr int Show = 6;           // 0x11BE: colour, power-on show, cross-band
constexpr int Squelch = 7;        // 0x11BF: squelch, time-out
constexpr int Vox = 8;            // 0x11C0
constexpr int Step = 9;           // 0x11C1: low nibble the tuning step, high nibble the FM step
constexpr int ScanMode = 10;      // 0x11C2
constexpr int ScanBack = 11;      // 0x11C3
constexpr int ScanPriority = 12;  // 0x11C4
constexpr int SuperSave = 13;     // 0x11C5
constexpr int RadioName = 16;     // 0x11C8, 7 characters
constexpr int RadioNameLength = 7;
constexpr int DtmfRate = 29;      // 0x11D5
constexpr int DtmfFirst = 30;     // 0x11D6
constexpr int DtmfTones = 31;     // 0x11D7: group, * and # tone, side tone, stun type
constexpr int DtmfFlags = 32;     // 0x11D8: PTT ID mode, empty flags, ID edit, A-D, Tx decode
constexpr int DtmfReset = 33;     // 0x11D9
constexpr int DtmfTimes = 34;     // 0x11DA
constexpr int DtmfLengths = 35;   // 0x11DB: lengths of the begin and end strings
constexpr int IdCode = 36;        // 0x11DC, 6 digits
constexpr int StunLength = 40;    // 0x11E0
constexpr int StunCode = 41;      // 0x11E1, 10 digits
constexpr int BeginCode = 48;     // 0x11E8, 16 digits
constexpr int EndCode = 56;       // 0x11F0, 16 digits
}  // namespace Setting
constexpr std::uint8_t StepMask = 0x0F;    // the tuning step in Setting::Step
constexpr std::uint8_t FmStepMask = 0xF0;  // the FM step
constexpr std::size_t DefaultsBlock = 4528;  // ResetImage copies 48 default bytes here
constexpr std::size_t DefaultsBlockSize = 48;

// Model identification record
constexpr std::size_t ModelIdent = 4600;
constexpr std::size_t IdentModelCode = 4601;  // 4 characters
constexpr std::size_t IdentManualFreq = 4605;
constexpr std::size_t IdentBandMask = 4606;
constexpr std::size_t IdentEnd = 4607;
constexpr std::uint8_t IdentMarker = 0x50;  // 'P'

// Band limit table: band i lower at 4608 + 8i, upper at 4612 + 8i (u32, 10 Hz)
constexpr std::size_t BandTable = 4608;
constexpr int Bands = 4;

constexpr std::size_t WriteTime = 4704;  // 7 bytes
constexpr std::size_t SerialNumber = 4736;
constexpr std::size_t SerialNumberLength = 16;

// Manual-frequency setting values
constexpr std::uint8_t ManualFreqYes = 0xAA;
constexpr std::uint8_t ManualFreqNo = 0xFF;

constexpr std::size_t ChannelOffset(int index) { return RecordSize * static_cast<std::size_t>(index) - 16; }
constexpr std::size_t FrequencyModeEnd = ChannelOffset(VfoB + 1);
// FM entry n (1..32) of the preset table.
constexpr std::size_t FmEntryOffset(int n) { return FmTable + 2 * static_cast<std::size_t>(n - 1); }
constexpr std::size_t FmTableEnd = FmEntryOffset(FmTuned + 1);
// Bit n (from 1) of a bitmap: its byte and its mask.
constexpr std::size_t BitmapSize = 16;
constexpr std::size_t BitmapOffset(int base, int n) { return BitmapOrigin + base + static_cast<std::size_t>(n - 1) / 8; }
constexpr std::uint8_t BitmapMask(int n) { return static_cast<std::uint8_t>(1u << ((n - 1) % 8)); }
constexpr std::size_t IdentSize = 8;
constexpr std::size_t BandTableEnd = BandTable + 8 * Bands;
constexpr std::size_t WriteTimeLength = 7;

}  // namespace Layout

// The memory image itself.
using MemoryImage = std::array<std::uint8_t, Layout::ImageSize>;
