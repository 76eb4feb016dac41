// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentRepairs.h"

#include <algorithm>

#include "AllClass.h"
#include "BitCodec.h"
#include "ChannelCodec.h"
#include "FrequencyCodec.h"
#include "SettingsTable.h"

namespace {

// A setting's bytes as the image holds them.
std::vector<std::uint8_t> Held(const MemoryImage& im, const SettingField& f) {
    std::vector<std::uint8_t> bytes;
    for (const ImageBits& b : f.place) bytes.push_back(im[b.offset] & b.mask);
    return bytes;
}

// The text a setting's stored bytes stand for, where decoding replaced them:
// an FM frequency in its 25 kHz units; "" for any other.
std::string StoredSettingText(const MemoryImage& im, const SettingField& f) {
    if (f.entry != SettingField::Entry::Frequency || f.place.empty()) return {};
    return FormatFrequency(ReadImageU16(im, f.place.front().offset) * Layout::FmUnit10Hz / 100000.0);
}

bool Erased(const std::vector<std::uint8_t>& held, const SettingField& f) {
    for (std::size_t i = 0; i < held.size(); ++i)
        if (held[i] != f.place[i].mask) return false;
    return true;
}

// A frequency-mode record a new image leaves erased: the frequency-mode
// window fills it when it opens.
bool ErasedRecord(const MemoryImage& im, int record) {
    for (int k = 0; k < 4; ++k)
        if (ChannelByte(im, record, k) != 0xFF) return false;
    return true;
}

}  // namespace

std::vector<ValueRepair> RepairDocument(RadioDocument& doc) {
    std::vector<ValueRepair> repairs;
    TChannel ch;
    for (int n = 1; n <= doc.ChannelCount; ++n) DecodeChannel(doc, n, ch, &repairs);
    for (int record : {Layout::VfoA, Layout::VfoB})
        if (!ErasedRecord(doc.Image, record)) DecodeChannel(doc, record, ch, &repairs);
    for (const std::string& window : SettingWindows())
        for (const SettingField* f : WindowFields(window)) {
            if (f->place.empty() || Erased(Held(doc.Image, *f), *f)) continue;
            const MemoryImage stored = doc.Image;
            const SettingValue shown = f->decode(doc);
            if (Held(stored, *f) == Held(doc.Image, *f)) continue;
            repairs.push_back({ValueRepair::Kind::Setting, 0, 0, window, f->control, StoredSettingText(stored, *f),
                               SettingText(*f, shown), false});
        }
    return repairs;
}

bool ChangesImage(const std::vector<ValueRepair>& repairs) {
    return std::any_of(repairs.begin(), repairs.end(), [](const ValueRepair& r) { return !r.Kept(); });
}
