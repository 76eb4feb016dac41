#include "ChannelEditing.h"

#include "BitCodec.h"
#include "ChannelCodec.h"
#include "FrequencyCodec.h"
#include "NumberText.h"
#include "ToneCodec.h"

std::string CheckedFrequencyText(const RadioDocument& doc, const std::string& text, bool& replaced) {
    double mhz = 0;
    replaced = CheckBandFrequency(doc, text, mhz);
    return FormatFrequency(mhz);
}

std::string CommitReceive(RadioDocument& doc, int channel, const std::string& typed, bool& replaced) {
    replaced = false;
    std::string text = Trim(typed);
    if (text.empty()) {
        SetChannelColumn(doc, channel, ColRxFreq, text);
        return "";
    }
    const bool existed = IsFlagClear(doc.Image, Layout::PresentBitmap, channel);
    text = CheckedFrequencyText(doc, text, replaced);
    SetChannelColumn(doc, channel, ColRxFreq, text);
    if (!existed) InitChannel(doc, channel, text);
    return text;
}

std::string CommitTransmit(RadioDocument& doc, int channel, const std::string& typed, bool& replaced) {
    replaced = false;
    std::string text = Trim(typed);
    if (!text.empty()) text = CheckedFrequencyText(doc, text, replaced);
    SetChannelColumn(doc, channel, ColTxFreq, text);
    return text;
}

std::string CommitText(RadioDocument& doc, int channel, int column, const std::string& typed) {
    std::string text = typed.substr(0, typed.find_last_not_of(' ') + 1);
    SetChannelColumn(doc, channel, column, text);
    return text;
}

std::string CommitTone(RadioDocument& doc, int channel, int column, const std::string& typed,
                       const std::string& noneText) {
    const std::string t = Trim(typed);
    const bool none = t.empty() || t == noneText;
    std::string stored = none ? std::string() : NormalizeTone(t);
    const std::string shown = none ? noneText : stored;
    SetChannelColumn(doc, channel, column, stored);
    return shown;
}

void StoreToneIfChanged(RadioDocument& doc, int index, int column, const std::string& typed,
                        const std::string& noneText) {
    const std::string t = Trim(typed);
    std::string text = t == noneText ? std::string() : t;
    if (text == StoredToneText(doc.Image, index, column)) return;
    SetChannelColumn(doc, index, column, text);
}

void StoreTextIfChanged(RadioDocument& doc, int index, int column, const std::string& typed) {
    const std::string text = typed.substr(0, typed.find_last_not_of(' ') + 1);
    if (text == StoredText(doc.Image, index, column)) return;
    CommitText(doc, index, column, text);
}

void CommitListValue(RadioDocument& doc, int channel, int column, int index) {
    std::string text = std::to_string(index);
    SetChannelColumn(doc, channel, column, text);
}
