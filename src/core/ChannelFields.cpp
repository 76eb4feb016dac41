// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelFields.h"

#include <algorithm>
#include <cctype>

#include "ChannelVocabulary.h"
#include "FrequencyCodec.h"
#include "NumberText.h"

namespace {

using K = ChannelField::Kind;


}  // namespace

const std::vector<ChannelField>& ChannelFields() {
    // column, kind, title, layout, short name, list control, items, new channel, tick, decoded value
    static const std::vector<ChannelField> fields = {
        {ColRxFreq, K::Frequency, "RX Frequency", "S-R-R=080", "rx", "", {}, "", -1, nullptr},
        {ColTxFreq, K::Frequency, "TX Frequency", "S-R-T=080", "tx", "", {}, "", -1, nullptr},
        {ColOffset, K::Offset, "Dup Frequency", "N-R-O=080", "", "", {}, "", -1, nullptr},
        {ColDupWay, K::Duplex, "Dup Way", "N-M-S=070", "", "", {"OFF", "+Dup", "-Dup"}, "", -1, &TChannel::DupWay},
        {ColRxTone, K::Tone, "QT/DQT Dec", "S-R-S=065", "rxtone", "", {}, "", -1, nullptr},
        {ColTxTone, K::Tone, "QT/DQT Enc", "S-R-S=065", "txtone", "", {}, "", -1, nullptr},
        {ColRevs, K::None, "Revs", "N-M-S=060", "", "", {}, "", -1, &TChannel::Revs},
        {ColPower, K::List, "TX Power", "S-M-S=065", "power", "cxPwrv", {"Low", "High"}, "1", -1, &TChannel::Power},
        {ColWide, K::List, "W/N", "S-M-S=065", "bw", "cxBand", {"Narrow", "Wide"}, "1", -1, &TChannel::Wide},
        {ColScan, K::List, "Scan Add", "S-M-S=065", "scan", "cxScan", {"Add", "Del"}, "1", 0, &TChannel::ScanFlag},
        {ColBusyLock, K::List, "Busy Lock", "S-M-S=065", "busy", "cxBclo", {"On", "Off"}, "1", 0, &TChannel::BusyLock},
        {ColVox, K::List, "Vox", "S-M-S=065", "vox", "cxYnSw", {"Yes", "No"}, "1", 0, &TChannel::Vox},
        {ColVoiceMode, K::List, "Voice Mode", "N-M-S=065", "", "cxApro", {"None", "Compander", "Scrambler", "Both"},
         "0", -1, &TChannel::VoiceMode},
        {ColEpilogue, K::List, "Epilogue", "S-M-S=065", "tail", "cxTail", {"Off", "On"}, "1", 1, &TChannel::Epilogue},
        {ColPttId, K::List, "PTT ID", "S-M-S=065", "pttid", "cxPtts", {"Off", "BOT", "EOT", "Both"}, "0", -1,
         &TChannel::PttId},
        {ColDtmf, K::List, "DTMF", "S-M-S=065", "dtmf", "cxAnis", {"ON", "OFF"}, "1", 0, &TChannel::Dtmf},
        {ColName, K::Text, "NAME", "S-M-E=065", "name", "", {}, "", -1, nullptr},
        {ColIdCode, K::Digits, "ID Code", "S-M-E=065", "id", "", {}, "", -1, nullptr},
    };
    return fields;
}

std::string ChannelFieldText(const ChannelField& f, const TChannel& ch) {
    switch (f.kind) {
        case K::Frequency:
            if (f.column == ColTxFreq) return ch.TxFreq == -1 ? "" : FormatFrequency(ch.TxFreq);
            return FormatFrequency(ch.RxFreq);
        case K::Offset: return FormatFrequency(ch.Offset);
        case K::Tone: {
            const std::string& tone = f.column == ColRxTone ? ch.RxTone : ch.TxTone;
            return tone.empty() ? ToneChoiceTexts()[0] : tone;
        }
        case K::Text: return ch.Name;
        case K::Digits: return ch.IdCode;
        case K::Duplex:
        case K::List: {
            const int v = ch.*(f.value);
            return v < static_cast<int>(f.items.size()) ? f.items[v] : std::to_string(v);
        }
        case K::None: break;
    }
    return {};
}

const ChannelField* FindChannelField(int column) {
    for (const ChannelField& f : ChannelFields())
        if (f.column == column) return &f;
    return nullptr;
}

const ChannelField* FindChannelField(const std::string& name) {
    const std::string wanted = Lower(name);
    for (const ChannelField& f : ChannelFields())
        if ((!f.shortName.empty() && wanted == f.shortName) || wanted == Lower(f.title)) return &f;
    return nullptr;
}
