// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageRegions.h"

#include <algorithm>
#include <vector>

#include "ImageLayout.h"

namespace L = Layout;

namespace {

// The named parts other than the channel records, in image order.
const std::vector<ImageRegion>& NamedParts() {
    static const std::vector<ImageRegion> parts = {
        {0, L::BlockSize, "block 0"},
        {L::FmTable, L::FmTableEnd, "FM preset table"},
        {L::BitmapOrigin + L::PresentBitmap, L::BitmapOrigin + L::PresentBitmap + L::BitmapSize, "channel bitmap"},
        {L::BitmapOrigin + L::ScanBitmap, L::BitmapOrigin + L::ScanBitmap + L::BitmapSize, "scan bitmap"},
        {L::BitmapOrigin + L::FmPresentBitmap, L::FmLowerLimit, "FM preset bitmap"},
        {L::FmLowerLimit, L::Settings, "FM limits"},
        {L::Settings, L::Settings + L::SettingCount, "settings area"},
        {L::ModelIdent, L::ModelIdent + L::IdentSize, "model identification"},
        {L::BandTable, L::BandTableEnd, "band table"},
        {L::WriteTime, L::WriteTime + L::WriteTimeLength, "write time"},
        {L::SerialNumber, L::SerialNumber + L::SerialNumberLength, "serial number"},
    };
    return parts;
}

}  // namespace

// Offsets from channel 1's record up to FrequencyModeEnd are counted in whole records of
// RecordSize, so the record is found by integer division. For example, an offset 5 bytes into the
// third record gives index (2·RecordSize + 5) / RecordSize + 1 = 3. The VfoA and VfoB indexes get
// their frequency mode names, and every other index is named "Channel n".
ImageRegion RegionOf(std::size_t offset) {
    const std::size_t first = L::ChannelOffset(1);
    if (offset >= first && offset < L::FrequencyModeEnd) {
        const int index = static_cast<int>((offset - first) / L::RecordSize) + 1;
        const std::size_t begin = L::ChannelOffset(index);
        std::string name = index == L::VfoA   ? "Frequency mode A record"
                           : index == L::VfoB ? "Frequency mode B record"
                                              : "Channel " + std::to_string(index) + " record";
        return {begin, begin + L::RecordSize, name};
    }
    // Otherwise a named part, or the stretch of its block between named parts.
    std::size_t begin = offset / L::BlockSize * L::BlockSize, end = begin + L::BlockSize;
    // The first named part that holds the offset is returned. Otherwise each part ending at or
    // below the offset raises `begin` to its end, and each part starting above it lowers `end` to
    // its start. The unused area is therefore the gap between its nearest named neighbours,
    // clipped to the block.
    for (const ImageRegion& part : NamedParts()) {
        if (offset >= part.begin && offset < part.end) return part;
        if (part.end <= offset) begin = std::max(begin, part.end);
        if (part.begin > offset) end = std::min(end, part.begin);
    }
    return {begin, end, "unused area"};
}
