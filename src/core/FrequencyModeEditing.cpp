// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrequencyModeEditing.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "BitCodec.h"
#include "ChannelCodec.h"
#include "ChannelEditing.h"
#include "ChannelFields.h"
#include "ChannelVocabulary.h"
#include "FrequencyCodec.h"
#include "NumberText.h"
#include "TextRules.h"
#include "ToneCodec.h"

namespace {

using F = FrequencyModeField;

// The largest offset CommitFrequencyModeOffset stores; a larger typed offset is cut to it.
constexpr double MaxOffsetMHz = 99.995;

// The record value of a list or check field in a decoded record.
std::string AllowedItems(const FrequencyModeField& f) {
    // Joins the trimmed items with ", " for the refusal message of ApplyFrequencyModeEdit.
    std::string text;
    for (const std::string& item : FrequencyModeItems(f)) text += (text.empty() ? "" : ", ") + Trim(item);
    return text;
}

}  // namespace

const std::vector<FrequencyModeField>& FrequencyModeFields() {
    // Each row holds the editor control, a lower-case alias, the label, the channel-grid column,
    // the kind and, for check fields, the stored value that means On, taken from the grid's field
    // of the same column so both agree; the step row's column 0 is unused, because its kind routes
    // it.
    static const std::vector<FrequencyModeField> fields = {
        {"cxRxSv", "rx", "Frequency[MHz]", ColRxFreq, F::Frequency, 0},
        {"cxTxSv", "offset", "Offset Freq.[MHz]", ColOffset, F::Offset, 0},
        {"cxDups", "duplex", "Duplex", ColDupWay, F::List, 0},
        {"cxStep", "step", "Freq. Step[KHz]", 0, F::Step, 0},
        {"cxRxDcts", "rxtone", "QT/DQT Decode", ColRxTone, F::Tone, 0},
        {"cxTxDcts", "txtone", "QT/DQT Encode", ColTxTone, F::Tone, 0},
        {"cxBand", "bw", "Wide/Narrow", ColWide, F::List, 0},
        {"cxPwrv", "power", "TX Power", ColPower, F::List, 0},
        {"cxPtts", "pttid", "PTT ID", ColPttId, F::List, 0},
        {"cxBclo", "busy", "Busy Lock", ColBusyLock, F::Check, FindChannelField(ColBusyLock)->checkedValue},
        {"cxTail", "tail", "Epilogue", ColEpilogue, F::Check, FindChannelField(ColEpilogue)->checkedValue},
        {"cxVoxs", "vox", "Vox", ColVox, F::Check, FindChannelField(ColVox)->checkedValue},
        {"cxAnis", "ani", "Ani", ColDtmf, F::Check, FindChannelField(ColDtmf)->checkedValue},
    };
    return fields;
}

const FrequencyModeField* FindFrequencyModeField(const std::string& name) {
    // The control name is compared without case, but the alias only against the lowered name, so
    // aliases must be lower case; null when nothing matches.
    const std::string wanted = Lower(name);
    for (const FrequencyModeField& f : FrequencyModeFields())
        if (wanted == Lower(f.control) || wanted == f.alias) return &f;
    return nullptr;
}

const std::vector<std::string>& FrequencyModeItems(const FrequencyModeField& field) {
    static const std::vector<std::string> none;
    // The step list comes first, and duplex before the general list because its column has its own
    // items; check, tone and frequency fields have no items.
    if (field.kind == F::Step) return StepItems();
    if (field.column == ColDupWay) return DuplexItems();
    return field.kind == F::List ? ListItems(field.column) : none;
}

std::string FrequencyModeText(const RadioDocument& doc, const FrequencyModeField& f, const TChannel& ch) {
    switch (f.kind) {
        case F::Frequency: return FormatFrequency(ch.RxFreq);
        case F::Offset: return FormatFrequency(ch.Offset);
        case F::Tone: {
            const std::string& tone = f.column == ColRxTone ? ch.RxTone : ch.TxTone;
            // An empty tone shows as the first tone choice, which ApplyFrequencyModeEdit treats as
            // no tone.
            return tone.empty() ? ToneChoiceTexts()[0] : tone;
        }
        case F::Check: return ChannelListValue(ch, f.column) == f.checkedValue ? "On" : "Off";
        // The step setting shows as its list item, and any value above 9 shows as item 9.
        case F::Step: return Trim(StepItems().at(std::min(FrequencyStep(doc), 9)));
        case F::List: {
            const auto& items = FrequencyModeItems(f);
            const int v = ChannelListValue(ch, f.column);
            // A stored value past the end of the list shows as its number instead of failing.
            return v < static_cast<int>(items.size()) ? Trim(items[v]) : std::to_string(v);
        }
    }
    return {};
}

std::string CommitFrequencyModeFrequency(RadioDocument& doc, int record, const std::string& typed, bool& refused) {
    // CheckedFrequencyText gives no text for a refused frequency; the record is then decoded again
    // and its stored frequency is returned instead.
    std::optional<std::string> text = CheckedFrequencyText(doc, Trim(typed));
    refused = !text;
    if (refused) {
        TChannel shown;
        DecodeChannel(doc, record, shown);
        return ChannelFieldText(*FindChannelField(ColRxFreq), shown);
    }
    SetChannelColumn(doc, record, ColRxFreq, *text);
    return *text;
}

std::string CommitFrequencyModeOffset(RadioDocument& doc, int record, const std::string& typed) {
    const std::string t = Trim(typed);
    double mhz = 0;
    // An empty offset means 0; "120" is cut to 99.995 and stored as "99.99500".
    if (!t.empty()) mhz = std::min(ParseFloat(t), MaxOffsetMHz);
    std::string text = FormatFrequency(mhz);
    SetChannelColumn(doc, record, ColOffset, text);
    return text;
}

int FrequencyStep(const RadioDocument& doc) { return GetSetting(doc.Image, Layout::Setting::Step, Layout::StepMask); }

void CommitFrequencyStep(RadioDocument& doc, int step) {
    // The step is an image-wide setting, not a byte of either record.
    SetSetting(doc.Image, Layout::Setting::Step, Layout::StepMask, static_cast<std::uint8_t>(step));
    // Decoding a frequency-mode record encodes its frequency and offset again,
    // under the rounding of the new step.
    TChannel ch;
    for (int record : {Layout::VfoA, Layout::VfoB}) DecodeChannel(doc, record, ch);
}

std::string ApplyFrequencyModeEdit(RadioDocument& doc, int record, const FrequencyModeField& f,
                                   const std::string& value) {
    const std::string v = Trim(value);
    // Builds the error without throwing it; the message names the control, the label, what the
    // field takes and the raw value.
    auto refuse = [&](const std::string& takes) {
        return FieldValueError(std::string(f.control) + " (" + f.label + ") takes " + takes + ", not \"" + value + "\"");
    };
    // Both fields enter "," as the decimal point and take nothing but digits and it.
    auto number = [&](const std::string& takes) {
        // An empty entry passes here: the frequency commit then decides on it, and an empty offset
        // becomes 0.
        const std::optional<std::string> entered = EnteredText(TextRule::Frequency, v);
        double mhz = 0;
        if (!entered || (!entered->empty() && !TryParseFloat(*entered, mhz))) throw refuse(takes);
        return *entered;
    };
    // The editor shows the record decoded, and so repaired, before anything in
    // it is changed; a refused value leaves it as it was.
    auto open = [&doc, record] {
        TChannel shown;
        DecodeChannel(doc, record, shown);
    };
    switch (f.kind) {
        case F::Frequency: {
            // A malformed text throws here, before open, so the record is not touched.
            const std::string entered = number("a frequency in MHz");
            open();
            bool refused = false;
            const std::string shown = CommitFrequencyModeFrequency(doc, record, entered, refused);
            if (refused) throw FrequencyRefused();
            return shown;
        }
        case F::Offset: {
            const std::string entered = number("an offset in MHz");
            open();
            return CommitFrequencyModeOffset(doc, record, entered);
        }
        case F::Tone: {
            const std::string none = ToneChoiceTexts()[0];
            open();
            // "none" typed in any case maps to the exact text for no tone; any other value goes to
            // CommitTone as typed.
            return CommitTone(doc, record, f.column, Lower(v) == Lower(none) ? none : v, none);
        }
        case F::Check: {
            const std::string s = Lower(v);
            // Accepts on, yes, 1 and true, or off, no, 0 and false, in any case.
            const bool on = s == "on" || s == "yes" || s == "1" || s == "true";
            if (!on && s != "off" && s != "no" && s != "0" && s != "false") throw refuse("on or off");
            open();
            // Off stores 1 - checkedValue: 0 when On is stored as 1, and 1 when On is stored as 0.
            CommitListValue(doc, record, f.column, on ? f.checkedValue : 1 - f.checkedValue);
            return on ? "On" : "Off";
        }
        case F::List:
        case F::Step: {
            const auto& items = FrequencyModeItems(f);
            // Items are compared trimmed and without case, and the index of the match is the value
            // stored.
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (Lower(Trim(items[i])) != Lower(v)) continue;
                open();
                // A step choice sets the image-wide step, which encodes both records again; here
                // the record is used only by open.
                if (f.kind == F::Step)
                    CommitFrequencyStep(doc, static_cast<int>(i));
                else
                    CommitListValue(doc, record, f.column, static_cast<int>(i));
                return Trim(items[i]);
            }
            // Nothing matched, so open never ran and the record is unchanged.
            throw refuse("one of " + AllowedItems(f));
        }
    }
    return {};
}
