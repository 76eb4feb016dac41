// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelCodec.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "BitCodec.h"
#include "FrequencyCodec.h"
#include "NumberText.h"
#include "TextCodecs.h"
#include "ToneCodec.h"

namespace {

// The value `ParseFrequency`'s result is compared with to mean "no frequency given". `SetReceive`
// also passes it to `NearestBandEdge` when a frequency-mode record is left empty.
constexpr double NoFrequency = -1.0;
// Offsets above this, and negative ones, are stored as 0, both when typed in `SetOffset` and when
// read in `DecodeChannel`.
constexpr double MaxOffsetMHz = 99.995;
constexpr std::int64_t MaxCount = 0x7FFFFFFF;  // bit 31 of the transmit field is the transmit-off flag
constexpr std::uint8_t TransmitOffBit = 0x80;   // of the transmit field's last byte

// Clamping to 0..MaxCount turns a negative count into 0 and keeps bit 31 clear. A frequency
// written through here therefore never reads back as transmit off.
std::array<std::uint8_t, 4> CountBytes(std::int64_t count) {
    return PutU32(static_cast<std::uint32_t>(std::clamp<std::int64_t>(count, 0, MaxCount)));
}

// The parsed integer is cut to 8 bits by the cast, so 257 becomes 1.
std::uint8_t Number(const std::string& text) { return static_cast<std::uint8_t>(ParseInt(text)); }

void SetRecordField(MemoryImage& im, int index, int k, std::uint8_t mask, std::uint8_t value) {
    SetField(ChannelByte(im, index, k), mask, value);
}

// In these bitmaps a clear bit means yes, so passing false marks the record absent and not
// scanned. `ChannelsInUse` stops counting it and `DecodeChannel` returns false for it. All record
// bytes then read 0xFF, the erased state that `NoteRepairs` recognises.
void EraseRecord(MemoryImage& im, int index) {
    SetFlagBit(im, Layout::PresentBitmap, index, false);
    SetFlagBit(im, Layout::ScanBitmap, index, false);
    for (int k = 0; k < static_cast<int>(Layout::RecordSize); ++k) ChannelByte(im, index, k) = 0xFF;
}

// The step grid setting picks the grid. `GridAuto` hands the choice to `GridClass` of the given
// frequency instead.
int OffsetGridMode(const MemoryImage& im, double referenceMHz) {
    const int mode = StepGridMode(im);
    return mode == GridAuto ? GridClass(referenceMHz) : mode;
}

// Text that is no frequency, or a value outside 0..MaxOffsetMHz, becomes 0. The grid comes from
// the record's current receive frequency, so the receive frequency must be written before the
// offset is aligned to it.
void SetOffset(MemoryImage& im, int index, std::string& text) {
    double mhz = ParseFrequency(text);
    if (mhz == NoFrequency || mhz > MaxOffsetMHz || mhz < 0) mhz = 0;
    int mode = OffsetGridMode(im, ReadChannelFrequency(im, index, 0));
    WriteChannelFrequency(im, index, CountBytes(SnapFrequency(mhz, mode)), 2);
    text = FormatFrequency(mhz);
}

// A frequency-mode record is never erased: empty text takes a frequency from `NearestBandEdge`.
// Its offset is read before the receive frequency changes, then rewritten against the new one. A
// memory channel is written and marked present, or erased when the text holds no frequency.
void SetReceive(RadioDocument& doc, int index, std::string& text) {
    MemoryImage& im = doc.Image;
    double mhz = ParseFrequency(text);
    if (IsFrequencyModeRecord(index)) {
        if (mhz == NoFrequency) mhz = NearestBandEdge(doc, false, NoFrequency);
        std::string offset = FormatFrequency(ReadChannelFrequency(im, index, 2));
        int mode = OffsetGridMode(im, ReadChannelFrequency(im, index, 2));
        WriteChannelFrequency(im, index, CountBytes(SnapFrequency(mhz, mode)), 0);
        SetOffset(im, index, offset);  // aligned again under the new receive frequency
    } else if (mhz != NoFrequency) {
        int mode = GridAuto;
        WriteChannelFrequency(im, index, CountBytes(SnapFrequency(mhz, mode)), 0);
        SetFlagBit(im, Layout::PresentBitmap, index, true);
    } else {
        EraseRecord(im, index);
    }
    text = mhz == NoFrequency ? "" : FormatFrequency(mhz);
}

// Text that is no frequency writes four 0xFF bytes. The last of them has `TransmitOffBit` set, so
// `TransmitOff` then reads true and the channel is receive only.
void SetTransmit(MemoryImage& im, int index, std::string& text) {
    double mhz = ParseFrequency(text);
    if (mhz == NoFrequency) {
        WriteChannelFrequency(im, index, {0xFF, 0xFF, 0xFF, 0xFF}, 1);
        text.clear();
        return;
    }
    int mode = GridAuto;
    WriteChannelFrequency(im, index, CountBytes(SnapFrequency(mhz, mode)), 1);
    text = FormatFrequency(mhz);
}

// Dereferences without a check, so only columns that `FindChannelField` knows may be passed.
const ChannelField& Field(int column) { return *FindChannelField(column); }

// With the transmit field at bytes 4..7, this tests 0x80 of byte 4 + 4 - 1 = 7.
bool TransmitOff(const MemoryImage& im, int index) {
    const RecordPlace& tx = Field(ColTxFreq).place;
    return (ChannelByte(im, index, tx.byte + tx.count - 1) & TransmitOffBit) != 0;
}

// The low byte goes first, at the field's byte: 8 and 9 for the receive tone, 10 and 11 for the
// transmit tone.
void SetTone(MemoryImage& im, int index, int column, const std::string& text) {
    const ToneBytes t = EncodeTone(text);
    const int k = Field(column).place.byte;
    ChannelByte(im, index, k) = t.lo;
    ChannelByte(im, index, k + 1) = t.hi;
}

// Code points are padded with spaces or cut to the field's count. For a 7-byte name, "AB" stores
// A, B and five spaces. The text returned is rebuilt from the code points, not from `NameCode`'s
// bytes, with trailing spaces dropped.
void SetName(MemoryImage& im, int index, std::string& text) {
    const RecordPlace& place = Field(ColName).place;
    std::vector<char32_t> chars = Utf8CodePoints(text);
    chars.resize(static_cast<std::size_t>(place.count), U' ');
    std::string shown;
    for (int i = 0; i < place.count; ++i) {
        ChannelByte(im, index, place.byte + i) = NameCode(chars[i]);
        shown += Utf8Encode(chars[i]);
    }
    // For an all-space name `find_last_not_of` gives npos, and npos + 1 wraps to 0, so the text
    // becomes "".
    text = shown.substr(0, shown.find_last_not_of(' ') + 1);
}

// Two digits a byte, the first in the high nibble.
std::uint8_t DigitMask(int i) { return (i % 2 == 0) ? 0xF0 : 0x0F; }

// Three bytes hold six digits. Text shorter than three characters is filled with '0', and the rest
// up to six with '*'. "12" becomes "120***", and each character's `DtmfCode` goes into its own
// nibble.
void SetIdCode(MemoryImage& im, int index, std::string& text) {
    const RecordPlace& place = Field(ColIdCode).place;
    const std::size_t count = static_cast<std::size_t>(2 * place.count);
    if (text.size() < 3) text.append(3 - text.size(), '0');
    std::string digits = text.substr(0, count);
    digits.append(count - digits.size(), '*');
    for (int i = 0; i < static_cast<int>(count); ++i)
        SetRecordField(im, index, place.byte + i / 2, DigitMask(i), DtmfCode(digits[static_cast<std::size_t>(i)]));
}

// A list field: the item index, stored XOR the field's inversion.
void SetListField(MemoryImage& im, int index, const ChannelField& f, const std::string& text) {
    // With invert 3, as for Voice Mode, item 1 is stored as 2 and item 3 as 0.
    SetRecordField(im, index, f.place.byte, f.place.mask, static_cast<std::uint8_t>(Number(text) ^ f.invert));
}

// `max` is the last item index. XOR with the same `invert` undoes `SetListField`'s, so a stored 2
// under invert 3 reads as item 1.
std::uint8_t ListFieldValue(const MemoryImage& im, int index, const ChannelField& f) {
    const std::uint8_t max = static_cast<std::uint8_t>(f.items.size() - 1);
    return static_cast<std::uint8_t>(GetField(ChannelByte(im, index, f.place.byte), f.place.mask, max, 0) ^ f.invert);
}

// False for a tone the radio stored in a form no tone text can express.
bool ReadStoredTone(const MemoryImage& im, int index, int column, std::string& text) {
    // `DecodeTone` signals a tone it cannot read by throwing `ConversionError`. Catching it turns
    // that into false and an empty text.
    const int k = Field(column).place.byte;
    try {
        text = DecodeTone(ChannelByte(im, index, k), ChannelByte(im, index, k + 1));
        return true;
    } catch (const ConversionError&) {
        text.clear();
        return false;
    }
}

// Decodes a tone and writes it back normalised. An unreadable tone reads as
// no tone, and its bytes stay exactly as they are until the user edits it.
std::string DecodeStoredTone(RadioDocument& doc, int index, int column) {
    // An unreadable tone returns "" before anything is written, so its bytes stay as they are.
    // `SetTone` takes a const text, so the returned text is the decoded one.
    std::string text;
    if (!ReadStoredTone(doc.Image, index, column, text)) return text;
    std::string stored = text;
    SetChannelColumn(doc, index, column, stored);
    return text;
}

// Rounds to five decimals, i.e. 10 Hz: a difference of 0.5999999999 becomes 0.6, so an offset
// never shows float noise.
double Rounded(double mhz) { return std::llround(mhz * 100000.0) / 100000.0; }

// `CheckBandFrequency` returns true when it refuses a frequency, as `CheckedFrequencyText` also
// relies on.
bool OutsideBands(const RadioDocument& doc, double mhz) { return CheckBandFrequency(doc, "", mhz); }

// What decoding record `index` changed against the image as `stored`; a
// transmit frequency outside the bands is kept, and named.
void NoteRepairs(const RadioDocument& doc, const MemoryImage& stored, int index, bool transmits,
                 std::vector<ValueRepair>& repairs) {
    const MemoryImage& im = doc.Image;
    const ValueRepair::Kind kind = IsFrequencyModeRecord(index) ? ValueRepair::Kind::FrequencyMode : ValueRepair::Kind::Channel;
    // which: 0 receive, 1 transmit, 2 offset (ReadChannelFrequency's); an erased one reads "".
    auto note = [&](int column, int which) {
        const double before = ReadChannelFrequency(stored, index, which);
        // Receive fills bytes 0..3, transmit 4..7, and the offset 4..6, inside the transmit bytes.
        const int first = which == 0 ? 0 : 4, count = which == 2 ? 3 : 4;
        bool erased = true;
        for (int k = first; k < first + count; ++k) erased = erased && ChannelByte(stored, index, k) == 0xFF;
        const std::string was = erased ? "" : FormatFrequency(before);
        const std::string now = FormatFrequency(ReadChannelFrequency(im, index, which));
        // Only receive and transmit count as outside, and an erased one always does. A change of
        // offset is noted only when its text differs.
        const bool outside = which != 2 && (erased || OutsideBands(doc, before));
        if (was != now || outside) repairs.push_back({kind, index, column, {}, {}, was, now, outside});
    };
    // The offset exists only in frequency-mode records, and the transmit frequency only for a
    // memory channel that transmits.
    note(ColRxFreq, 0);
    if (kind == ValueRepair::Kind::FrequencyMode) note(ColOffset, 2);
    if (transmits) note(ColTxFreq, 1);
    // Tones are compared byte by byte rather than by text, so a re-encoding that keeps the text
    // but changes the bytes is still noted.
    for (int column : {ColRxTone, ColTxTone}) {
        const int k = Field(column).place.byte;
        if (ChannelByte(stored, index, k) != ChannelByte(im, index, k) ||
            ChannelByte(stored, index, k + 1) != ChannelByte(im, index, k + 1))
            repairs.push_back({kind, index, column, {}, {}, StoredToneText(stored, index, column),
                               StoredToneText(im, index, column), false});
    }
}

}  // namespace

// Any column other than the name is read as the ID code.
std::string StoredText(const MemoryImage& im, int index, int column) {
    const RecordPlace& place = Field(column).place;
    if (column == ColName) {
        std::string name;
        for (int i = 0; i < place.count; ++i) name += NameChar(ChannelByte(im, index, place.byte + i));
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }
    // The high nibble comes first, and reading stops at the first nibble above 9. Bytes 0x12 0x3F
    // give "123", and fewer than three digits, as from erased 0xFF bytes, give "000".
    std::string id;
    for (int i = 0; i < 2 * place.count; ++i) {
        const std::uint8_t b = ChannelByte(im, index, place.byte + i / 2);
        const std::uint8_t nibble = static_cast<std::uint8_t>((b & DigitMask(i)) >> (i % 2 == 0 ? 4 : 0));
        if (nibble > 9) break;
        id += static_cast<char>('0' + nibble);
    }
    return id.size() < 3 ? "000" : id;
}

// The success flag is not needed here: an unreadable tone already leaves the text empty.
std::string StoredToneText(const MemoryImage& im, int index, int column) {
    std::string text;
    ReadStoredTone(im, index, column, text);
    return text;
}

bool IsFrequencyModeRecord(int index) { return index == Layout::VfoA || index == Layout::VfoB; }

void SetChannelColumn(RadioDocument& doc, int index, int column, std::string& text) {
    MemoryImage& im = doc.Image;
    const ChannelField* f = FindChannelField(column);
    using K = ChannelField::Kind;
    // A column with no field falls to `K::None` and writes nothing.
    switch (f ? f->kind : K::None) {
        case K::Frequency:
            if (column == ColRxFreq)
                SetReceive(doc, index, text);
            else
                SetTransmit(im, index, text);
            break;
        case K::Offset: SetOffset(im, index, text); break;
        case K::Tone: SetTone(im, index, column, text); break;
        case K::Text: SetName(im, index, text); break;
        case K::Digits: SetIdCode(im, index, text); break;
        case K::Duplex:
        case K::List:
            // Scan lives in `ScanBitmap`, not in the record. Item "0" (Add) is the only text that
            // marks the channel scanned.
            if (column == ColScan)
                SetFlagBit(im, Layout::ScanBitmap, index, text == "0");
            else
                SetListField(im, index, *f, text);
            break;
        case K::None: break;  // number, reverse and "More..." have no stored field
    }
}

// Receive goes first because `SetReceive` marks a memory channel present. Transmit then takes the
// normalised receive text, making the channel simplex.
void InitChannel(RadioDocument& doc, int index, const std::string& rxText) {
    std::string rx = rxText;
    SetChannelColumn(doc, index, ColRxFreq, rx);
    std::string tx = rx;
    SetChannelColumn(doc, index, ColTxFreq, tx);
    // Only tone, list, text and digit fields take their `newChannel` text. Frequencies, offset and
    // duplex keep what was just written. Scan's "1" leaves a new channel out of scanning, and ID
    // code's "000" gives three zero digits.
    for (const ChannelField& f : ChannelFields()) {
        if (f.kind != ChannelField::Kind::Tone && f.kind != ChannelField::Kind::List &&
            f.kind != ChannelField::Kind::Text && f.kind != ChannelField::Kind::Digits)
            continue;
        std::string text = f.newChannel;
        SetChannelColumn(doc, index, f.column, text);
    }
}

// Only memory channels 1..ChannelCount are counted, and a clear present bit means the channel
// exists.
int ChannelsInUse(const RadioDocument& doc) {
    int n = 0;
    for (int channel = 1; channel <= doc.ChannelCount; ++channel)
        if (IsFlagClear(doc.Image, Layout::PresentBitmap, channel)) ++n;
    return n;
}

// An absent memory channel returns false before `ch` or the image is touched, while frequency-mode
// records are always decoded. The image is copied only when repairs are wanted, so there is
// something to compare against.
bool DecodeChannel(RadioDocument& doc, int index, TChannel& ch, std::vector<ValueRepair>* repairs) {
    MemoryImage& im = doc.Image;
    const bool vfo = IsFrequencyModeRecord(index);
    if (!vfo && !IsFlagClear(im, Layout::PresentBitmap, index)) return false;
    const std::optional<MemoryImage> stored = repairs ? std::optional<MemoryImage>(im) : std::nullopt;

    // Each value is written back through `SetChannelColumn` and then parsed from the normalised
    // text. `ch` therefore holds what the image now stores.
    double rx = ReadChannelFrequency(im, index, 0);
    CheckBandFrequency(doc, "", rx);
    std::string text = FormatFrequency(rx);
    SetChannelColumn(doc, index, ColRxFreq, text);
    ch.RxFreq = ParseFloat(text);

    // A frequency-mode record stores an offset and direction rather than a transmit frequency. For
    // example, receive 145.0, offset 0.6 and direction 2 give transmit 144.4.
    if (vfo) {
        double off = ReadChannelFrequency(im, index, 2);
        if (off > MaxOffsetMHz) off = 0;
        text = FormatFrequency(off);
        SetChannelColumn(doc, index, ColOffset, text);
        ch.Offset = ParseFloat(text);
        ch.DupWay = ListFieldValue(im, index, Field(ColDupWay));
        ch.TxFreq = ch.DupWay == 1 ? ch.RxFreq + ch.Offset : ch.DupWay == 2 ? ch.RxFreq - ch.Offset : ch.RxFreq;
    } else {
        ch.Offset = 0;
        ch.DupWay = 0;
        if (TransmitOff(im, index)) {
            ch.TxFreq = -1;
        } else {
            text = FormatFrequency(ReadChannelFrequency(im, index, 1));
            SetChannelColumn(doc, index, ColTxFreq, text);
            ch.TxFreq = ParseFloat(text);
            // The direction and offset are derived from the two frequencies. Transmit 145.6 on
            // receive 145.0 gives direction 1 and offset 0.6.
            const double d = Rounded(ch.TxFreq - ch.RxFreq);
            ch.DupWay = d > 0 ? 1 : d < 0 ? 2 : 0;
            ch.Offset = std::fabs(d);
        }
    }

    ch.RxTone = DecodeStoredTone(doc, index, ColRxTone);
    ch.TxTone = DecodeStoredTone(doc, index, ColTxTone);

    // Duplex is its own kind, so a memory channel's derived direction is not overwritten. Scan has
    // no record bytes (count 0) and is read from the bitmap below.
    for (const ChannelField& f : ChannelFields())
        if (f.kind == ChannelField::Kind::List && f.place.count > 0) ch.*(f.value) = ListFieldValue(im, index, f);
    ch.Revs = 0;

    ch.Name = StoredText(im, index, ColName);
    ch.IdCode = StoredText(im, index, ColIdCode);

    // A frequency-mode record leaves `ScanFlag` as the caller had it.
    if (!vfo) ch.ScanFlag = IsFlagClear(im, Layout::ScanBitmap, index) ? 0 : 1;
    if (repairs) NoteRepairs(doc, *stored, index, !vfo && ch.TxFreq != -1, *repairs);
    return true;
}

namespace {
// Units are in steps of `FmUnit10Hz` tens of Hz, and dividing by 100000 turns tens of Hz into MHz.
double FmMHz(int units) { return units * Layout::FmUnit10Hz / 100000.0; }
std::string FmText(int units) { return FormatFrequency(FmMHz(units)); }
}  // namespace

// Both limits are read from the image. Only presets can be absent, since the tuned entry
// (`FmTuned`) has no present bit, and a stored value outside the limits reads as the lower limit.
double GetFmPreset(RadioDocument& doc, int n) {
    const MemoryImage& im = doc.Image;
    const int lower = ReadImageU16(im, Layout::FmLowerLimit);
    const int upper = ReadImageU16(im, Layout::FmUpperLimit);
    if (n != Layout::FmTuned && !IsFlagClear(im, Layout::FmPresentBitmap, n)) return -1;
    int v = ReadImageU16(im, Layout::FmEntryOffset(n));
    if (v > upper || v < lower) v = lower;
    // Writing it back caps it at the document's FM upper bound; what is
    // shown is what is now stored.
    return ParseFloat(SetFmPreset(doc, n, FormatFrequency(FmMHz(v))));
}

// An empty text marks a preset absent but leaves its value bytes. The tuned entry cannot be
// emptied: it writes nothing and reports the lower limit.
std::string SetFmPreset(RadioDocument& doc, int n, const std::string& text) {
    MemoryImage& im = doc.Image;
    const int lower = ReadImageU16(im, Layout::FmLowerLimit);
    const int upper = ReadImageU16(im, Layout::FmUpperLimit);
    if (text.empty()) {
        if (n == Layout::FmTuned) return FmText(lower);
        SetFlagBit(im, Layout::FmPresentBitmap, n, false);
        return "";
    }
    const double mhz = std::min(ParseFloat(text), doc.FmUpper);  // a text that is no number changes nothing
    if (n != Layout::FmTuned) SetFlagBit(im, Layout::FmPresentBitmap, n, true);
    // The value is rounded to whole units, then held within the image's lower and upper limits
    // before the 16-bit write.
    std::int64_t units = std::llround(mhz * 100000.0 / Layout::FmUnit10Hz);
    if (units > upper) units = upper;
    if (units < lower) units = lower;
    WriteImageU16(im, Layout::FmEntryOffset(n), static_cast<std::uint16_t>(units));
    return FmText(static_cast<int>(units));
}

// Returns 0 for an unknown column or a field with no value member, such as Offset.
int ChannelListValue(const TChannel& ch, int column) {
    const ChannelField* f = FindChannelField(column);
    return f && f->value ? ch.*(f->value) : 0;
}
