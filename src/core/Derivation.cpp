// SPDX-License-Identifier: GPL-3.0-or-later
#include "Derivation.h"

#include <algorithm>
#include <cmath>

#include "BitCodec.h"
#include "FrequencyCodec.h"
#include "Globals.h"
#include "TextCodecs.h"

namespace {

// `ResetImage` copies these bytes to `Layout::DefaultsBlock`, after the reset range has been
// filled with 0xFF.
constexpr std::uint8_t DefaultSettingsBlock[Layout::DefaultsBlockSize] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xBD, 0xFE, 0xFC, 0x65,
    0x94, 0x16, 0x00, 0x0C, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0x32, 0xD0, 0xEF, 0xFA, 0xF5, 0xFF, 0x00, 0x0F, 0xFF, 0xFF};

// Settings byte `index`, the field that `mask` selects, is passed to `CheckSetting` with the range
// 0..max and default `def`. One byte can hold two fields under different masks, such as `Squelch`
// with 0x0F and 0xF0.
struct SettingCheck {
    int index;
    std::uint8_t mask, max, def;
};

// Run in this order; the fields belong to the windows that edit them.
namespace S = Layout::Setting;
constexpr SettingCheck SettingChecks[] = {
    {0, 0xFF, 127, 0},          {1, 0xFF, 127, 0},          {2, 0xFF, 24, 0},
    {S::Show, 0x03, 2, 2},      {S::Sound, 0x18, 2, 2},     {S::Squelch, 0x0F, 9, 5},
    {S::Squelch, 0xF0, 12, 6},  {S::Vox, 0x0F, 8, 4},       {S::Step, Layout::StepMask, 8, 5},
    {S::Step, Layout::FmStepMask, 3, 1}, {S::ScanMode, 0x0F, 2, 0}, {S::ScanMode, 0xF0, 8, 1},
    {S::ScanBack, 0xFF, 27, 12}, {S::ScanPriority, 0xFF, 129, 0}, {S::Show, 0x0C, 2, 2},
    {S::SuperSave, 0x0F, 9, 5}, {S::DtmfRate, 0x0F, 11, 2}, {S::DtmfFirst, 0x0F, 10, 0},
    {S::DtmfFirst, 0xF0, 9, 0}, {S::DtmfTones, 0x0F, 6, 0}, {S::DtmfTones, 0x30, 3, 3},
    {S::DtmfReset, 0x0F, 15, 15}, {S::DtmfReset, 0xF0, 2, 1}, {S::DtmfTimes, 0x0F, 10, 5},
    {S::DtmfTimes, 0xF0, 15, 15}, {S::StunLength, 0xFF, 10, 0}};

// These two settings bytes are set to 0xFF on every check, whatever they held.
constexpr int ForcedErasedSettings[] = {46, 47};

// FM limits in 25 kHz units: 70.0 to 114.0 MHz accepted, 88.0 to 108.0 by default
constexpr int FmLimitMin = 2800, FmLimitMax = 4560, FmDefaultLower = 3520, FmDefaultUpper = 4320;

// The band table has 8 bytes per band, with the lower edge at +0 and the upper edge at +4; band
// 2's lower edge is at `BandTable` + 16.
std::size_t BandLo(int i) { return Layout::BandTable + 8 * static_cast<std::size_t>(i); }
std::size_t BandHi(int i) { return BandLo(i) + 4; }

double StoredBandEdge(const MemoryImage& im, std::size_t offset) {
    // The 4 stored bytes are decoded and then snapped in `Grid2500Hz` mode; any mode change
    // `SnapFrequency` makes is discarded.
    double mhz = FrequencyFromBytes(im[offset], im[offset + 1], im[offset + 2], im[offset + 3]);
    int mode = Grid2500Hz;
    SnapFrequency(mhz, mode);
    return mhz;
}

}  // namespace

void ResetImage(RadioDocument& doc) {
    doc.BlockZeroRead = false;
    doc.WholeRead.clear();
    // The defaults block is written over the 0xFF fill before `CheckSettings`, so the check sees
    // default values rather than erased bytes.
    std::fill(doc.Image.begin(), doc.Image.begin() + Layout::ResetEnd, 0xFF);
    std::copy(std::begin(DefaultSettingsBlock), std::end(DefaultSettingsBlock),
              doc.Image.begin() + Layout::DefaultsBlock);
    doc.ManualFreq = Layout::ManualFreqNo;
    CheckSettings(doc);
    StoreWriteTime(&doc.Image[Layout::WriteTime], NowText());
}

void CheckSettings(RadioDocument& doc) {
    MemoryImage& im = doc.Image;
    for (const SettingCheck& c : SettingChecks) CheckSetting(im, c.index, c.mask, 0, c.max, c.def);
    for (int index : ForcedErasedSettings) im[Layout::Settings + index] = 0xFF;
    const int lower = ReadImageU16(im, Layout::FmLowerLimit);
    const int upper = ReadImageU16(im, Layout::FmUpperLimit);
    // Both limits are reset together when either lies outside 2800..4560 or lower >= upper. An
    // erased 0xFFFF (65535) fails the test, and so does lower = upper = 3520.
    if (lower < FmLimitMin || lower > FmLimitMax || upper < FmLimitMin || upper > FmLimitMax || lower >= upper) {
        WriteImageU16(im, Layout::FmLowerLimit, FmDefaultLower);
        WriteImageU16(im, Layout::FmUpperLimit, FmDefaultUpper);
    }
}

void ApplyModel(RadioDocument& doc, const std::string& code, bool writeRecord) {
    const TMacType* model = MacList().FindByCode(code);
    // An unknown code leaves the document unchanged.
    if (!model) return;  // callers pass catalogued codes only
    doc.ModelName = model->Name;
    doc.ModelCode = model->Code;
    doc.ChannelCount = model->ChannelCount;
    doc.ModelFullMask = model->FullMask;
    doc.VendorCode = model->VendorCode;
    doc.FmLower = model->FmLower;
    doc.FmUpper = model->FmUpper;
    doc.ManualFreqAllowed = model->ManualFreqAllowed;
    doc.SerialEditable = model->SerialEditable;
    // With `writeRecord`, the ident record is also written, using the document's current
    // `ManualFreq` and `BandMask`.
    if (writeRecord) WriteModelIdent(doc);
}

void BandsFromModel(RadioDocument& doc) {
    const TMacType* model = MacList().FindByCode(doc.ModelCode);
    if (!model) return;
    // When the default and full masks match, the bands are asked for with `same` true and the full
    // mask is kept; otherwise the default mask is used.
    const bool same = model->DefaultMask == model->FullMask;
    for (int i = 0; i < Layout::Bands; ++i) doc.Band[i] = model->GetBand(i, same);
    doc.BandMask = same ? model->FullMask : model->DefaultMask;
}

void WriteModelIdent(RadioDocument& doc) {
    MemoryImage& im = doc.Image;
    im[Layout::ModelIdent] = Layout::IdentMarker;
    // The first four characters of `ModelCode` are stored, space-padded: "AB" is stored as 'A',
    // 'B', ' ', ' '. Longer codes are cut.
    for (int i = 0; i < 4; ++i)
        im[Layout::IdentModelCode + i] =
            i < static_cast<int>(doc.ModelCode.size()) ? static_cast<std::uint8_t>(doc.ModelCode[i]) : ' ';
    im[Layout::IdentManualFreq] = doc.ManualFreq;
    im[Layout::IdentBandMask] = doc.BandMask;
    im[Layout::IdentEnd] = 0;
}

void WriteBandTable(RadioDocument& doc) {
    for (int i = 0; i < Layout::Bands; ++i) {
        const TBand& band = doc.Band[i];
        WriteImageU32(doc.Image, BandLo(i), static_cast<std::uint32_t>(CountOf(band.Lo)));
        WriteImageU32(doc.Image, BandHi(i), static_cast<std::uint32_t>(CountOf(band.Hi)));
    }
}

void DeriveBands(RadioDocument& doc) {
    // Two mask bits per band, band i at bits 2i and 2i+1. The stored mask is limited to the
    // model's full mask; if nothing is left, the full mask is used.
    std::uint8_t a = doc.Image[Layout::IdentBandMask] & doc.ModelFullMask;
    if (a == 0) a = doc.ModelFullMask;
    const TMacType* model = MacList().FindByCode(doc.ModelCode);
    for (int i = 0; i < Layout::Bands; ++i) {
        const int f = (a >> (2 * i)) & 3;
        const TBand limit = model ? model->GetBandLimit(i) : TBand{};
        // A band whose bits are 0 is off and gets {0, 0}.
        if (f == 0) {
            doc.Band[i] = {0, 0};
            continue;
        }
        if (f == 1) {
            const double lo = StoredBandEdge(doc.Image, BandLo(i)), hi = StoredBandEdge(doc.Image, BandHi(i));
            // The stored edges are kept only if lo <= hi and both lie within the model's limit. A
            // missing model gives a limit of {0, 0}.
            const bool valid = lo <= hi && limit.Lo <= lo && lo <= limit.Hi && limit.Lo <= hi && hi <= limit.Hi;
            if (valid) {
                doc.Band[i] = {lo, hi};
                continue;
            }
        }
        // Full limits, also for a restricted band whose stored edges do not fit.
        doc.Band[i] = limit;
        // The band's bits are set to 3. For a = 0x05, when band 1's stored edges do not fit, a
        // becomes 0x05 | 0x0C = 0x0D.
        a = static_cast<std::uint8_t>(a | (3 << (2 * i)));
    }
    doc.BandMask = a;

    std::string text;
    for (const TBand& band : doc.Band)
        if (band.Lo != 0) text += FormatFrequency(band.Lo) + " - " + FormatFrequency(band.Hi) + "/";
    if (!text.empty()) text.pop_back();
    doc.BandText = text + "MHz";
}

std::uint8_t StoredBandMask(const MemoryImage& image) { return image[Layout::IdentBandMask]; }

TBand StoredBand(const MemoryImage& image, int i) {
    // The top bit of each stored edge is masked off before conversion.
    return {MHzOf(ReadImageU32(image, BandLo(i)) & 0x7FFFFFFF), MHzOf(ReadImageU32(image, BandHi(i)) & 0x7FFFFFFF)};
}

void DeriveOnFirstShow(RadioDocument& doc) {
    ResetImage(doc);
    // `BandsFromModel` sets `BandMask` before `ApplyModel` writes it into the ident record, so
    // `DeriveBands` reads the model's own mask back.
    BandsFromModel(doc);
    ApplyModel(doc, doc.ModelCode, true);
    WriteBandTable(doc);
    DeriveBands(doc);
}

void DeriveOnNew(RadioDocument& doc) {
    // This keeps `Band` and `BandMask` as they were, with no `BandsFromModel`, and resets the
    // image around them.
    ResetImage(doc);
    ApplyModel(doc, doc.ModelCode, true);
    WriteBandTable(doc);
    DeriveBands(doc);
}

void DeriveOnStartUp(RadioDocument& doc) {
    DeriveOnFirstShow(doc);
    // The second reset rebuilds the image using the bands the first derivation left in the
    // document.
    DeriveOnNew(doc);
}

void DeriveOnOpen(RadioDocument& doc, const std::string& modelCode) {
    CheckSettings(doc);
    ApplyModel(doc, modelCode, false);
    // Bands are derived before the table is written, so the table written back holds any limits
    // widened by the derivation.
    DeriveBands(doc);
    WriteBandTable(doc);
}

void DeriveOnRead(RadioDocument& doc, const std::string& modelCode, std::uint8_t bandByte) {
    ApplyModel(doc, modelCode, false);  // what the model allows decides what is kept of the image
    if (doc.ManualFreqAllowed == 0) doc.Image[Layout::IdentManualFreq] = Layout::ManualFreqNo;
    doc.ManualFreq = doc.Image[Layout::IdentManualFreq];
    // 0xFF means no band byte was given, and the image's mask is kept. Masking with 0x55 keeps
    // only the low bit of each band's pair, so every band is either off or restricted.
    if (bandByte != 0xFF) doc.Image[Layout::IdentBandMask] = bandByte & 0x55;
    CheckSettings(doc);
    DeriveBands(doc);
    // Bands widened to 3 by `DeriveBands` drop back to 1 before the ident record is written.
    doc.BandMask &= 0x55;
    WriteBandTable(doc);
    WriteModelIdent(doc);
}
