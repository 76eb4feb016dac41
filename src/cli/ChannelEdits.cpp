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
    // EnteredText applies the grid's frequency text rule to the trimmed value; an empty result
    // means the rule rejected it, and the message quotes the value untrimmed, as the user typed
    // it.
    const std::optional<std::string> entered = EnteredText(TextRule::Frequency, Trim(value));
    if (!entered) throw UsageError(ColumnTitle(column) + " takes a frequency in MHz, not \"" + value + "\"");
    return *entered;
}

}  // namespace

int FieldColumn(const std::string& name) {
    const ChannelField* f = FindChannelField(name);
    // Only a field with a short alias counts as named; a field without one gives -1 just like an
    // unknown name, so `set` cannot reach it.
    return f && !f->shortName.empty() ? f->column : -1;
}

std::string FieldNames() {
    std::string names;
    // Lists exactly the fields FieldColumn accepts, each as its alias followed by its quoted
    // title, separated by commas.
    for (const ChannelField& f : ChannelFields())
        if (!f.shortName.empty()) names += (names.empty() ? "" : ", ") + f.shortName + " (\"" + f.title + "\")";
    return names;
}

std::string ApplyEdit(RadioDocument& doc, int channel, int column, const std::string& value) {
    // The first tone choice is the grid's text for no tone. It is passed to every commit, and a
    // tone value matching it in any letter case is replaced by it.
    const std::string none = ToneChoiceTexts()[0];
    // The value as the grid's cell takes it, through the grid's own commit.
    const auto commit = [&](const std::string& entry) {
        // The commit goes through the grid's own column rules; a refusal is reported with the
        // document's frequency refusal text rather than the value given.
        const ChannelCommit done = CommitChannelColumn(doc, channel, column, entry, none);
        if (done.refused)
            throw RefusedEdit(Lang().Channel + " " + std::to_string(channel) + ": " + Lang().Caution + ": " +
                              FrequencyRefusal(doc));
        return done.shown;
    };
    // Rx is handled before the presence check so that an empty channel can be filled by giving its
    // rx first; every other column needs the channel to be in use already.
    if (column == ColRxFreq) return commit(FrequencyEntry(column, value));
    // A channel is treated as empty when its bit in the present bitmap is set.
    if (!IsFlagClear(doc.Image, Layout::PresentBitmap, channel))
        throw UsageError("channel " + std::to_string(channel) + " is empty: give its rx first");
    switch (column) {
        case ColTxFreq: return commit(FrequencyEntry(column, value));
        case ColRxTone:
        // The tone check and its letter-case match cover only the "none" text; any other tone
        // value goes to the commit unchanged.
        case ColTxTone: return commit(Lower(value) == Lower(none) ? none : value);
        case ColName:
            // A longer name is shortened as the record holds it; the caller reports that.
            if (!TextPasses(TextRule::Name, value))
                throw UsageError("a name takes the characters from blank to \"z\": \"" + value + "\"");
            return commit(value);
        case ColIdCode:
            // The length limit comes from the field's record length, and the digits rule is
            // checked as well, before anything is committed.
            if (static_cast<int>(value.size()) > FindChannelField(column)->length || !TextPasses(TextRule::Digits, value))
                throw UsageError("an ID code has at most 6 digits: \"" + value + "\"");
            return commit(value);
        default: {
            // The remaining columns are lists: the value is matched against the item texts in any
            // letter case and committed as the item's index in decimal, so the third item commits
            // "2". The first match wins.
            const auto& items = ListItems(column);
            for (std::size_t i = 0; i < items.size(); ++i)
                if (Lower(items[i]) == Lower(value)) return commit(std::to_string(i));
            std::string choices;
            // When nothing matches, the error lists every item in the order the grid offers them.
            for (const std::string& item : items) choices += (choices.empty() ? "" : ", ") + item;
            throw UsageError(ColumnTitle(column) + " takes one of " + choices + ", not \"" + value + "\"");
        }
    }
}
