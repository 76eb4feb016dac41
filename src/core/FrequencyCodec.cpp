// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrequencyCodec.h"

#include <cmath>

#include "BitCodec.h"
#include "NumberText.h"

namespace {
// Frequencies are stored as counts of 10 Hz: 146.52 MHz is 14652000.
constexpr double UnitsPerMHz = 100000.0;
// ParseFrequency gives this for an empty text, and CheckBandFrequency puts it in mhz for an
// unreadable one.
constexpr double NoFrequency = -1.0;
}  // namespace

std::uint32_t PackU32(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    // Little-endian, with the top bit of b3 dropped, so the count is at most 2^31−1; bytes 0x60,
    // 0x92, 0xDF, 0x00 give 14652000, which is 146.52 MHz.
    return static_cast<std::uint32_t>(b0) + 256u * b1 + 65536u * b2 + 16777216u * (b3 & 0x7Fu);
}

std::int64_t CountOf(double mhz) { return std::llround(mhz * UnitsPerMHz); }
double MHzOf(std::int64_t count) { return count / UnitsPerMHz; }

double FrequencyFromBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return PackU32(b0, b1, b2, b3) / UnitsPerMHz;
}

// The inverse of PackU32, except that bit 31 is written as given.
std::array<std::uint8_t, 4> PutU32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

double ReadChannelFrequency(const MemoryImage& image, int index, int which) {
    auto b = [&image, index](int k) { return ChannelByte(image, index, k); };
    switch (which) {
        case 0: return FrequencyFromBytes(b(0), b(1), b(2), b(3));
        case 1: return FrequencyFromBytes(b(4), b(5), b(6), b(7));
        // Byte 7 is taken as 0, because that byte of a frequency-mode record holds other fields.
        case 2: return FrequencyFromBytes(b(4), b(5), b(6), 0);
        default: return 0;
    }
}

void WriteChannelFrequency(MemoryImage& image, int index, const std::array<std::uint8_t, 4>& bytes, int which) {
    const int first = which == 0 ? 0 : 4;
    const int count = which == 2 ? 3 : 4;  // byte 7 of a frequency-mode record holds other fields
    if (which < 0 || which > 2) return;
    for (int i = 0; i < count; ++i) ChannelByte(image, index, first + i) = bytes[i];
}

double ParseFrequency(std::string_view text) {
    // Everything from "MHz" on is cut, so "146.52MHz" reads as 146.52, and "MHz" on its own is
    // empty and gives NoFrequency.
    const auto unit = text.find("MHz");
    if (unit != std::string_view::npos) text = text.substr(0, unit);
    if (text.empty()) return NoFrequency;
    return ParseFloat(text);
}

std::string FormatFrequency(double mhz) { return FormatFixed(mhz, 5); }

namespace {

// Rounds c to the nearest multiple of g, with halves going up, and writes the MHz back; with g 50,
// 14652030 gives 14652050 and 14652020 gives 14652000.
std::int64_t Align(std::int64_t c, std::int64_t g, double& mhz) {
    const std::int64_t r = c % g;
    const std::int64_t result = (2 * r >= g) ? c - r + g : c - r;
    mhz = result / UnitsPerMHz;
    return result;
}

}  // namespace

std::int64_t SnapFrequency(double& mhz, int& mode) {
    const std::int64_t c = std::llround(mhz * UnitsPerMHz);  // halves away from zero
    switch (mode) {
        case Grid500Hz: return Align(c, 50, mhz);
        case Grid1250Hz: return Align(c, 125, mhz);
        case GridAuto: {
            // A count on both grids, such as 14652000, takes Grid1250Hz and comes back unchanged.
            const std::int64_t r125 = c % 125, r50 = c % 50;
            if (r125 == 0) { mode = Grid1250Hz; return c; }
            if (r50 == 0) { mode = Grid500Hz; return c; }
            // The raw remainders decide, not the distance to the nearest grid point.
            if (r50 < r125) { mode = Grid500Hz; return Align(c, 50, mhz); }
            mode = Grid1250Hz;
            return Align(c, 125, mhz);
        }
        case Grid2500Hz: return Align(c, 250, mhz);
        case GridAutoKeep: {
            // The frequency is resolved as GridAuto, then the caller's mode is set back, so the
            // next call chooses again for its own frequency.
            mode = GridAuto;
            const std::int64_t result = SnapFrequency(mhz, mode);
            mode = GridAutoKeep;
            return result;
        }
        // Any other mode, GridFromStep among them, returns 0 and leaves mhz as it was.
        default: return 0;
    }
}

int StepGridMode(const MemoryImage& image) {
    // A step value of 2 gives 1.25 kHz, 4 and above give auto, and 0, 1 and 3 give 500 Hz.
    const std::uint8_t step = GetSetting(image, Layout::Setting::Step, Layout::StepMask);
    if (step == 2) return Grid1250Hz;
    if (step >= 4) return GridAuto;
    return Grid500Hz;
}

int GridClass(double mhz) {
    const std::int64_t c = std::llround(mhz * UnitsPerMHz);
    // A count on both grids (a multiple of 250, such as 14652000) or on neither gives GridAuto;
    // 146.52125 lies on the 125 grid only and gives Grid1250Hz.
    const bool on125 = c % 125 == 0, on50 = c % 50 == 0;
    if (on125 && !on50) return Grid1250Hz;
    if (on50 && !on125) return Grid500Hz;
    return GridAuto;
}

bool CheckBandFrequency(const RadioDocument& doc, const std::string& text, double& mhz) {
    bool outside = true;
    // An empty text keeps the mhz passed in; an unreadable text counts as outside every band.
    if (!text.empty() && !TryParseFloat(text, mhz)) {
        mhz = NoFrequency;
    } else if (mhz > 0) {
        for (const TBand& band : doc.Band) {
            // A band with either edge at 0 is off, and the edges themselves count as inside.
            if (band.Lo != 0 && band.Hi != 0 && band.Lo <= mhz && mhz <= band.Hi) {
                outside = false;
                break;
            }
        }
    }
    if (outside) {
        // The fallback only needs a nonzero lower edge; when no band has one, mhz keeps its value
        // and is still reported as outside.
        for (const TBand& band : doc.Band) {
            if (band.Lo != 0) {
                mhz = band.Lo;
                break;
            }
        }
    }
    return outside;
}

double NearestBandEdge(const RadioDocument& doc, bool upper, double mhz) {
    // The lower and upper edges are chosen separately, possibly from different bands; when no band
    // has both edges, both stay 0.
    double bestLoDistance = 999, bestHiDistance = 999, bestLo = 0, bestHi = 0;
    for (const TBand& band : doc.Band) {
        if (band.Lo == 0 || band.Hi == 0) continue;
        if (std::fabs(band.Lo - mhz) < bestLoDistance) {
            bestLoDistance = std::fabs(band.Lo - mhz);
            bestLo = band.Lo;
        }
        if (std::fabs(band.Hi - mhz) < bestHiDistance) {
            bestHiDistance = std::fabs(band.Hi - mhz);
            bestHi = band.Hi;
        }
    }
    return upper ? bestHi : bestLo;
}
