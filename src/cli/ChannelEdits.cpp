// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelEdits.h"

#include <algorithm>
#include <cctype>

#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/ChannelFields.h"
#include "core/ChannelVocabulary.h"
#include "core/Globals.h"
#include "core/ImageLayout.h"
#include "core/NumberText.h"
#include "core/TextCodecs.h"
#include "core/TextRules.h"
#include "files/SetLanguage.h"

namespace {

// A frequency as the grid's field takes it: "," enters the decimal point.
std::string FrequencyEntry(int column, const std::string& value) {
    const std::optional<std::string> entered = EnteredText(TextRule::Frequency, Trim(value));
    if (!entered) throw UsageError(ColumnTitle(column) + " takes a frequency in MHz, not \"" + value + "\"");
    return *entered;
}

}  // namespace

int FieldColumn(const std::string& name) {
    const ChannelField* f = FindChannelField(name);
    return f && !f->shortName.empty() ? f->column : -1;
}

std::string FieldNames() {
    std::string names;
    for (const ChannelField& f : ChannelFields())
        if (!f.shortName.empty()) names += (names.empty() ? "" : ", ") + f.shortName + " (\"" + f.title + "\")";
    return names;
}

std::string ApplyEdit(RadioDocument& doc, int channel, int column, const std::string& value) {
    bool refused = false;
    const auto refusal = [&] {
        return RefusedEdit(Lang().Channel + " " + std::to_string(channel) + ": " + Lang().Caution + ": " +
                           FrequencyRefusal(doc));
    };
    if (column == ColRxFreq) {
        const std::string shown = CommitReceive(doc, channel, FrequencyEntry(column, value), refused);
        if (refused) throw refusal();
        return shown;
    }
    if (!IsFlagClear(doc.Image, Layout::PresentBitmap, channel))
        throw UsageError("channel " + std::to_string(channel) + " is empty: give its rx first");
    switch (column) {
        case ColTxFreq: {
            const std::string shown = CommitTransmit(doc, channel, FrequencyEntry(column, value), refused);
            if (refused) throw refusal();
            return shown;
        }
        case ColRxTone:
        case ColTxTone: {
            const std::string none = ToneChoiceTexts()[0];
            return CommitTone(doc, channel, column, Lower(value) == Lower(none) ? none : value, none);
        }
        case ColName:
            // A longer name is shortened as the record holds it; the caller reports that.
            if (!TextPasses(TextRule::Name, value))
                throw UsageError("a name takes the characters from blank to \"z\": \"" + value + "\"");
            return CommitText(doc, channel, column, value);
        case ColIdCode:
            if (value.size() > 6 || !TextPasses(TextRule::Digits, value))
                throw UsageError("an ID code has at most 6 digits: \"" + value + "\"");
            return CommitText(doc, channel, column, value);
        default: {
            const auto& items = ListItems(column);
            for (std::size_t i = 0; i < items.size(); ++i)
                if (Lower(items[i]) == Lower(value)) {
                    CommitListValue(doc, channel, column, static_cast<int>(i));
                    return items[i];
                }
            std::string choices;
            for (const std::string& item : items) choices += (choices.empty() ? "" : ", ") + item;
            throw UsageError(ColumnTitle(column) + " takes one of " + choices + ", not \"" + value + "\"");
        }
    }
}
