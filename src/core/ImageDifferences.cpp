// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageDifferences.h"

#include <cstdio>
#include <map>
#include <set>

#include "ChannelCodec.h"
#include "ChannelFields.h"
#include "FrequencyModeEditing.h"
#include "ImageRegions.h"
#include "PrintContent.h"
#include "RadioInformation.h"
#include "SettingsTable.h"
#include "ToneCodec.h"

namespace {

using Kind = DifferenceKind;
using Bits = std::vector<ImageBits>;

// Pads to at least four upper-case hex digits after "0x": 4768 gives "0x12A0", and larger values
// simply get longer.
std::string Hex(std::size_t value) {
    char s[16];
    std::snprintf(s, sizeof s, "0x%04zX", value);
    return s;
}

// A word of section "Language" in the user's language, with "%1" and "%2" filled.
std::string Word(const WordLookup& words, const std::string& key, const std::string& english,
                 const std::string& first = {}, const std::string& second = {}) {
    // Without a lookup the English text is used. Only the first "%1" and the first "%2" are
    // replaced, so each placeholder may appear once.
    std::string text = words ? words("Language", key, english) : english;
    if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, first);
    if (const auto at = text.find("%2"); at != std::string::npos) text.replace(at, 2, second);
    return text;
}

// An empty value is shown as the user's word for "(none)", so a row never shows a blank on either
// side of the arrow.
std::string Shown(const WordLookup& words, const std::string& value) {
    return value.empty() ? Word(words, "DiffNone", "(none)") : value;
}

// Marks every bit of bytes first..first+count-1 of record `index`. For example, RecordBytes(7, 0,
// 32) covers 208..239, because record 7 begins at 32*7-16.
Bits RecordBytes(int index, int first, int count) {
    Bits bits;
    for (int k = first; k < first + count; ++k) bits.push_back({Layout::ChannelOffset(index) + k, 0xFF});
    return bits;
}

// Where a column lives in a record; the scan column lives in the scan bitmap.
// The offset and the duplex direction are fields of frequency-mode records
// alone (their bytes hold the transmit frequency of a memory channel).
Bits ColumnPlace(int index, int column) {
    // For channel 10 this is byte 4496+16+1 = 4513 with mask 0x02, since bitmap bits count from 1,
    // eight to a byte.
    if (column == ColScan) return {{Layout::BitmapOffset(Layout::ScanBitmap, index), Layout::BitmapMask(index)}};
    const ChannelField* f = FindChannelField(column);
    // A column with no field entry has no place, so its differences explain no bytes.
    if (!f) return {};
    const bool recordOwn = f->kind == ChannelField::Kind::Offset || f->kind == ChannelField::Kind::Duplex;
    if (recordOwn && !IsFrequencyModeRecord(index)) return {};
    Bits bits;
    // Every byte of a field uses the same mask; a field that shares a byte with others claims only
    // its own bits.
    for (int k = 0; k < f->place.count; ++k)
        bits.push_back({Layout::ChannelOffset(index) + f->place.byte + k, f->place.mask});
    return bits;
}

// Half-open: begin is included and end is not.
Bits Range(std::size_t begin, std::size_t end) {
    Bits bits;
    for (std::size_t o = begin; o < end; ++o) bits.push_back({o, 0xFF});
    return bits;
}

// Compares copies of two documents, first field by field and then byte by byte. Each listed
// difference marks its bits in explained_. Only bits left unmarked are later reported, either
// under a field shown alike or as bytes of a region.
class Comparison {
public:
    Comparison(const RadioDocument& a, const RadioDocument& b, const DifferenceOptions& options)
        : a_(a), b_(b), rawA_(a.Image), rawB_(b.Image), options_(options), explained_(Layout::StoredEnd, 0) {}

    // The order matters: every field and the write time must mark their bits before
    // UnexplainedBytes looks for what is left.
    ImageDifferences Run() {
        Channels();
        FrequencyMode();
        Settings();
        Information();
        WriteTime();
        UnexplainedBytes();
        // result_ is moved out, so a Comparison yields its rows only once.
        return std::move(result_);
    }

private:
    // Copies: decoding repairs what it shows and writes the repair back.
    RadioDocument a_, b_;
    // These refer to the caller's images, not the copies, so bytes are compared as they are stored
    // and not as decoding repaired them.
    const MemoryImage& rawA_;
    const MemoryImage& rawB_;
    const DifferenceOptions& options_;
    // This is sized StoredEnd, so every place a field gives must lie below 4768.
    std::vector<std::uint8_t> explained_;  // per byte, the bits a listed difference accounts for
    // This is initialised after options_, because members are set up in declaration order; none_
    // likewise depends on words_ being declared before it.
    const WordLookup& words_ = options_.words;
    const std::string none_ = words_ ? words_("fChsInfo", "lNone.Caption", NoToneItem) : NoToneItem;
    ImageDifferences result_;
    // Fields shown alike on both sides, with where they are stored: bytes of
    // theirs that differ are named by them.
    std::vector<std::pair<ImageDifference, Bits>> alike_;

    // As the windows show them, in the user's words when there are any.
    std::string CellText(const ChannelField& f, const TChannel& ch) const {
        return words_ ? ChannelCellText(words_, f, ch, none_) : ChannelFieldText(f, ch);
    }
    std::string WindowTitle(const std::string& window) const {
        const std::string section = SettingWindowSection(window);
        return words_ ? words_(section, section + ".Caption", SettingWindowTitle(window)) : SettingWindowTitle(window);
    }
    std::string Label(const SettingField& f) const { return PlainLabel(words_ ? SettingLabelText(words_, f) : f.label); }
    std::string ValueText(const SettingField& f, const SettingValue& v) const {
        return words_ ? SettingValueText(words_, f, v) : SettingText(f, v);
    }

    void Explain(const Bits& bits) {
        for (const ImageBits& b : bits) explained_[b.offset] |= b.mask;
    }
    // The returned reference stays valid only until the next row is added to result_.rows.
    ImageDifference& Add(ImageDifference d, const Bits& place) {
        Explain(place);
        return result_.rows.emplace_back(std::move(d));
    }
    // A shown value: a difference, or kept in case its bytes differ.
    void Compare(ImageDifference d, const Bits& place) {
        // An equal value is not explained yet. Its bits stay open so that UnexplainedBytes can
        // name the field if its stored bytes still differ.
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

    // The loop runs to the larger channel count, capped at 128 memory channels; a channel past one
    // side's count is absent on that side.
    void Channels() {
        const int count = std::max(a_.ChannelCount, b_.ChannelCount);
        for (int n = 1; n <= std::min(count, Layout::MemoryChannels); ++n) {
            TChannel ca, cb;
            // A channel counts as present only when it lies within the count and decodes.
            const bool inA = n <= a_.ChannelCount && DecodeChannel(a_, n, ca);
            const bool inB = n <= b_.ChannelCount && DecodeChannel(b_, n, cb);
            const std::string where = Word(words_, "DiffChannel", "Channel %1", std::to_string(n));
            if (!inA && !inB) continue;
            // A channel present on one side only is a single row. It explains the whole 32-byte
            // record and its present and scan bits; for channel 9 those bits are mask 0x01 of 4497
            // and of 4513.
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
                Compare(Kind::Channel, where, words_ ? ColumnTitleText(words_, f.column) : f.title, CellText(f, ca),
                        CellText(f, cb), ColumnPlace(n, f.column), n);
            }
        }
    }

    void FrequencyMode() {
        for (const int record : {Layout::VfoA, Layout::VfoB}) {
            TChannel ra, rb;
            DecodeChannel(a_, record, ra);
            DecodeChannel(b_, record, rb);
            const std::string where = Word(words_, "DiffFrequencyMode", "Frequency mode %1", record == Layout::VfoA ? "A" : "B");
            for (const FrequencyModeField& f : FrequencyModeFields()) {
                if (f.kind == FrequencyModeField::Step) continue;  // shared by both records, below
                Compare(Kind::FrequencyMode, where, PlainLabel(f.label), FrequencyModeText(a_, f, ra),
                        FrequencyModeText(b_, f, rb), ColumnPlace(record, f.column), record);
            }
        }
        // The shared step is compared once, with channel 0 and an empty record. Its place is the
        // low nibble of setting 9: byte 4545, mask 0x0F.
        const FrequencyModeField* step = FindFrequencyModeField("step");
        Compare(Kind::FrequencyMode, Word(words_, "CompareFrequencyMode", "Frequency mode"), PlainLabel(step->label), FrequencyModeText(a_, *step, {}),
                FrequencyModeText(b_, *step, {}), {{Layout::Settings + Layout::Setting::Step, Layout::StepMask}});
    }

    void Settings() {
        for (const std::string& window : SettingWindows()) {
            const SettingValues va = DecodeSettings(a_, window), vb = DecodeSettings(b_, window);
            for (const SettingField* f : WindowFields(window)) {
                if (f->kind == SettingField::ReadOnly) continue;  // follows from the model
                // Controls whose names begin with "preset" are counted as FM presets rather than
                // settings.
                const bool preset = f->control.starts_with("preset");
                // A field without a label is named by its control name. at() throws if a window
                // field has no decoded value.
                ImageDifference d{preset ? Kind::FmPreset : Kind::Setting, WindowTitle(window),
                                  f->label.empty() ? f->control : Label(*f), ValueText(*f, va.at(f->control)),
                                  ValueText(*f, vb.at(f->control))};
                d.window = window;
                d.control = f->control;
                Compare(std::move(d), f->place);
            }
        }
    }

    void Information() {
        const RadioInformation ia = ReadRadioInformation(a_), ib = ReadRadioInformation(b_);
        const std::string where = Word(words_, "DiffInformation", "Radio information");
        // The model covers bytes 4600..4604 and 4607. Byte 4606, the band mask, belongs to the
        // bands instead, and 4605 stays unexplained here.
        Bits model = Range(Layout::ModelIdent, Layout::IdentManualFreq);
        model.push_back({Layout::IdentEnd, 0xFF});
        Compare(Kind::RadioInformation, where, Word(words_, "DiffModel", "Model"), ia.model, ib.model, model);
        Bits bands = Range(Layout::BandTable, Layout::BandTableEnd);
        bands.push_back({Layout::IdentBandMask, 0xFF});
        Compare(Kind::RadioInformation, where, Word(words_, "DiffBands", "Bands"), ia.bands, ib.bands, bands);
        // The serial number covers bytes 4736..4751.
        Compare(Kind::RadioInformation, where, Word(words_, "DiffSerial", "Serial number"), ia.serial, ib.serial,
                Range(Layout::SerialNumber, Layout::SerialNumber + Layout::SerialNumberLength));
    }

    // The write time is compared as raw bytes rather than as shown text. result_.writeTime is set
    // whenever those bytes differ, but a row is added only when options ask for it.
    void WriteTime() {
        const Bits place = Range(Layout::WriteTime, Layout::WriteTime + Layout::WriteTimeLength);
        Explain(place);  // counted or not, never as bare bytes
        bool differs = false;
        for (const ImageBits& b : place) differs |= rawA_[b.offset] != rawB_[b.offset];
        if (!differs) return;
        const ImageDifference d{Kind::WriteTime, Word(words_, "DiffWriteTime", "Write time"), "", ReadRadioInformation(a_).writeTime,
                                ReadRadioInformation(b_).writeTime};
        result_.writeTime = d;
        if (options_.withWriteTime) result_.rows.push_back(d);
    }

    // XOR leaves the bits that differ; masking out explained bits leaves what no listed row
    // accounts for. For example, 0x3C against 0x34 differ in 0x08, which is unexplained only if
    // explained_ lacks that bit.
    bool Unexplained(std::size_t o) const { return ((rawA_[o] ^ rawB_[o]) & ~explained_[o]) != 0; }

    // The alike fields are handled first. Add() marks their places, so the region pass below does
    // not count those bytes a second time, and a later alike field sharing those bits counts
    // nothing for them.
    void UnexplainedBytes() {
        // A field shown alike whose stored bytes differ: named by the field.
        for (auto& [d, place] : alike_) {
            // A byte counts only if it differs in bits within this field's mask that are not yet
            // explained. Two differing bytes give "stored differently (2 bytes)".
            for (const ImageBits& b : place) d.bytes += ((rawA_[b.offset] ^ rawB_[b.offset]) & b.mask & ~explained_[b.offset]) != 0;
            if (d.bytes > 0) Add(std::move(d), place);
        }
        // Keyed by region start, so rows come out in ascending offset order, one per region with
        // its count of differing bytes.
        std::map<std::size_t, ImageDifference> regions;  // by where they begin
        for (std::size_t o = 0; o < Layout::StoredEnd; ++o) {
            if (!Unexplained(o)) continue;
            const ImageRegion region = RegionOf(o);
            // try_emplace builds the row only for the first differing byte of a region; later
            // bytes only raise the count.
            auto [it, added] = regions.try_emplace(region.begin, ImageDifference{Kind::UnownedBytes, region.name});
            it->second.begin = region.begin;
            it->second.end = region.end;
            ++it->second.bytes;
        }
        for (auto& [begin, d] : regions) result_.rows.push_back(std::move(d));
    }
};

}  // namespace

// The documents are copied into the Comparison, so decoding repairs never reach the caller's
// documents.
ImageDifferences CompareDocuments(const RadioDocument& a, const RadioDocument& b, const DifferenceOptions& options) {
    return Comparison(a, b, options).Run();
}

// Channels are counted by distinct number, so a channel with three changed columns counts once.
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

// The cases are checked in this order: unowned bytes, a channel on one side only, a value stored
// differently, and finally before → after. A region from 0x1200 to 0x1210 reads "0x1200–0x120F"
// because end is exclusive.
std::string DifferenceText(const ImageDifference& d, const WordLookup& words) {
    if (d.kind == Kind::UnownedBytes)
        return d.where + " " + Hex(d.begin) + "\u2013" + Hex(d.end - 1) + ": " +
               (d.bytes == 1 ? Word(words, "DiffByte", "1 byte") : Word(words, "DiffBytes", "%1 bytes", std::to_string(d.bytes)));
    if (!d.onlyIn.empty()) return d.where + ": " + Word(words, "DiffOnlyIn", "only in %1", d.onlyIn);
    // Both sides show the same value here, so only the before text is given.
    if (d.bytes > 0)
        return d.where + ", " + d.field + ": " +
               (d.bytes == 1 ? Word(words, "DiffStoredByte", "%1 on both sides, stored differently (1 byte)", Shown(words, d.before))
                             : Word(words, "DiffStoredBytes", "%1 on both sides, stored differently (%2 bytes)",
                                    Shown(words, d.before), std::to_string(d.bytes)));
    return d.where + (d.field.empty() ? "" : ", " + d.field) + ": " + Shown(words, d.before) + " \u2192 " +
           Shown(words, d.after);
}

// These names are English and are never looked up.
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
    // Reached only for a value outside the enumerators.
    return {};
}

// Only rows are counted, so the write time counts only when withWriteTime put it among the rows.
std::string WriteSummary(const ImageDifferences& changes, const WordLookup& words) {
    const DifferenceCounts c = CountDifferences(changes.rows);
    std::vector<std::string> parts;
    const auto count = [&](int n, const char* one, const char* oneText, const char* many, const char* manyText) {
        // A zero count adds no part.
        if (n) parts.push_back(n == 1 ? Word(words, one, oneText) : Word(words, many, manyText, std::to_string(n)));
    };
    count(c.channels, "SummaryChannel", "1 channel", "SummaryChannels", "%1 channels");
    count(c.frequencyMode, "SummaryFrequencyMode", "1 frequency-mode field", "SummaryFrequencyModes", "%1 frequency-mode fields");
    count(c.settings, "SummarySetting", "1 setting", "SummarySettings", "%1 settings");
    count(c.other, "SummaryOther", "1 other part", "SummaryOthers", "%1 other parts");
    if (parts.empty()) return Word(words, "WriteChangesNothing", "This write changes nothing: the radio holds this data already.");
    std::string list = parts.front();
    // For "14 channels", "1 setting" and "2 other parts", the loop builds "14 channels, 1 setting"
    // first and then appends " and 2 other parts".
    for (std::size_t i = 1; i < parts.size(); ++i)
        list = i + 1 == parts.size() ? Word(words, "SummaryAnd", "%1 and %2", list, parts[i])
                                     : Word(words, "SummaryComma", "%1, %2", list, parts[i]);
    return Word(words, "WriteChanges", "This write changes %1.", list);
}
