#include "FileDiff.h"

#include <cstdio>
#include <iostream>
#include <vector>

#include "ImageDump.h"
#include "core/ChannelCodec.h"
#include "core/ChannelVocabulary.h"
#include "files/DataFile.h"
#include "files/SafeFile.h"

namespace {

std::string Hex(unsigned value, int digits) {
    char s[16];
    std::snprintf(s, sizeof s, "%0*X", digits, value);
    return s;
}

struct Side {
    std::string name;
    std::string bytes;         // the raw file
    std::vector<Json> channels;  // decoded, index 0 = channel 1; null when empty
};

Side Load(const std::string& path, const DocumentLoader& load) {
    Side s{path, ReadFileBytes(path, DataFileLayout::FileSize), {}};
    RadioDocument doc = load(path);
    for (int n = 1; n <= doc.ChannelCount; ++n) s.channels.push_back(DumpChannel(doc, n));
    return s;
}

std::size_t BitmapOffset(int base, int n) { return Layout::BitmapOrigin + base + (n - 1) / 8; }
std::uint8_t BitmapBit(int n) { return static_cast<std::uint8_t>(1u << ((n - 1) % 8)); }

// Names a byte that has no visible field of its own.
std::string Where(std::size_t o) {
    if (o < DataFileLayout::HeaderSize) return "header byte " + std::to_string(o);
    const std::size_t first = Layout::ChannelOffset(1), end = Layout::ChannelOffset(Layout::VfoA);
    if (o >= first && o < end)
        return "channel " + std::to_string((o - first) / Layout::RecordSize + 1) + " record byte " +
               std::to_string((o - first) % Layout::RecordSize);
    return "offset " + std::to_string(o);
}

}  // namespace

int DiffDataFiles(const std::string& a, const std::string& b, const DocumentLoader& load) {
    const Side A = Load(a, load), B = Load(b, load);
    const std::size_t size = std::max(A.bytes.size(), B.bytes.size());
    auto byteOf = [](const Side& s, std::size_t o) { return o < s.bytes.size() ? std::uint8_t(s.bytes[o]) : 0; };
    // Bits of each byte already explained by a named difference.
    std::vector<std::uint8_t> covered(size, 0);
    auto cover = [&](std::size_t o, std::uint8_t mask) {
        if (o < size) covered[o] |= mask;
    };
    int differences = 0;
    auto say = [&](const std::string& line) {
        std::cout << line << "\n";
        ++differences;
    };

    for (int n = 1; n <= static_cast<int>(A.channels.size()); ++n) {
        const Json& ca = A.channels[n - 1];
        const Json& cb = B.channels[n - 1];
        const std::size_t record = Layout::ChannelOffset(n);
        if (ca.is_null() && cb.is_null()) continue;
        if (ca.is_null() != cb.is_null()) {
            say("channel " + std::to_string(n) + ": only in " + (ca.is_null() ? b : a));
            for (std::size_t k = 0; k < Layout::RecordSize; ++k) cover(record + k, 0xFF);
            cover(BitmapOffset(Layout::PresentBitmap, n), BitmapBit(n));
            cover(BitmapOffset(Layout::ScanBitmap, n), BitmapBit(n));
            continue;
        }
        for (const auto& [key, value] : ca.items()) {
            if (cb[key] == value) continue;
            say("channel " + std::to_string(n) + ": " + key + " " + value.dump() + " -> " + cb[key].dump());
            for (const RecordField& f : MemoryRecordFields())
                if (ColumnTitle(f.column) == key) cover(record + f.byte, f.mask);
            if (key == ColumnTitle(ColScan)) cover(BitmapOffset(Layout::ScanBitmap, n), BitmapBit(n));
        }
    }
    for (std::size_t o = 0; o < size; ++o) {
        const std::uint8_t x = byteOf(A, o), y = byteOf(B, o);
        const bool missing = o >= A.bytes.size() || o >= B.bytes.size();
        if (!missing && ((x ^ y) & ~covered[o]) == 0) continue;
        say(Where(o) + " (0x" + Hex(unsigned(o), 4) + "): " + (o < A.bytes.size() ? Hex(x, 2) : "--") + " -> " +
            (o < B.bytes.size() ? Hex(y, 2) : "--"));
    }
    return differences;
}
