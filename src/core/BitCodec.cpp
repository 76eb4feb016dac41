// SPDX-License-Identifier: GPL-3.0-or-later
#include "BitCodec.h"

#include <bit>


namespace {
// The position of the mask's lowest set bit: 0x30 gives 4. A zero mask gives 0.
int MaskShift(std::uint8_t mask) { return mask == 0 ? 0 : std::countr_zero(mask); }
}  // namespace

// A bit number outside 0 to 7 reads as false, and SetBit ignores one.
bool GetBit(std::uint8_t byte, int n) { return n >= 0 && n <= 7 && ((byte >> n) & 1) != 0; }

void SetBit(std::uint8_t& byte, int n, bool on) {
    if (n < 0 || n > 7) return;
    if (on)
        byte = static_cast<std::uint8_t>(byte | (1u << n));
    else
        byte = static_cast<std::uint8_t>(byte & ~(1u << n));
}

std::uint8_t GetField(std::uint8_t byte, std::uint8_t mask, std::uint8_t max, std::uint8_t def) {
    // For example, byte 0x5A with mask 0x30 gives 0x10, shifted down by 4 to 1; any value above
    // max is replaced by def.
    const std::uint8_t value = static_cast<std::uint8_t>((byte & mask) >> MaskShift(mask));
    return value > max ? def : value;
}

void SetField(std::uint8_t& byte, std::uint8_t mask, std::uint8_t value) {
    // The value is shifted up into the mask's place after the old bits are cleared: mask 0x30 with
    // value 2 sets bits 5 and 4 to 1 and 0.
    byte = static_cast<std::uint8_t>((byte & ~mask) | (value << MaskShift(mask)));
}

std::uint8_t ClampOrDefault(std::uint8_t value, std::uint8_t min, std::uint8_t max, std::uint8_t def) {
    return (value >= min && value <= max) ? value : def;
}

std::uint8_t GetSetting(const MemoryImage& im, int index, std::uint8_t mask) {
    // With max 0xFF no value is ever replaced by the default, so the raw field is returned.
    return GetField(im[Layout::Settings + index], mask, 0xFF, 0);
}

void SetSetting(MemoryImage& im, int index, std::uint8_t mask, std::uint8_t value) {
    SetField(im[Layout::Settings + index], mask, value);
}

void CheckSetting(MemoryImage& im, int index, std::uint8_t mask, std::uint8_t min, std::uint8_t max,
                  std::uint8_t def) {
    // This reads, repairs and writes back in one call. With min 1, max 3 and default 2, a stored 0
    // or 5 becomes 2, and 3 stays 3.
    SetSetting(im, index, mask, ClampOrDefault(GetSetting(im, index, mask), min, max, def));
}

// Channel n uses bit (n - 1) % 8 of its bitmap byte, so channel 9 is bit 0. A clear bit means yes,
// and SetFlagBit stores the inverse to match.
bool IsFlagClear(const MemoryImage& im, int base, int n) { return !GetBit(im[Layout::BitmapOffset(base, n)], (n - 1) % 8); }

void SetFlagBit(MemoryImage& im, int base, int n, bool yes) { SetBit(im[Layout::BitmapOffset(base, n)], (n - 1) % 8, !yes); }

std::size_t ChannelByteOffset(int index, int k) { return Layout::ChannelOffset(index) + k; }

std::uint8_t& ChannelByte(MemoryImage& im, int index, int k) { return im[ChannelByteOffset(index, k)]; }
std::uint8_t ChannelByte(const MemoryImage& im, int index, int k) { return im[ChannelByteOffset(index, k)]; }

std::uint16_t ReadImageU16(const MemoryImage& im, std::size_t offset) {
    // Little-endian: bytes 0x34 then 0x12 read as 0x1234. WriteImageU16 stores them back in the
    // same order.
    return static_cast<std::uint16_t>(im[offset] | (im[offset + 1] << 8));
}

void WriteImageU16(MemoryImage& im, std::size_t offset, std::uint16_t value) {
    im[offset] = static_cast<std::uint8_t>(value & 0xFF);
    im[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t ReadImageU32(const MemoryImage& im, std::size_t offset) {
    // Four bytes, the lowest first, the same order that WriteImageU32 stores.
    return static_cast<std::uint32_t>(im[offset]) | (static_cast<std::uint32_t>(im[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(im[offset + 2]) << 16) | (static_cast<std::uint32_t>(im[offset + 3]) << 24);
}

void WriteImageU32(MemoryImage& im, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) im[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
