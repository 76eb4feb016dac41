#include "ChannelEdits.h"

#include <algorithm>
#include <cctype>

#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/ChannelVocabulary.h"
#include "core/Globals.h"
#include "core/ImageLayout.h"
#include "core/NumberText.h"
#include "core/TextCodecs.h"
#include "core/TextRules.h"

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Alias {
    const char* alias;
    int column;
};
constexpr Alias Aliases[] = {{"rx", ColRxFreq},     {"tx", ColTxFreq},   {"rxtone", ColRxTone}, {"txtone", ColTxTone},
                             {"power", ColPower},   {"bw", ColWide},     {"scan", ColScan},     {"busy", ColBusyLock},
                             {"vox", ColVox},       {"tail", ColEpilogue}, {"pttid", ColPttId}, {"dtmf", ColDtmf},
                             {"name", ColName},     {"id", ColIdCode}};
constexpr int EditableColumns[] = {ColRxFreq, ColTxFreq, ColRxTone, ColTxTone, ColPower, ColWide, ColScan,
                                   ColBusyLock, ColVox, ColEpilogue, ColPttId, ColDtmf, ColName, ColIdCode};

std::string Warning(int channel, const std::string& shown) {
    return "channel " + std::to_string(channel) + ": " + Lang().Caution + ": " + Lang().ErrRange + " (" + shown +
           " taken instead)";
}

// A frequency as the grid's field takes it: "," enters the decimal point.
std::string FrequencyEntry(int column, const std::string& value) {
    const std::optional<std::string> entered = EnteredText(TextRule::Frequency, Trim(value));
    if (!entered) throw UsageError(ColumnTitle(column) + " takes a frequency in MHz, not \"" + value + "\"");
    return *entered;
}

}  // namespace

int FieldColumn(const std::string& name) {
    const std::string wanted = Lower(name);
    for (const Alias& a : Aliases)
        if (wanted == a.alias) return a.column;
    for (int column : EditableColumns)
        if (wanted == Lower(ColumnTitle(column))) return column;
    return -1;
}

std::string FieldNames() {
    std::string names;
    for (const Alias& a : Aliases) names += std::string(names.empty() ? "" : ", ") + a.alias + " (\"" + ColumnTitle(a.column) + "\")";
    return names;
}

std::string ApplyEdit(RadioDocument& doc, int channel, int column, const std::string& value) {
    bool replaced = false;
    if (column == ColRxFreq) {
        const std::string shown = CommitReceive(doc, channel, FrequencyEntry(column, value), replaced);
        return replaced ? Warning(channel, shown) : "";
    }
    if (!IsFlagClear(doc.Image, Layout::PresentBitmap, channel))
        throw UsageError("channel " + std::to_string(channel) + " is empty: give its rx first");
    switch (column) {
        case ColTxFreq: {
            const std::string shown = CommitTransmit(doc, channel, FrequencyEntry(column, value), replaced);
            return replaced ? Warning(channel, shown) : "";
        }
        case ColRxTone:
        case ColTxTone: {
            const std::string none = ToneChoiceTexts()[0];
            CommitTone(doc, channel, column, Lower(value) == Lower(none) ? none : value, none);
            return "";
        }
        case ColName:
            if (Utf8CodePoints(value).size() > 7) throw UsageError("a name has at most 7 characters: \"" + value + "\"");
            if (!TextPasses(TextRule::Name, value))
                throw UsageError("a name takes the characters from blank to \"z\": \"" + value + "\"");
            CommitText(doc, channel, column, value);
            return "";
        case ColIdCode:
            if (value.size() > 6 || !TextPasses(TextRule::Digits, value))
                throw UsageError("an ID code has at most 6 digits: \"" + value + "\"");
            CommitText(doc, channel, column, value);
            return "";
        default: {
            const auto& items = ListItems(column);
            for (std::size_t i = 0; i < items.size(); ++i)
                if (Lower(items[i]) == Lower(value)) {
                    CommitListValue(doc, channel, column, static_cast<int>(i));
                    return "";
                }
            std::string choices;
            for (const std::string& item : items) choices += (choices.empty() ? "" : ", ") + item;
            throw UsageError(ColumnTitle(column) + " takes one of " + choices + ", not \"" + value + "\"");
        }
    }
}
