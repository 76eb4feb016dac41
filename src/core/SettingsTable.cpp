// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsTable.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "BitCodec.h"
#include "ChannelCodec.h"
#include "FrequencyCodec.h"
#include "NumberText.h"
#include "TextCodecs.h"
#include "TextRules.h"

namespace {

using Field = SettingField;
using Items = std::vector<std::string>;

namespace Idx = Layout::Setting;

// Values from `first` to `last` by `step`, each with `suffix` appended: (30, 360, 30) gives "30",
// "60", …, "360", 12 items.
Items Numbers(int first, int last, int step = 1, const char* suffix = "") {
    Items items;
    for (int v = first; v <= last; v += step) items.push_back(std::to_string(v) + suffix);
    return items;
}
// This is used to put a word such as "Off" at item 0, ahead of the numbers, so that a stored 0
// shows that word.
Items With(Items head, const Items& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A list or check value: the item index and no text.
SettingValue Item(int item) { return {item, {}}; }

// A masked part of the settings byte at `index`, counted from Layout::Settings.
ImageBits SettingBits(int index, std::uint8_t mask) { return {Layout::Settings + index, mask}; }
// `count` whole settings bytes from `index` on.
void PlaceBytes(Field& f, int index, int count) {
    for (int i = 0; i < count; ++i) f.place.push_back(SettingBits(index + i, 0xFF));
}
// A text value, with item -1 so that it selects no list item.
SettingValue Text(std::string text) { return {-1, std::move(text)}; }

// A plain field: the item index is the field's value. A stored value with no
// item shows no selection and is left as it is.
void BitField(Field& f, int index, std::uint8_t mask) {
    // The item count is captured when BitField runs, so a field's items have to be set before it
    // is called; Make sets them first.
    const int count = static_cast<int>(f.items.size());
    f.place = {SettingBits(index, mask)};
    f.decode = [=](RadioDocument& doc) {
        const int v = GetSetting(doc.Image, index, mask);
        // A stored value with no matching item decodes to -1. For example, squelch has 10 items,
        // so a stored 12 gives -1.
        return Item(v < count ? v : -1);
    };
    f.encode = [=](RadioDocument& doc, const SettingValue& v) {
        // Item -1 writes nothing, so a value the window cannot show survives when the window is
        // stored.
        if (v.item >= 0) SetSetting(doc.Image, index, mask, static_cast<std::uint8_t>(v.item));
        return v;
    };
}

// A check box over one bit; `checkedBit` is the bit's value when checked.
void CheckBit(Field& f, int index, std::uint8_t mask, int checkedBit) {
    f.kind = Field::Check;
    f.place = {SettingBits(index, mask)};
    // `checkedBit` lets a check box mean either state of the bit: cxFmDw passes 0, so a clear bit
    // shows checked.
    f.decode = [=](RadioDocument& doc) { return Item(GetSetting(doc.Image, index, mask) == checkedBit ? 1 : 0); };
    f.encode = [=](RadioDocument& doc, const SettingValue& v) {
        // Unchecked writes the opposite bit value, 1 - checkedBit.
        SetSetting(doc.Image, index, mask, static_cast<std::uint8_t>(v.item == 1 ? checkedBit : 1 - checkedBit));
        return v;
    };
}

// Display mode: a 4-bit value read through a table; written as one value per item.
void DisplayModeCodec(Field& f) {
    f.place = {SettingBits(Idx::Display, 0x0F)};
    f.decode = [](RadioDocument& doc) {
        // Several stored values share one item: stored 6 shows item 3 ("FM Freq."), and stored 15
        // shows item 0 ("Freq.").
        const int v = GetSetting(doc.Image, Idx::Display, 0x0F);
        if (v <= 3) return Item(4);
        if (v <= 7) return Item(3);
        if (v == 9 || v == 13) return Item(1);
        if (v == 11 || v == 15) return Item(0);
        return Item(2);  // 8, 10, 12, 14
    };
    f.encode = [](RadioDocument& doc, const SettingValue& v) {
        // Item i writes stored[i], and each of these decodes back to i. An item outside 0 to 4
        // writes 15, which is item 0.
        static const std::uint8_t stored[] = {15, 13, 14, 7, 3};
        SetSetting(doc.Image, Idx::Display, 0x0F, v.item >= 0 && v.item <= 4 ? stored[v.item] : 15);
        return v;
    };
}

// Battery save: an on-bit and a ratio; "OFF" leaves the ratio as it is.
void BatterySaveCodec(Field& f) {
    f.place = {SettingBits(Idx::Battery, 0x07)};
    // Bit 0x04 is on and bits 0x03 hold the ratio. Bit on with ratio 2 shows item 3, "1:3".
    f.decode = [](RadioDocument& doc) { return Item(GetSetting(doc.Image, Idx::Battery, 0x04) == 0 ? 0 : GetSetting(doc.Image, Idx::Battery, 0x03) + 1); };
    f.encode = [](RadioDocument& doc, const SettingValue& v) {
        const bool on = v.item > 0;
        SetSetting(doc.Image, Idx::Battery, 0x04, on ? 1 : 0);
        // "OFF" clears only the on-bit, so the ratio stays for the next time it is turned on.
        if (on) SetSetting(doc.Image, Idx::Battery, 0x03, static_cast<std::uint8_t>(v.item - 1));
        return v;
    };
}

// Voice prompts: an on-bit and the language; "Off" leaves the language.
void VoiceCodec(Field& f) {
    f.place = {SettingBits(Idx::Sound, 0x06)};
    // Bit 0x02 is on and bit 0x04 is the language. On with language 1 shows item 2, "Chinese".
    f.decode = [](RadioDocument& doc) { return Item(GetSetting(doc.Image, Idx::Sound, 0x02) == 0 ? 0 : GetSetting(doc.Image, Idx::Sound, 0x04) + 1); };
    f.encode = [](RadioDocument& doc, const SettingValue& v) {
        SetSetting(doc.Image, Idx::Sound, 0x02, v.item > 0 ? 1 : 0);
        if (v.item > 0) SetSetting(doc.Image, Idx::Sound, 0x04, static_cast<std::uint8_t>(v.item - 1));
        return v;
    };
}

// The radio's power-on name: 7 character codes, written padded with blanks
// on every change of the window. A character no one can type (the radio may
// hold one) stays as stored where it is still shown: encoding it would make it "@".
void RadioNameCodec(Field& f) {
    PlaceBytes(f, Idx::RadioName, Idx::RadioNameLength);
    f.decode = [](RadioDocument& doc) {
        std::string name;
        for (int i = 0; i < Idx::RadioNameLength; ++i)
            name += NameChar(doc.Image[Layout::Settings + Idx::RadioName + i]);
        // Trailing blanks are dropped. A name of all blanks gives npos + 1, which is 0, so the
        // text is empty.
        return Text(name.substr(0, name.find_last_not_of(' ') + 1));
    };
    f.encode = [](RadioDocument& doc, const SettingValue& v) {
        std::vector<char32_t> chars = Utf8CodePoints(v.text);
        // The text is padded with blanks or cut so that exactly RadioNameLength characters are
        // written.
        chars.resize(Idx::RadioNameLength, U' ');
        for (int i = 0; i < Idx::RadioNameLength; ++i) {
            std::uint8_t& stored = doc.Image[Layout::Settings + Idx::RadioName + i];
            const bool typeable = chars[i] >= U' ' && chars[i] <= U'z';
            // A character outside blank to "z" that matches what is already stored is skipped.
            // Every other character is written through NameCode.
            if (!typeable && NameChar(stored) == Utf8Encode(chars[i])) continue;
            stored = NameCode(chars[i]);
        }
        return v;
    };
}

// Manual frequency: the state's ManualFreq, mirrored in the model identification.
void ManualFreqCodec(Field& f) {
    // This field's byte is in the model identification, not in the settings area.
    f.place = {{Layout::IdentManualFreq, 0xFF}};
    f.decode = [](RadioDocument& doc) {
        // Decoding forces the state to "no" when the model does not allow manual frequencies. This
        // is why decoders take a non-const document.
        if (doc.ManualFreqAllowed == 0) doc.ManualFreq = Layout::ManualFreqNo;
        return Item(doc.ManualFreq == Layout::ManualFreqYes ? 0 : 1);
    };
    f.encode = [](RadioDocument& doc, const SettingValue& v) {
        // "Yes" is stored only when the model allows it; otherwise "no" is written whatever was
        // chosen.
        const bool yes = v.item == 0 && doc.ManualFreqAllowed != 0;
        doc.ManualFreq = yes ? Layout::ManualFreqYes : Layout::ManualFreqNo;
        doc.Image[Layout::IdentManualFreq] = doc.ManualFreq;
        return v;
    };
    f.enabled = [](const RadioDocument& doc) { return doc.ManualFreqAllowed != 0; };
}

// FM step: stored 1 to 3 for the three items; a stored 0 shows the first.
void FmStepCodec(Field& f) {
    f.place = {SettingBits(Idx::Step, Layout::FmStepMask)};
    // The decoder reads the high nibble, minus one and floored at 0: a stored 0 or 1 shows "50",
    // and a stored 2 shows "100".
    f.decode = [](RadioDocument& doc) { return Item(std::max(0, GetSetting(doc.Image, Idx::Step, 0xF0) - 1)); };
    f.encode = [](RadioDocument& doc, const SettingValue& v) {
        // Item -1 is treated as item 0 and writes 1.
        SetSetting(doc.Image, Idx::Step, 0xF0, static_cast<std::uint8_t>(std::max(0, v.item) + 1));
        return v;
    };
}

// An FM frequency: the tuned frequency (entry 32) or preset n.
void FmFrequencyCodec(Field& f, int n) {
    // Each entry is two bytes. A preset also owns its bit in the FM present bitmap; the tuned
    // entry has no bit.
    const std::size_t entry = Layout::FmEntryOffset(n);
    f.place = {{entry, 0xFF}, {entry + 1, 0xFF}};
    if (n != Layout::FmTuned)
        f.place.push_back({Layout::BitmapOffset(Layout::FmPresentBitmap, n), Layout::BitmapMask(n)});
    f.decode = [n](RadioDocument& doc) {
        const double mhz = GetFmPreset(doc, n);
        // A frequency of 0 or less shows as an empty field.
        return Text(mhz > 0 ? FormatFrequency(mhz) : "");
    };
    // The value shown afterwards is the text SetFmPreset returns, not the text that was typed.
    f.encode = [n](RadioDocument& doc, const SettingValue& v) { return Text(SetFmPreset(doc, n, Trim(v.text))); };
}

void FmBoundCodec(Field& f, bool upper) {
    // The field is read-only and has no encoder. It shows the document's FmLower or FmUpper with 3
    // decimals, not the bytes listed in `place`.
    f.kind = Field::ReadOnly;
    const std::size_t at = upper ? Layout::FmUpperLimit : Layout::FmLowerLimit;
    f.place = {{at, 0xFF}, {at + 1, 0xFF}};
    f.decode = [upper](RadioDocument& doc) { return Text(FormatFixed(upper ? doc.FmUpper : doc.FmLower, 3)); };
}

// "* and #" tone: stored 0, 1, 2, 3 are the items 1, 2, 3 and 0.
void StarToneCodec(Field& f) {
    f.place = {SettingBits(Idx::DtmfTones, 0x30)};
    // (stored + 1) % 4: stored 0 shows item 1 ("100"), and stored 3 shows item 0 ("0").
    f.decode = [](RadioDocument& doc) { return Item((GetSetting(doc.Image, Idx::DtmfTones, 0x30) + 1) % 4); };
    f.encode = [](RadioDocument& doc, const SettingValue& v) {
        // Items 1 to 3 write 0 to 2; anything else writes 3, which is item 0.
        SetSetting(doc.Image, Idx::DtmfTones, 0x30, static_cast<std::uint8_t>(v.item >= 1 && v.item <= 3 ? v.item - 1 : 3));
        return v;
    };
}

// The PTT ID mode is always shown, and therefore written, as "BOTH".
void PttModeCodec(Field& f) {
    f.place = {SettingBits(Idx::DtmfFlags, 0x03)};
    // The decoder always shows item 3, so storing the window writes 3 back whatever the byte held.
    f.decode = [](RadioDocument&) { return Item(3); };
    f.encode = [](RadioDocument& doc, const SettingValue& v) {
        // Item -1 would write 0.
        SetSetting(doc.Image, Idx::DtmfFlags, 0x03, static_cast<std::uint8_t>(std::max(0, v.item)));
        return v;
    };
}

// DTMF digits, two to a byte, the first in the high nibble.
std::string ReadDigits(const MemoryImage& image, int start, int count, int limit) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t b = image[Layout::Settings + start + i / 2];
        const std::uint8_t code = i % 2 == 0 ? b >> 4 : b & 0x0F;
        if (code > limit) break;
        digits += DtmfChar(code);
    }
    return digits;
}

void WriteDigits(MemoryImage& image, int start, int count, std::string text) {
    // Short text is padded with '*' up to `count`; only the first `count` characters are written,
    // two per byte. For example, count 6 and "12" write "12****".
    text.resize(std::max<std::size_t>(text.size(), count), '*');
    for (int k = 0; k < count / 2; ++k)
        image[Layout::Settings + start + k] =
            static_cast<std::uint8_t>(DtmfCode(text[2 * k]) * 16 + DtmfCode(text[2 * k + 1]));
}

// A PTT ID string: an empty flag, a length field (digits - 1) and 16 digits.
// Emptying it sets the flag only; the old length and digits stay.
void PttStringCodec(Field& f, std::uint8_t emptyFlag, std::uint8_t lengthMask, int start) {
    f.place = {SettingBits(Idx::DtmfFlags, emptyFlag), SettingBits(Idx::DtmfLengths, lengthMask)};
    PlaceBytes(f, start, 8);
    f.decode = [=](RadioDocument& doc) {
        if (GetSetting(doc.Image, Idx::DtmfFlags, emptyFlag)) return Text("");
        // The length field holds digits - 1: a stored 4 reads 5 digits.
        return Text(ReadDigits(doc.Image, start, GetSetting(doc.Image, Idx::DtmfLengths, lengthMask) + 1, 15));
    };
    f.encode = [=](RadioDocument& doc, const SettingValue& v) {
        const std::string t = Trim(v.text);
        if (t.empty()) {
            // Emptying sets only the flag, so the old length and digits come back if the flag is
            // cleared.
            SetSetting(doc.Image, Idx::DtmfFlags, emptyFlag, 1);
        } else {
            SetSetting(doc.Image, Idx::DtmfFlags, emptyFlag, 0);
            // The length is capped at 16 digits. All 16 digit slots are written, with '*' after
            // the text.
            SetSetting(doc.Image, Idx::DtmfLengths, lengthMask, static_cast<std::uint8_t>(std::min<std::size_t>(t.size(), 16) - 1));
            WriteDigits(doc.Image, start, 16, t);
        }
        return v;
    };
}

// The radio's own ID code: 3 to 6 digits, a short one completed with zeros.
void IdCodeCodec(Field& f) {
    PlaceBytes(f, Idx::IdCode, 3);
    f.decode = [](RadioDocument& doc) {
        // Limit 9 stops at the first code that is not a decimal digit. Fewer than 3 digits show
        // "000".
        const std::string id = ReadDigits(doc.Image, Idx::IdCode, 6, 9);
        return Text(id.size() < 3 ? "000" : id);
    };
    f.encode = [](RadioDocument& doc, const SettingValue& v) {
        std::string t = Trim(v.text);
        // A short ID is completed on the right: "7" becomes "700", which is written padded with
        // '*' as "700***".
        if (t.size() < 3) t = (t + "000").substr(0, 3);
        WriteDigits(doc.Image, Idx::IdCode, 6, t);
        return v;  // the window keeps showing what was typed
    };
}

// The stun code: a length byte (0: no code) and 10 digits.
void StunCodeCodec(Field& f) {
    PlaceBytes(f, Idx::StunLength, 1);
    PlaceBytes(f, Idx::StunCode, 5);
    f.decode = [](RadioDocument& doc) {
        // The length byte gives the number of digits to read; 0 means there is no code.
        const int length = doc.Image[Layout::Settings + Idx::StunLength];
        return Text(length == 0 ? "" : ReadDigits(doc.Image, Idx::StunCode, length, 15));
    };
    f.encode = [](RadioDocument& doc, const SettingValue& v) {
        const std::string t = Trim(v.text);
        // The length is capped at 10, matching the 10 digit slots written below.
        doc.Image[Layout::Settings + Idx::StunLength] = static_cast<std::uint8_t>(std::min<std::size_t>(t.size(), 10));
        WriteDigits(doc.Image, Idx::StunCode, 10, t);
        return v;
    };
}

Field Make(const char* window, const char* control, const char* label, Items items = {}) {
    Field f;
    f.window = window;
    f.control = control;
    f.label = label;
    f.items = std::move(items);
    return f;
}

Field TextField(const char* window, const char* control, const char* label, Field::Entry entry, int maxLength) {
    Field f = Make(window, control, label);
    f.kind = Field::Text;
    f.entry = entry;
    f.maxLength = maxLength;
    return f;
}

// The order of this table is the order fields appear in WindowFields, in printouts, and in
// StoreSetting's encoding.
std::vector<Field> Build() {
    std::vector<Field> t;
    // `add` returns a reference into `t`, which the next emplace_back may move. Every field
    // reference below is finished with before the next add.
    auto add = [&t](Field f) -> Field& { return t.emplace_back(std::move(f)); };
    const Items offOn = {"Off", "On"};

    // Optional functions
    BitField(add(Make("opt", "cxOpenSw", "Open Show", {"None", "Msg", "DC"})), Idx::Show, 0x0C);
    RadioNameCodec(add(TextField("opt", "cxOpenMsg", "Radio Name", Field::Entry::Name, Idx::RadioNameLength)));
    DisplayModeCodec(add(Make("opt", "cxModeSw", "Mode", {"Freq.", "Chs Freq.", "Chs.", "FM Freq.", "FM Chs."})));
    BitField(add(Make("opt", "cxDWait", "Double Wait", offOn)), Idx::Display, 0x20);
    BitField(add(Make("opt", "cxChsNs", "Chs Name", {"Yes", "No"})), Idx::Display, 0x80);
    Field& squelch = add(Make("opt", "cxSqlLv", "Squelch level ", Numbers(0, 9)));
    squelch.listTag = -2;
    BitField(squelch, Idx::Squelch, 0x0F);
    Field& timeOut = add(Make("opt", "cxTotSv", "TX Time Out[s]", With({"Off"}, Numbers(30, 360, 30))));
    timeOut.listTag = -3;
    BitField(timeOut, Idx::Squelch, 0xF0);
    BatterySaveCodec(add(Make("opt", "cxRxSav", "Battery Save", {"OFF", "1:1", "1:2", "1:3", "1:4"})));
    BitField(add(Make("opt", "cxLockSw", "Key Lock", {"Auto", "Manual"})), Idx::Battery, 0x10);
    BitField(add(Make("opt", "cxBatTx", "Vol Inhibit Tx", {"None", "Low", "High", "Both"})), Idx::Battery, 0xC0);
    BitField(add(Make("opt", "cxToneEs", "Beep", offOn)), Idx::Sound, 0x01);
    VoiceCodec(add(Make("opt", "cxWavsSw", "Voice", {"Off", "English", "Chinese"})));
    BitField(add(Make("opt", "cxLamp", "Lamp", {"Off", "On", "Auto"})), Idx::Sound, 0x18);
    BitField(add(Make("opt", "cxRoger", "Tx Over Tone", {"On", "Off"})), Idx::Sound, 0x20);
    // This field is hidden and has no label, so it is decoded but never printed or set by a user.
    Field& band4 = add(Make("opt", "cx3xxM", "", {"Can Rx & Tx", "Inhibit Tx"}));
    band4.hidden = true;
    BitField(band4, Idx::Sound, 0x80);
    BitField(add(Make("opt", "cxColor", "Color", {"Color-1", "Color-2", "Color-3"})), Idx::Show, 0x03);
    BitField(add(Make("opt", "cxRelay", "Cross-band function", {"On", "Off"})), Idx::Show, 0x10);
    CheckBit(add(Make("opt", "cxRelaySet", "Cross-band setting")), Idx::Show, 0x20, 1);
    CheckBit(add(Make("opt", "cxMenuSet", "Manual setting")), Idx::Show, 0x40, 1);
    BitField(add(Make("opt", "cxSaveLs", "Super Save", With({"Off"}, Numbers(1, 9, 1, "s")))), Idx::SuperSave, 0x0F);
    ManualFreqCodec(add(Make("opt", "cxFrq_Use", "Manual Freq.", {"Yes", "No"})));

    // VOX
    Field& gain = add(Make("vox", "cxVoxLv", "VOX Gain Level", Numbers(1, 9)));
    gain.listTag = -3;
    BitField(gain, Idx::Vox, 0x0F);
    BitField(add(Make("vox", "cxVoxDv", "VOX Delay Time[s]", {"0.5", "1.0", "2.0", "3.0"})), Idx::Vox, 0x60);
    Field& inhibit = add(Make("vox", "cxVoxRs", "Vox Inhibit on Receive", {"No", "Yes"}));
    inhibit.hidden = true;
    BitField(inhibit, Idx::Vox, 0x80);

    // FM radio
    Field& tuned = add(TextField("fm", "cxRx", "Freq. Channel[MHz]", Field::Entry::Frequency, 9));
    // storedAlone fields are encoded on their own when changed, not along with the rest of the
    // window.
    tuned.storedAlone = true;
    FmFrequencyCodec(tuned, Layout::FmTuned);
    FmStepCodec(add(Make("fm", "cxStep", "FM Step[KHz]", {"50", "100", "200"})));
    CheckBit(add(Make("fm", "cxFmDw", "Inhibit Receiver When Radio Working")), Idx::Sound, 0x40, 0);
    FmBoundCodec(add(Make("fm", "cxFM_Min", "FM Scan bound[MHz]")), false);
    // The empty label keeps the upper bound off the printout; Named shows its control alone.
    FmBoundCodec(add(Make("fm", "cxFM_Max", "")), true);
    for (int n = 1; n <= Layout::FmPresets; ++n) {
        const std::string control = "preset" + std::to_string(n), label = "Preset " + std::to_string(n);
        // The control and label are built strings, not literals, so they are filled in after the
        // field is made.
        Field& preset = add(TextField("fm", "", "", Field::Entry::Frequency, 9));
        preset.control = control;
        preset.label = label;
        preset.storedAlone = true;
        FmFrequencyCodec(preset, n);
    }

    // Scan
    BitField(add(Make("scan", "cxScanMode", "Scan Mode", {"CO", "TO", "SE"})), Idx::ScanMode, 0x0F);
    BitField(add(Make("scan", "cxScanRate", "Scan Speed[ms]", Numbers(100, 500, 50))), Idx::ScanMode, 0xF0);
    BitField(add(Make("scan", "cxScanBack", "Dropout Delay Time[s]", Numbers(3, 30))), Idx::ScanBack, 0xFF);
    // Item n stores n, so the byte holds the channel number and 0 means "OFF".
    Field& priority = add(Make("scan", "cxScanPris", "Priority Channel", With({"OFF"}, Numbers(1, Layout::MemoryChannels))));
    priority.listTag = -3;  // only "OFF" is a word
    priority.namesChannel = true;
    BitField(priority, Idx::ScanPriority, 0xFF);

    // DTMF, page "Encode"
    auto dtmf = [&add](const char* control, const char* label, Items items, const char* page) -> Field& {
        Field& f = add(Make("dtmf", control, label, std::move(items)));
        f.page = page;
        return f;
    };
    BitField(dtmf("cxRate", "DTMF Speed[digit/s]", Numbers(4, 15), "Encode"), Idx::DtmfRate, 0x0F);
    BitField(dtmf("cxFiSv", "First Digit Time [ms]", With({"0"}, Numbers(100, 1000, 100)), "Encode"), Idx::DtmfFirst, 0x0F);
    BitField(dtmf("cxFiDv", "First Digit Delay [ms]", Numbers(100, 1000, 100), "Encode"), Idx::DtmfFirst, 0xF0);
    StarToneCodec(dtmf("cxEfSv", "* and # Tone [ms]", {"0", "100", "500", "1000"}, "Encode"));
    BitField(dtmf("cxTxTs", "Code Space Time[ms]", With({"None"}, Numbers(600, 2000, 100)), "Encode"), Idx::DtmfTimes, 0xF0);
    BitField(dtmf("cxAbcd", "Code[A,B,C,D]", {"Inhibit", "On"}, "Encode"), Idx::DtmfFlags, 0x20);
    CheckBit(dtmf("cxBeep", "DTMF Side Tone", {}, "Encode"), Idx::DtmfTones, 0x40, 1);
    Field& pttMode = dtmf("cxPtts", "", {"OFF", "BOT", "EOT", "BOTH"}, "Encode");
    pttMode.hidden = true;
    PttModeCodec(pttMode);
    // The two PTT ID strings: the empty-flag bit in DtmfFlags, the length nibble in DtmfLengths,
    // and the first settings byte of their 8 digit bytes.
    for (const auto& [control, label, flag, length, start] :
         {std::tuple{"cxEntv", "Begin of Tx", 0x04, 0x0F, Idx::BeginCode},
          std::tuple{"cxEndv", "End of Tx", 0x08, 0xF0, Idx::EndCode}}) {
        Field& code = add(TextField("dtmf", control, label, Field::Entry::Dtmf, 16));
        code.page = "Encode";
        code.storedAlone = true;
        PttStringCodec(code, static_cast<std::uint8_t>(flag), static_cast<std::uint8_t>(length), start);
    }
    // page "Decode"
    Field& id = add(TextField("dtmf", "cxIdSv", "ID Code", Field::Entry::Digits, 6));
    id.page = "Decode";
    id.storedAlone = true;
    IdCodeCodec(id);
    BitField(dtmf("cxGroup", "Group Code", {"Off", "A", "B", "C", "D"}, "Decode"), Idx::DtmfTones, 0x0F);
    BitField(dtmf("cxBack", "Auto Reset Time [s]", With({"Off"}, Numbers(1, 15)), "Decode"), Idx::DtmfReset, 0x0F);
    BitField(dtmf("cxTxYs", "Tx Decode", offOn, "Decode"), Idx::DtmfFlags, 0x40);
    BitField(dtmf("cxIdEs", "ID Edit", offOn, "Decode"), Idx::DtmfFlags, 0x10);
    BitField(dtmf("cxRxTs", "Decode Time Out[ms]", Numbers(500, 1500, 100), "Decode"), Idx::DtmfTimes, 0x0F);
    Field& transpond = dtmf("cxAcks", "Transpond", {"Off", "Alert", "ID Code"}, "Decode");
    transpond.hidden = true;
    BitField(transpond, Idx::DtmfReset, 0xF0);
    BitField(dtmf("cxStunSw", "Stun Type", {"Tx/Rx Inhibit", "Tx Inhibit"}, "Decode"), Idx::DtmfTones, 0x80);
    Field& stun = add(TextField("dtmf", "cxStunSv", "Stun Code", Field::Entry::Dtmf, 10));
    stun.page = "Decode";
    stun.storedAlone = true;
    StunCodeCodec(stun);
    return t;
}


// This is an exact match on window and control; the first match in table order wins.
const SettingField* FindByControl(const std::string& window, const std::string& control) {
    for (const SettingField& f : SettingsTable())
        if (f.window == window && f.control == control) return &f;
    return nullptr;
}

// "cxSqlLv (Squelch level)", or the control alone when it has no label.
std::string Named(const SettingField& f) {
    // PlainLabel drops the unit: "cxTotSv (TX Time Out)".
    return f.label.empty() ? f.control : f.control + " (" + PlainLabel(f) + ")";
}

std::string Allowed(const SettingField& f) {
    std::string items;
    // The items are joined with ", ": "Off, On".
    for (const std::string& item : f.items) items += (items.empty() ? "" : ", ") + item;
    return items;
}

}  // namespace

const std::vector<SettingField>& SettingsTable() {
    // The table is built once and never changed afterwards, so pointers into it stay valid for the
    // whole run.
    static const std::vector<SettingField> table = Build();
    return table;
}

const std::vector<std::string>& SettingWindows() {
    static const std::vector<std::string> windows = {"opt", "vox", "fm", "scan", "dtmf"};
    return windows;
}

std::string SettingWindowTitle(const std::string& window) {
    static const std::map<std::string, std::string> titles = {{"opt", "Optional Function"},
                                                              {"vox", "Vox Function"},
                                                              {"fm", "FM Information"},
                                                              {"scan", "Scan Information"},
                                                              {"dtmf", "DTMF Function"}};
    const auto it = titles.find(window);
    // An unknown window name is returned as its own title.
    return it == titles.end() ? window : it->second;
}

// Hidden and model-disabled fields are reported before their kind is looked at. The "at most"
// prefix is used only for text entries.
std::string SettingTakes(const RadioDocument& doc, const SettingField& f) {
    if (f.hidden) return "(not shown by its window, not set)";
    if (f.enabled && !f.enabled(doc)) return "(fixed for this model, not set)";
    const std::string most = "at most " + std::to_string(f.maxLength);
    switch (f.kind) {
        case SettingField::List: return Allowed(f);
        case SettingField::Check: return "on or off";
        case SettingField::ReadOnly: return "(shown, not set)";
        case SettingField::Text: break;
    }
    switch (f.entry) {
        case SettingField::Entry::Name: return most + " characters from blank to \"z\"";
        case SettingField::Entry::Dtmf: return most + " DTMF digits (0-9, A-D, *, #); empty clears";
        case SettingField::Entry::Digits: return most + " digits";
        case SettingField::Entry::Frequency: return "a frequency in MHz; empty clears";
        case SettingField::Entry::None: break;
    }
    return "text";
}

// Name and None entries both take the Name rule.
TextRule EntryRule(SettingField::Entry entry) {
    switch (entry) {
        case SettingField::Entry::Dtmf: return TextRule::Dtmf;
        case SettingField::Entry::Digits: return TextRule::Digits;
        case SettingField::Entry::Frequency: return TextRule::Frequency;
        case SettingField::Entry::Name:
        case SettingField::Entry::None: break;
    }
    return TextRule::Name;
}

// Pointers into the static table, in table order.
std::vector<const SettingField*> WindowFields(const std::string& window) {
    std::vector<const SettingField*> fields;
    for (const SettingField& f : SettingsTable())
        if (f.window == window) fields.push_back(&f);
    return fields;
}

std::string PlainLabel(const SettingField& f) { return PlainLabel(f.label); }

// "Scan Speed[ms]" gives "Scan Speed"; "Code[A,B,C,D]" keeps its brackets because it contains a
// comma.
std::string PlainLabel(const std::string& text) {
    std::string label = text;
    // A unit in brackets goes ("[ms]", "[digit/s]"); "Code[A,B,C,D]" keeps its keys.
    if (const auto bracket = label.find('['); bracket != std::string::npos && label.find(',') == std::string::npos)
        label.erase(bracket);
    return Trim(label);
}

const SettingField* FindSetting(const std::string& window, const std::string& key) {
    // The key is matched without regard to case or surrounding blanks, against the control or the
    // plain label: "squelch level" and "CXSQLLV" both find cxSqlLv.
    const std::string wanted = Lower(Trim(key));
    for (const SettingField* f : WindowFields(window))
        if (wanted == Lower(f->control) || (!f->label.empty() && wanted == Lower(PlainLabel(*f)))) return f;
    return nullptr;
}

SettingValues DecodeSettings(RadioDocument& doc, const std::string& window) {
    SettingValues values;
    // Every field of the window is decoded, including hidden ones, so the map holds each control
    // the window has.
    for (const SettingField* f : WindowFields(window)) values[f->control] = f->decode(doc);
    return values;
}

SettingValue StoreSetting(RadioDocument& doc, const std::string& window, const SettingValues& values,
                          const std::string& changed) {
    const SettingField* field = FindByControl(window, changed);
    // An unknown control, or a read-only field with no encoder, gives an empty value and changes
    // nothing.
    if (!field || !field->encode) return {};
    // A control the window hides or disables is never changed by a user.
    if (field->hidden)
        throw FieldValueError(Named(*field) + " is not shown by its window and cannot be set");
    if (field->enabled && !field->enabled(doc))
        throw FieldValueError(Named(*field) + " cannot be changed for this model");
    // A storedAlone field is encoded with its own value only.
    if (field->storedAlone) return field->encode(doc, values.at(changed));
    SettingValue shown;
    // Otherwise every other encodable field of the window is re-encoded in table order. `values`
    // must hold each of their controls, or at() throws. The value returned is the changed field's.
    for (const SettingField* f : WindowFields(window)) {
        if (f->storedAlone || !f->encode) continue;
        const SettingValue v = f->encode(doc, values.at(f->control));
        if (f == field) shown = v;
    }
    return shown;
}

std::string SettingText(const SettingField& f, const SettingValue& v) {
    switch (f.kind) {
        case SettingField::List:
            // An item outside the list shows as an empty text.
            return v.item >= 0 && v.item < static_cast<int>(f.items.size()) ? f.items[v.item] : "";
        case SettingField::Check: return v.item == 1 ? "On" : "Off";
        case SettingField::Text:
        case SettingField::ReadOnly: return v.text;
    }
    return {};
}

SettingValue ParseSettingText(const SettingField& f, const std::string& given) {
    const std::string text = Trim(given);
    // The error quotes the text exactly as given, before trimming.
    auto refuse = [&](const std::string& takes) {
        return FieldValueError(Named(f) + " takes " + takes + ", not \"" + given + "\"");
    };
    switch (f.kind) {
        case SettingField::List:
            for (std::size_t i = 0; i < f.items.size(); ++i)
                if (Lower(f.items[i]) == Lower(text)) return Item(static_cast<int>(i));
            throw refuse("one of " + Allowed(f));
        case SettingField::Check: {
            const std::string s = Lower(text);
            if (s == "on" || s == "yes" || s == "true" || s == "1") return Item(1);
            if (s == "off" || s == "no" || s == "false" || s == "0") return Item(0);
            throw refuse("on or off");
        }
        case SettingField::ReadOnly: throw refuse("nothing: it is shown, not set");
        case SettingField::Text: break;
    }
    // As typing it into the window's field would enter it.
    const std::optional<std::string> entered = EnteredText(EntryRule(f.entry), text);
    // The length is counted in code points, not bytes.
    const bool fits = entered && static_cast<int>(Utf8CodePoints(*entered).size()) <= f.maxLength;
    const std::string most = "at most " + std::to_string(f.maxLength);
    switch (f.entry) {
        case SettingField::Entry::Name:
            if (!fits) throw refuse(most + " characters from blank to \"z\"");
            return Text(*entered);
        case SettingField::Entry::Dtmf:  // a to d are entered as their capitals
            if (!fits) throw refuse(most + " DTMF digits (0-9, A-D, *, #)");
            return Text(*entered);
        case SettingField::Entry::Digits:
            if (!fits) throw refuse(most + " digits");
            return Text(*entered);
        case SettingField::Entry::Frequency: {
            double mhz = 0;
            // Empty text is accepted and clears the frequency. Anything else must parse as a plain
            // decimal number.
            if (!entered || (!entered->empty() && !TryParseFloat(*entered, mhz)))
                throw refuse("a frequency in MHz, or nothing to clear it");
            return Text(*entered);
        }
        case SettingField::Entry::None: break;
    }
    return Text(text);
}
