// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelFields.h"

#include <algorithm>

#include "FrequencyCodec.h"
#include "NumberText.h"
#include "ToneCodec.h"

namespace {

using K = ChannelField::Kind;
using R = TextRule;

// Nine characters: three digits, a point and five decimals.
constexpr int FrequencyLength = 9;  // "145.02500"
constexpr int ToneLength = 6;

// A field inside one byte, selected by `mask`.
RecordPlace Bits(int byte, std::uint8_t mask) { return {byte, 1, mask}; }

}  // namespace

// Fields entered as free text. List, duplex, offset and none fields are picked or derived instead.
bool ChannelField::Typed() const {
    return kind == K::Frequency || kind == K::Tone || kind == K::Text || kind == K::Digits;
}

// The table is built once on the first call. Record bytes: receive 0–3, transmit 4–7 (offset 4–6,
// direction in byte 7 mask 0x03), tones 8–9 and 10–11. Flags fill byte 12 (power 0x04, wide 0x80,
// busy 0x10, vox 0x40, voice 0x03, epilogue 0x08) and byte 13 (PTT ID 0x30, DTMF 0x80). The ID
// code takes 15–17 and the name 18–24. Scan and Revs have no bytes here.
const std::vector<ChannelField>& ChannelFields() {
    static const std::vector<ChannelField> fields = {
        {.column = ColRxFreq, .kind = K::Frequency, .title = "RX Frequency", .layout = "S-R-R=080", .shortName = "rx",
         .place = {0, 4}, .length = FrequencyLength, .rule = R::Frequency,
         .edit = {"cxRxSv", "RX Frequency[MHz]", 1}},
        {.column = ColTxFreq, .kind = K::Frequency, .title = "TX Frequency", .layout = "S-R-T=080", .shortName = "tx",
         .place = {4, 4}, .length = FrequencyLength, .rule = R::Frequency,
         .edit = {"cxTxSv", "TX Frequency[MHz]", 2}},
        {.column = ColOffset, .kind = K::Offset, .title = "Dup Frequency", .layout = "N-R-O=080", .place = {4, 3}},
        {.column = ColDupWay, .kind = K::Duplex, .title = "Dup Way", .layout = "N-M-S=070",
         .items = {"OFF", "+Dup", "-Dup"}, .value = &TChannel::DupWay, .place = Bits(7, 0x03)},
        {.column = ColRxTone, .kind = K::Tone, .title = "QT/DQT Dec", .layout = "S-R-S=065", .shortName = "rxtone",
         .text = &TChannel::RxTone, .place = {8, 2}, .length = ToneLength, .rule = R::Tone,
         .edit = {"cxRxDcts", "QT/DQT Deconde", 3}},
        {.column = ColTxTone, .kind = K::Tone, .title = "QT/DQT Enc", .layout = "S-R-S=065", .shortName = "txtone",
         .text = &TChannel::TxTone, .place = {10, 2}, .length = ToneLength, .rule = R::Tone,
         .edit = {"cxTxDcts", "QT/DQT Encode", 4}},
        {.column = ColRevs, .kind = K::None, .title = "Revs", .layout = "N-M-S=060", .value = &TChannel::Revs},
        {.column = ColPower, .kind = K::List, .title = "TX Power", .layout = "S-M-S=065", .shortName = "power",
         .listName = "cxPwrv", .items = {"Low", "High"}, .newChannel = "1", .value = &TChannel::Power,
         .place = Bits(12, 0x04), .edit = {"cxPwrv", "TX Power", 5}},
        {.column = ColWide, .kind = K::List, .title = "W/N", .layout = "S-M-S=065", .shortName = "bw",
         .listName = "cxBand", .items = {"Narrow", "Wide"}, .newChannel = "1", .value = &TChannel::Wide,
         .place = Bits(12, 0x80), .edit = {"cxBand", "Wide/Narrow", 6}},
        {.column = ColScan, .kind = K::List, .title = "Scan Add", .layout = "S-M-S=065", .shortName = "scan",
         .listName = "cxScan", .items = {"Add", "Del"}, .newChannel = "1", .checkedValue = 0,
         .value = &TChannel::ScanFlag, .edit = {"cxScan", "Scan Add", 14}},
        {.column = ColBusyLock, .kind = K::List, .title = "Busy Lock", .layout = "S-M-S=065", .shortName = "busy",
         .listName = "cxBclo", .items = {"On", "Off"}, .newChannel = "1", .checkedValue = 0,
         .value = &TChannel::BusyLock, .place = Bits(12, 0x10), .edit = {"cxBclo", "Busy Lock", 10}},
        {.column = ColVox, .kind = K::List, .title = "Vox", .layout = "S-M-S=065", .shortName = "vox",
         .listName = "cxYnSw", .items = {"Yes", "No"}, .newChannel = "1", .checkedValue = 0, .value = &TChannel::Vox,
         .place = Bits(12, 0x40), .edit = {"cxVoxs", "Vox", 12}},
        {.column = ColVoiceMode, .kind = K::List, .title = "Voice Mode", .layout = "N-M-S=065", .listName = "cxApro",
         .items = {"None", "Compander", "Scrambler", "Both"}, .newChannel = "0", .value = &TChannel::VoiceMode,
         .place = Bits(12, 0x03), .invert = 3, .offered = 3, .edit = {"cxApro", "Voice Mode", 15, true}},
        {.column = ColEpilogue, .kind = K::List, .title = "Epilogue", .layout = "S-M-S=065", .shortName = "tail",
         .listName = "cxTail", .items = {"Off", "On"}, .newChannel = "1", .checkedValue = 1,
         .value = &TChannel::Epilogue, .place = Bits(12, 0x08), .edit = {"cxTail", "Epilogue", 11}},
        {.column = ColPttId, .kind = K::List, .title = "PTT ID", .layout = "S-M-S=065", .shortName = "pttid",
         .listName = "cxPtts", .items = {"Off", "BOT", "EOT", "Both"}, .newChannel = "0", .value = &TChannel::PttId,
         .place = Bits(13, 0x30), .invert = 3, .edit = {"cxPtts", "PTT ID", 7}},
        {.column = ColDtmf, .kind = K::List, .title = "DTMF", .layout = "S-M-S=065", .shortName = "dtmf",
         .listName = "cxAnis", .items = {"ON", "OFF"}, .newChannel = "1", .checkedValue = 0, .value = &TChannel::Dtmf,
         .place = Bits(13, 0x80), .edit = {"cxAnis", "Ani", 13}},
        {.column = ColName, .kind = K::Text, .title = "NAME", .layout = "S-M-E=065", .shortName = "name",
         .text = &TChannel::Name, .place = {18, 7}, .length = 7, .rule = R::Name, .edit = {"cxNameSv", "CH Name", 9}},
        {.column = ColIdCode, .kind = K::Digits, .title = "ID Code", .layout = "S-M-E=065", .shortName = "id",
         .newChannel = "000", .text = &TChannel::IdCode, .place = {15, 3}, .length = 6, .rule = R::Digits,
         .edit = {"cxIdSv", "ID Code", 8}},
    };
    return fields;
}

// Transmit -1 (off) shows as "", and an empty tone as `NoToneItem`. A list value beyond its items
// shows as its number, so a stored 5 shows "5".
std::string ChannelFieldText(const ChannelField& f, const TChannel& ch) {
    switch (f.kind) {
        case K::Frequency:
            if (f.column == ColTxFreq) return ch.TxFreq == -1 ? "" : FormatFrequency(ch.TxFreq);
            return FormatFrequency(ch.RxFreq);
        case K::Offset: return FormatFrequency(ch.Offset);
        case K::Tone: {
            const std::string& tone = ch.*(f.text);
            return tone.empty() ? std::string(NoToneItem) : tone;
        }
        case K::Text:
        case K::Digits: return ch.*(f.text);
        case K::Duplex:
        case K::List: {
            const int v = ch.*(f.value);
            // `v` indexes `items` directly.
            return v < static_cast<int>(f.items.size()) ? f.items[v] : std::to_string(v);
        }
        case K::None: break;
    }
    return {};
}

const ChannelField* FindChannelField(int column) {
    const std::vector<ChannelField>& fields = ChannelFields();
    // The table must list columns in order from `ColRxFreq` with no gaps, since the entry is found
    // by position: column `ColRxFreq` + 2 is entry 2.
    if (column < ColRxFreq || column > ColIdCode) return nullptr;
    return &fields[static_cast<std::size_t>(column - ColRxFreq)];
}

// Matching ignores case, because the wanted name and each title are lowered. Short names are
// compared as written, all lowercase in the table. The first match wins.
const ChannelField* FindChannelField(const std::string& name) {
    const std::string wanted = Lower(name);
    for (const ChannelField& f : ChannelFields())
        if ((!f.shortName.empty() && wanted == f.shortName) || wanted == Lower(f.title)) return &f;
    return nullptr;
}

std::vector<std::string> OfferedItems(const ChannelField& f) {
    // An `offered` of 0 offers every item. Voice Mode's 3 offers None, Compander and Scrambler but
    // not Both.
    if (f.offered == 0) return f.items;
    return {f.items.begin(), f.items.begin() + f.offered};
}

// Only fields with an edit control are kept, sorted by `edit.row`. The rows run 1..15 once each,
// so the unstable sort still gives one fixed order.
std::vector<const ChannelField*> ChannelEditFields() {
    std::vector<const ChannelField*> fields;
    for (const ChannelField& f : ChannelFields())
        if (!f.edit.control.empty()) fields.push_back(&f);
    std::sort(fields.begin(), fields.end(),
              [](const ChannelField* a, const ChannelField* b) { return a->edit.row < b->edit.row; });
    return fields;
}
