// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageDifferences.h"

#include <cstdio>
#include <map>
#include <set>

#include "ChannelCodec.h"
#include "ChannelFields.h"
#include "FrequencyModeEditing.h"
#include "ImageRegions.h"
#include "RadioInformation.h"
#include "SettingsTable.h"

namespace {

using Kind = DifferenceKind;
using Bits = std::vector<ImageBits>;

std::string Hex(std::size_t value) {
    char s[16];
    std::snprintf(s, sizeof s, "0x%04zX", value);
    return s;
}

std::string Shown(const std::string& value) { return value.empty() ? "(none)" : value; }

Bits RecordBytes(int index, int first, int count) {
    Bits bits;
    for (int k = first; k < first + count; ++k) bits.push_back({Layout::ChannelOffset(index) + k, 0xFF});
    return bits;
}

// Where a column lives in a record; the scan column lives in the scan bitmap.
// The offset and the duplex direction are fields of frequency-mode records
// alone (their bytes hold the transmit frequency of a memory channel).
Bits ColumnPlace(int index, int column) {
    if (column == ColScan) return {{Layout::BitmapOffset(Layout::ScanBitmap, index), Layout::BitmapMask(index)}};
    const ChannelField* f = FindChannelField(column);
    if (!f) return {};
    const bool recordOwn = f->kind == ChannelField::Kind::Offset || f->kind == ChannelField::Kind::Duplex;
    if (recordOwn && !IsFrequencyModeRecord(index)) return {};
    Bits bits;
    for (int k = 0; k < f->place.count; ++k)
        bits.push_back({Layout::ChannelOffset(index) + f->place.byte + k, f->place.mask});
    return bits;
}

Bits Range(std::size_t begin, std::size_t end) {
    Bits bits;
    for (std::size_t o = begin; o < end; ++o) bits.push_back({o, 0xFF});
    return bits;
}

class Comparison {
public:
    Comparison(const RadioDocument& a, const RadioDocument& b, const DifferenceOptions& options)
        : a_(a), b_(b), rawA_(a.Image), rawB_(b.Image), options_(options), explained_(Layout::StoredEnd, 0) {}

    ImageDifferences Run() {
        Channels();
        FrequencyMode();
        Settings();
        Information();
        WriteTime();
        UnexplainedBytes();
        return std::move(result_);
    }

private:
    // Copies: decoding repairs what it shows and writes the repair back.
    RadioDocument a_, b_;
    const MemoryImage& rawA_;
    const MemoryImage& rawB_;
    const DifferenceOptions& options_;
    std::vector<std::uint8_t> explained_;  // per byte, the bits a listed difference accounts for
    ImageDifferences result_;
    // Fields shown alike on both sides, with where they are stored: bytes of
    // theirs that differ are named by them.
    std::vector<std::pair<ImageDifference, Bits>> alike_;

    void Explain(const Bits& bits) {
        for (const ImageBits& b : bits) explained_[b.offset] |= b.mask;
    }
    ImageDifference& Add(ImageDifference d, const Bits& place) {
        Explain(place);
        return result_.rows.emplace_back(std::move(d));
    }
    // A shown value: a difference, or kept in case its bytes differ.
    void Compare(ImageDifference d, const Bits& place) {
        if (d.before == d.after)
            alike_.emplace_back(std::move(d), place);
        else
            Add(std::move(d), place);
    }
    void Compare(Kind kind, const std::string& where, const std::string& field, const std::string& before,
                 const std::string& after, const Bits& place, int channel = 0) {
        ImageDifference d{kind, where, field, before, after};
        d.channel = channel;
        Compare(std::move(d), place);
    }

    void Channels() {
        const int count = std::max(a_.ChannelCount, b_.ChannelCount);
        for (int n = 1; n <= std::min(count, Layout::MemoryChannels); ++n) {
            TChannel ca, cb;
            const bool inA = n <= a_.ChannelCount && DecodeChannel(a_, n, ca);
            const bool inB = n <= b_.ChannelCount && DecodeChannel(b_, n, cb);
            const std::string where = "Channel " + std::to_string(n);
            if (!inA && !inB) continue;
            if (inA != inB) {
                ImageDifference d{Kind::Channel, where};
                d.onlyIn = inA ? options_.nameA : options_.nameB;
                d.channel = n;
                Bits place = RecordBytes(n, 0, Layout::RecordSize);
                place.push_back({Layout::BitmapOffset(Layout::PresentBitmap, n), Layout::BitmapMask(n)});
                place.push_back({Layout::BitmapOffset(Layout::ScanBitmap, n), Layout::BitmapMask(n)});
                Add(std::move(d), place);
                continue;
            }
            for (const ChannelField& f : ChannelFields()) {
                // Offset and direction follow from the two frequencies; reverse is stored nowhere.
                if (f.column == ColOffset || f.column == ColDupWay || f.kind == ChannelField::Kind::None) continue;
                Compare(Kind::Channel, where, f.title, ChannelFieldText(f, ca), ChannelFieldText(f, cb),
                        ColumnPlace(n, f.column), n);
            }
        }
    }

    void FrequencyMode() {
        for (const int record : {Layout::VfoA, Layout::VfoB}) {
            TChannel ra, rb;
            DecodeChannel(a_, record, ra);
            DecodeChannel(b_, record, rb);
            const std::string where = record == Layout::VfoA ? "Frequency mode A" : "Frequency mode B";
            for (const FrequencyModeField& f : FrequencyModeFields()) {
                if (f.kind == FrequencyModeField::Step) continue;  // shared by both records, below
                Compare(Kind::FrequencyMode, where, PlainLabel(f.label), FrequencyModeText(a_, f, ra),
                        FrequencyModeText(b_, f, rb), ColumnPlace(record, f.column), record);
            }
        }
        const FrequencyModeField* step = FindFrequencyModeField("step");
        Compare(Kind::FrequencyMode, "Frequency mode", PlainLabel(step->label), FrequencyModeText(a_, *step, {}),
                FrequencyModeText(b_, *step, {}), {{Layout::Settings + Layout::Setting::Step, Layout::StepMask}});
    }

    void Settings() {
        for (const std::string& window : SettingWindows()) {
            const SettingValues va = DecodeSettings(a_, window), vb = DecodeSettings(b_, window);
            for (const SettingField* f : WindowFields(window)) {
                if (f->kind == SettingField::ReadOnly) continue;  // follows from the model
                const bool preset = f->control.starts_with("preset");
                ImageDifference d{preset ? Kind::FmPreset : Kind::Setting, SettingWindowTitle(window),
                                  f->label.empty() ? f->control : PlainLabel(*f), SettingText(*f, va.at(f->control)),
                                  SettingText(*f, vb.at(f->control))};
                d.window = window;
                d.control = f->control;
                Compare(std::move(d), f->place);
            }
        }
    }

    void Information() {
        const RadioInformation ia = ReadRadioInformation(a_), ib = ReadRadioInformation(b_);
        const std::string where = "Radio information";
        Bits model = Range(Layout::ModelIdent, Layout::IdentManualFreq);
        model.push_back({Layout::IdentEnd, 0xFF});
        Compare(Kind::RadioInformation, where, "Model", ia.model, ib.model, model);
        Bits bands = Range(Layout::BandTable, Layout::BandTableEnd);
        bands.push_back({Layout::IdentBandMask, 0xFF});
        Compare(Kind::RadioInformation, where, "Bands", ia.bands, ib.bands, bands);
        Compare(Kind::RadioInformation, where, "Serial number", ia.serial, ib.serial,
                Range(Layout::SerialNumber, Layout::SerialNumber + Layout::SerialNumberLength));
    }

    void WriteTime() {
        const Bits place = Range(Layout::WriteTime, Layout::WriteTime + Layout::WriteTimeLength);
        Explain(place);  // counted or not, never as bare bytes
        bool differs = false;
        for (const ImageBits& b : place) differs |= rawA_[b.offset] != rawB_[b.offset];
        if (!differs) return;
        const ImageDifference d{Kind::WriteTime, "Write time", "", ReadRadioInformation(a_).writeTime,
                                ReadRadioInformation(b_).writeTime};
        result_.writeTime = d;
        if (options_.withWriteTime) result_.rows.push_back(d);
    }

    bool Unexplained(std::size_t o) const { return ((rawA_[o] ^ rawB_[o]) & ~explained_[o]) != 0; }

    void UnexplainedBytes() {
        // A field shown alike whose stored bytes differ: named by the field.
        for (auto& [d, place] : alike_) {
            for (const ImageBits& b : place) d.bytes += ((rawA_[b.offset] ^ rawB_[b.offset]) & b.mask & ~explained_[b.offset]) != 0;
            if (d.bytes > 0) Add(std::move(d), place);
        }
        std::map<std::size_t, ImageDifference> regions;  // by where they begin
        for (std::size_t o = 0; o < Layout::StoredEnd; ++o) {
            if (!Unexplained(o)) continue;
            const ImageRegion region = RegionOf(o);
            auto [it, added] = regions.try_emplace(region.begin, ImageDifference{Kind::UnownedBytes, region.name});
            it->second.begin = region.begin;
            it->second.end = region.end;
            ++it->second.bytes;
        }
        for (auto& [begin, d] : regions) result_.rows.push_back(std::move(d));
    }
};

}  // namespace

ImageDifferences CompareDocuments(const RadioDocument& a, const RadioDocument& b, const DifferenceOptions& options) {
    return Comparison(a, b, options).Run();
}

DifferenceCounts CountDifferences(const std::vector<ImageDifference>& rows) {
    DifferenceCounts counts;
    std::set<int> channels;
    for (const ImageDifference& d : rows) {
        switch (d.kind) {
            case Kind::Channel: channels.insert(d.channel); break;
            case Kind::FrequencyMode: ++counts.frequencyMode; break;
            case Kind::Setting:
            case Kind::FmPreset: ++counts.settings; break;
            case Kind::RadioInformation:
            case Kind::UnownedBytes:
            case Kind::WriteTime: ++counts.other; break;
        }
    }
    counts.channels = static_cast<int>(channels.size());
    return counts;
}

std::string DifferenceText(const ImageDifference& d) {
    if (d.kind == Kind::UnownedBytes)
        return d.where + " " + Hex(d.begin) + "\u2013" + Hex(d.end - 1) + ": " + std::to_string(d.bytes) +
               (d.bytes == 1 ? " byte" : " bytes");
    if (!d.onlyIn.empty()) return d.where + ": only in " + d.onlyIn;
    if (d.bytes > 0)
        return d.where + ", " + d.field + ": " + Shown(d.before) + " on both sides, stored differently (" +
               std::to_string(d.bytes) + (d.bytes == 1 ? " byte)" : " bytes)");
    return d.where + (d.field.empty() ? "" : ", " + d.field) + ": " + Shown(d.before) + " \u2192 " + Shown(d.after);
}

std::string DifferenceKindName(DifferenceKind kind) {
    switch (kind) {
        case Kind::Channel: return "channel";
        case Kind::FrequencyMode: return "frequency mode";
        case Kind::Setting: return "setting";
        case Kind::FmPreset: return "FM preset";
        case Kind::RadioInformation: return "radio information";
        case Kind::UnownedBytes: return "unowned bytes";
        case Kind::WriteTime: return "write time";
    }
    return {};
}

namespace {
std::string Counted(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string WriteSummary(const ImageDifferences& changes) {
    const DifferenceCounts c = CountDifferences(changes.rows);
    std::vector<std::string> parts;
    if (c.channels) parts.push_back(Counted(c.channels, "channel", "channels"));
    if (c.frequencyMode) parts.push_back(Counted(c.frequencyMode, "frequency-mode field", "frequency-mode fields"));
    if (c.settings) parts.push_back(Counted(c.settings, "setting", "settings"));
    if (c.other) parts.push_back(Counted(c.other, "other part", "other parts"));
    if (parts.empty()) return "This write changes nothing: the radio holds this data already.";
    std::string text = "This write changes ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text + ".";
}
