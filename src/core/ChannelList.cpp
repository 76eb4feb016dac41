// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

#include "BitCodec.h"
#include "ChannelCodec.h"
#include "ChannelEditing.h"
#include "ChannelVocabulary.h"
#include "FrequencyCodec.h"
#include "NumberText.h"
#include "TextCodecs.h"
#include "TextRules.h"
#include "ToneCodec.h"

namespace {

// The native layout: the grid's shown columns, then the voice mode.

}  // namespace

// Both export and a headerless native import use this order. The offset, duplex direction, reverse
// and ColMore columns are absent from it, so a native export never writes them.
const std::vector<int>& NativeColumns() {
    static const std::vector<int> columns = {ColNumber, ColRxFreq,   ColTxFreq, ColRxTone, ColTxTone, ColPower,
                                             ColWide,   ColScan,     ColBusyLock, ColVox,  ColEpilogue, ColPttId,
                                             ColDtmf,   ColName,     ColIdCode, ColVoiceMode};
    return columns;
}

namespace {

// Export writes the 21 titles in exactly the order InterchangeRow fills its cells. A headerless
// interchange import reads by the same positions: the name is cell 1 and the frequency cell 2.
const std::vector<std::string>& InterchangeHeader() {
    static const std::vector<std::string> header = {"Location", "Name",      "Frequency", "Duplex",       "Offset",
                                                    "Tone",     "rToneFreq", "cToneFreq", "DtcsCode",     "DtcsPolarity",
                                                    "RxDtcsCode", "CrossMode", "Mode",    "TStep",        "Skip",
                                                    "Power",    "Comment",   "URCALL",    "RPT1CALL",     "RPT2CALL",
                                                    "DVCODE"};
    return header;
}

constexpr double SplitAbove = 70.0;  // MHz: a larger difference is written as a split, not an offset
constexpr const char* WrittenStep = "5.00";  // the interchange layout's tuning step; the radio has none per channel

// Interchange columns the radio keeps nothing of (lower case), with what this
// program writes in them.
const std::map<std::string, std::string>& UnkeptInterchangeColumns() {
    // Keys are lower case. NoteIgnoredColumns reports one of these columns only when a cell holds
    // something other than the text given here, so an imported export with TStep 5.00 draws no
    // note, while 12.5 does.
    static const std::map<std::string, std::string> columns = {{"tstep", WrittenStep}, {"comment", ""},
                                                               {"urcall", ""},         {"rpt1call", ""},
                                                               {"rpt2call", ""},       {"dvcode", ""}};
    return columns;
}

// Lists written where "," is the decimal separator (and ";" the field separator).
std::string DecimalPoint(std::string text) {
    // Every comma is replaced, so "145,500" parses as 145.5. It is applied only to texts about to
    // be read as numbers or tones.
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// Item 0 of the tone choices is the no-tone text. Import compares it without regard to case and
// hands it to CommitChannelColumn.
const std::string& NoneText() { return ToneChoiceTexts()[0]; }


TextRow NativeRow(RadioDocument& doc, int n) {
    TextRow row{std::to_string(n)};
    TChannel ch;
    // A channel that does not decode still gets a row of the header's width: its number, then
    // empty cells.
    if (!DecodeChannel(doc, n, ch)) {
        row.resize(NativeColumns().size());
        return row;
    }
    // Every column here other than the number lies between 2 and 19, so FindChannelField cannot
    // return null.
    for (int column : NativeColumns())
        if (column != ColNumber) row.push_back(ChannelFieldText(*FindChannelField(column), ch));
    return row;
}

// Only a five-character text beginning with 'D', such as "D023N", counts as DCS. CTCSS texts like
// "100.0" begin with a digit.
bool IsDcs(const std::string& tone) { return tone.size() == 5 && tone[0] == 'D'; }
// An inverted code ('I' as its fifth character) is written with the interchange polarity letter R,
// anything else with N.
std::string Polarity(const std::string& dcs) { return dcs[4] == 'I' ? "R" : "N"; }

std::optional<TextRow> InterchangeRow(RadioDocument& doc, int n, int location) {
    TChannel ch;
    // Returning nothing makes the export leave the channel out entirely.
    if (!DecodeChannel(doc, n, ch)) return std::nullopt;
    std::string duplex, offset = "0.000000";
    if (ch.TxFreq == -1) {
        duplex = "off";
    } else if (std::fabs(ch.TxFreq - ch.RxFreq) >= SplitAbove) {
        duplex = "split";
        offset = FormatFixed(ch.TxFreq, 6);
    } else if (ch.TxFreq != ch.RxFreq) {
        duplex = ch.TxFreq > ch.RxFreq ? "+" : "-";
        offset = FormatFixed(std::fabs(ch.TxFreq - ch.RxFreq), 6);
    }
    const std::string& t = ch.TxTone;
    const std::string& r = ch.RxTone;
    // The interchange columns are always filled; these defaults stand wherever the tone mode does
    // not use a column.
    std::string tone, rTone = "88.5", cTone = "88.5", code = "023", polarity = "NN", rxCode = "023",
                cross = "Tone->Tone";
    // With neither tone, the Tone column stays empty.
    if (t.empty() && r.empty()) {
    } else if (!t.empty() && r.empty() && !IsDcs(t)) {
        tone = "Tone";
        rTone = t;
    } else if (!t.empty() && t == r && !IsDcs(t)) {
        tone = "TSQL";
        rTone = cTone = t;
    } else if (IsDcs(t) && IsDcs(r) && t.substr(1, 3) == r.substr(1, 3)) {
        tone = "DTCS";
        code = rxCode = t.substr(1, 3);
        polarity = Polarity(t) + Polarity(r);
    } else {
        tone = "Cross";
        auto kind = [](const std::string& x) { return x.empty() ? "" : IsDcs(x) ? "DTCS" : "Tone"; };
        cross = std::string(kind(t)) + "->" + kind(r);
        if (IsDcs(t)) code = t.substr(1, 3);
        if (!t.empty() && !IsDcs(t)) rTone = t;
        if (IsDcs(r)) rxCode = r.substr(1, 3);
        if (!r.empty() && !IsDcs(r)) cTone = r;
        polarity = (IsDcs(t) ? Polarity(t) : "N") + (IsDcs(r) ? Polarity(r) : "N");
    }
    // The Location cell takes `location`, not necessarily `n`. Wide is written as FM, a set scan
    // flag as Skip "S", and high power as "High".
    return TextRow{std::to_string(location), ch.Name,       FormatFixed(ch.RxFreq, 6),
                   duplex,                   offset,        tone,
                   rTone,                    cTone,         code,
                   polarity,                 rxCode,        cross,
                   ch.Wide ? "FM" : "NFM",   WrittenStep,   ch.ScanFlag ? "S" : "",
                   ch.Power ? "High" : "Low", "",           "",
                   "",                        "",           ""};
}

// ---- import ------------------------------------------------------------

struct Source {
    // Numbered as the spreadsheet counts: the header is row 1.
    int row;            // spreadsheet row
    std::optional<std::int64_t> number;
    std::string numberText;  // as the list writes it
    std::map<std::string, std::string> cells;  // by lower-case column name
    // Cell returns the same empty string for an absent column and an empty cell, so callers use
    // Has where the two must differ.
    const std::string& Cell(const std::string& name) const {
        static const std::string none;
        const auto it = cells.find(Lower(name));
        return it == cells.end() ? none : it->second;
    }
    // Has separates the two cases. For the transmit frequency, a missing column means simplex,
    // while a present empty cell means receive only.
    bool Has(const std::string& name) const { return cells.count(Lower(name)) != 0; }
};

// One Planner serves each source row. Every note it makes is added to the shared plan under that
// row.
struct Planner {
    const RadioDocument& doc;
    ImportPlan& plan;
    int row = 0;
    bool refused = false;
    bool repaired = false;

    void Note(const std::string& column, const std::string& text, bool refuse) {
        // refuse = true marks the row refused; anything else only records a repair.
        plan.notes.push_back({row, column, text, refuse});
        (refuse ? refused : repaired) = true;
    }

    // Notes name the file's own column.
    std::string Named(int column) const {
        // In an interchange file, a transmit frequency error is reported under "Offset", since
        // that is where the file gave it.
        if (plan.layout == ListLayout::Native) return ColumnTitle(column);
        switch (column) {
            case ColRxFreq: return "Frequency";
            case ColTxFreq: return "Offset";
            case ColRxTone:
            case ColTxTone: return "Tone";
            case ColWide: return "Mode";
            case ColPower: return "Power";
            case ColScan: return "Skip";
            case ColName: return "Name";
            default: return ColumnTitle(column);
        }
    }

    // The frequency as the radio's channel grid holds it.
    std::string OnGrid(const std::string& column, double mhz) {
        const std::string given = FormatFrequency(mhz);
        int mode = GridAuto;
        // SnapFrequency may move `mhz` to a frequency the radio holds. The note is made only when
        // the formatted text changes.
        SnapFrequency(mhz, mode);
        const std::string held = FormatFrequency(mhz);
        if (held != given) Note(column, given + " taken as " + held + ", the nearest frequency the radio holds", false);
        return held;
    }

    // The codec's texts of one row in native column titles; false when refused.
    bool Columns(const Source& s, ImportPlan::Channel& c) {
        const std::string rx = Trim(s.Cell(ColumnTitle(ColRxFreq)));
        if (rx.empty()) {
            // An empty receive frequency is not refused: the row plans an empty channel, which
            // ApplyImport clears.
            c.empty = true;
            return true;
        }
        double mhz = 0;
        // A cell that does not parse, or a frequency CheckBandFrequency objects to, refuses the
        // whole row.
        if (!TryParseFloat(DecimalPoint(rx), mhz) || CheckBandFrequency(doc, "", mhz)) {
            Note(Named(ColRxFreq), rx + " is in no band of the radio", true);
            return false;
        }
        c.texts[ColRxFreq] = OnGrid(Named(ColRxFreq), mhz);

        if (s.Has(ColumnTitle(ColTxFreq))) {
            const std::string tx = Trim(s.Cell(ColumnTitle(ColTxFreq)));
            double t = 0;
            if (tx.empty()) {
                c.texts[ColTxFreq] = "";
            } else if (!TryParseFloat(DecimalPoint(tx), t) || CheckBandFrequency(doc, "", t)) {
                // Unlike the receive frequency, a bad transmit frequency only repairs the row, by
                // making the channel receive only.
                Note(Named(ColTxFreq), tx + " is in no band of the radio: the channel receives only", false);
                c.texts[ColTxFreq] = "";
            } else {
                c.texts[ColTxFreq] = OnGrid(Named(ColTxFreq), t);
            }
        } else {
            // A list without a transmit column gives a simplex channel.
            c.texts[ColTxFreq] = c.texts[ColRxFreq];
        }

        for (int column : {ColRxTone, ColTxTone}) {
            if (!s.Has(ColumnTitle(column))) continue;
            const std::string tone = DecimalPoint(Trim(s.Cell(ColumnTitle(column))));
            // An empty cell or the no-tone text (without regard to case) clears the tone. An
            // absent column leaves the tone out of the plan.
            if (tone.empty() || Lower(tone) == Lower(NoneText())) {
                c.texts[column] = "";
                continue;
            }
            double number = 0;
            // A text beginning with D or d is passed to NormalizeTone as DCS without being parsed
            // as a number. Any other text must be a number, or the row is refused.
            const bool dcs = tone[0] == 'D' || tone[0] == 'd';
            if (!dcs && !TryParseFloat(tone, number)) {
                Note(ColumnTitle(column), "\"" + tone + "\" is no tone", true);
                return false;
            }
            const std::string normal = NormalizeTone(tone);
            // Whatever NormalizeTone changes is reported as a repair.
            if (normal != tone) Note(ColumnTitle(column), tone + " taken as " + normal, false);
            c.texts[column] = normal;
        }

        for (const ChannelField& field : ChannelFields()) {
            if (field.kind != ChannelField::Kind::List) continue;
            const int column = field.column;
            if (!s.Has(ColumnTitle(column))) continue;
            const std::string text = Trim(s.Cell(ColumnTitle(column)));
            // An empty list cell leaves the field out of the plan, so it keeps a new channel's
            // value.
            if (text.empty()) continue;
            const auto& items = ListItems(column);
            const auto it = std::find_if(items.begin(), items.end(),
                                         [&](const std::string& item) { return Lower(item) == Lower(text); });
            if (it == items.end()) {
                std::string choices;
                for (const std::string& item : items) choices += (choices.empty() ? "" : ", ") + item;
                Note(ColumnTitle(column), "\"" + text + "\" is none of " + choices, true);
                return false;
            }
            // The field's value is stored as its item index in text form, since the item index is
            // the record value.
            c.texts[column] = std::to_string(it - items.begin());
        }

        if (s.Has(ColumnTitle(ColName))) {
            const std::string name = s.Cell(ColumnTitle(ColName));
            std::vector<char32_t> chars = Utf8CodePoints(FilterText(TextRule::Name, name));
            // The name is cut by code points, not bytes, so a multi-byte character is never split.
            // "Repeater1" keeps "Repeate".
            if (chars.size() > 7) chars.resize(7);
            std::string kept;
            for (char32_t ch : chars) kept += Utf8Encode(ch);
            kept = kept.substr(0, kept.find_last_not_of(' ') + 1);
            // The comparison drops trailing spaces on both sides, so trailing spaces alone draw no
            // note.
            if (kept != name.substr(0, name.find_last_not_of(' ') + 1))
                Note(Named(ColName), "\"" + name + "\" taken as \"" + kept + "\"", false);
            c.texts[ColName] = kept;
        }
        if (s.Has(ColumnTitle(ColIdCode))) {
            const std::string id = Trim(s.Cell(ColumnTitle(ColIdCode)));
            std::string kept = FilterText(TextRule::Digits, id).substr(0, static_cast<std::size_t>(FindChannelField(ColIdCode)->length));
            // Zeros are appended on the right: "12" becomes "120".
            if (!kept.empty() && kept.size() < 3) kept.append(3 - kept.size(), '0');  // as the radio stores it
            if (kept != id) Note(Named(ColIdCode), "\"" + id + "\" taken as \"" + kept + "\"", false);
            c.texts[ColIdCode] = kept;
        }
        return true;
    }
};

// An interchange row in native column titles.
std::optional<Source> FromInterchange(const Source& in, Planner& p) {
    // The row number and channel number carry over; only the cells are rebuilt under native
    // titles.
    Source s{in.row, in.number, in.numberText, {}};
    auto set = [&s](int column, const std::string& text) { s.cells[Lower(ColumnTitle(column))] = text; };
    const std::string rx = Trim(in.Cell("Frequency"));
    set(ColRxFreq, rx);
    // With no frequency, only the empty receive cell is set, so Columns plans an empty channel.
    if (rx.empty()) return s;
    if (in.Has("Name")) set(ColName, in.Cell("Name"));

    const std::string duplex = Lower(Trim(in.Cell("Duplex")));
    double rxMhz = 0, offset = 0;
    // A cell that does not parse leaves 0. The receive frequency is checked later by Columns, and
    // a bad offset gives "+" or "-" a transmit frequency equal to the receive frequency.
    TryParseFloat(DecimalPoint(rx), rxMhz);
    TryParseFloat(DecimalPoint(Trim(in.Cell("Offset"))), offset);
    if (duplex.empty()) set(ColTxFreq, rx);
    else if (duplex == "+") set(ColTxFreq, FormatFrequency(rxMhz + offset));
    else if (duplex == "-") set(ColTxFreq, FormatFrequency(rxMhz - offset));
    else if (duplex == "split") set(ColTxFreq, Trim(in.Cell("Offset")));
    else if (duplex == "off") set(ColTxFreq, "");
    else {
        p.Note("Duplex", "\"" + in.Cell("Duplex") + "\" is no duplex the radio knows", true);
        return std::nullopt;
    }

    auto dcs = [](std::string code, char polarity) {
        code = Trim(code);
        while (code.size() < 3) code = "0" + code;
        // The code is padded on the left: "23" with polarity R gives "D023I".
        return "D" + code + (polarity == 'R' ? "I" : "N");
    };
    // Appending "NN" guarantees two letters to read. An empty cell reads NN, and "R" reads R out
    // and N in.
    const std::string polarity = Trim(in.Cell("DtcsPolarity")) + "NN";
    const std::string tone = Lower(Trim(in.Cell("Tone")));
    std::string tx, rxTone;
    // The tone mode is compared in lower case, while the CrossMode kinds below must be written
    // exactly as Tone or DTCS.
    if (tone == "tone") {
        tx = in.Cell("rToneFreq");
    } else if (tone == "tsql") {
        tx = rxTone = in.Cell("cToneFreq");
    } else if (tone == "dtcs") {
        tx = dcs(in.Cell("DtcsCode"), polarity[0]);
        rxTone = dcs(in.Cell("DtcsCode"), polarity[1]);
    } else if (tone == "cross") {
        const std::string mode = Trim(in.Cell("CrossMode"));
        const auto arrow = mode.find("->");
        // A cross mode is split at "->", and either side may be empty (no tone that way).
        if (arrow == std::string::npos) {
            p.Note("CrossMode", "\"" + mode + "\" is no cross mode", true);
            return std::nullopt;
        }
        const std::string from = mode.substr(0, arrow), to = mode.substr(arrow + 2);
        auto known = [](const std::string& kind) { return kind.empty() || kind == "Tone" || kind == "DTCS"; };
        if (!known(from) || !known(to)) {
            p.Note("CrossMode", "the radio cannot work in cross mode " + mode, true);
            return std::nullopt;
        }
        if (from == "Tone") tx = in.Cell("rToneFreq");
        else if (from == "DTCS") tx = dcs(in.Cell("DtcsCode"), polarity[0]);
        if (to == "Tone") rxTone = in.Cell("cToneFreq");
        else if (to == "DTCS") rxTone = dcs(in.Cell("RxDtcsCode"), polarity[1]);
    } else if (!tone.empty()) {
        // An empty tone mode falls through and sets both tone cells empty, so the import clears
        // both tones.
        p.Note("Tone", "\"" + in.Cell("Tone") + "\" is no tone mode the radio knows", true);
        return std::nullopt;
    }
    set(ColTxTone, Trim(tx));
    set(ColRxTone, Trim(rxTone));

    const std::string mode = Trim(in.Cell("Mode"));
    // Without a mode, the bandwidth keeps a new channel's value. Only "FM" and "NFM" are accepted,
    // exactly as written; "AM" refuses the row.
    if (mode.empty()) {
    } else if (mode == "FM") set(ColWide, "Wide");
    else if (mode == "NFM") set(ColWide, "Narrow");
    else {
        p.Note("Mode", "the radio cannot work in mode " + mode, true);
        return std::nullopt;
    }
    // Only "S" means Del; any other text, even an empty cell, means Add.
    if (in.Has("Skip")) set(ColScan, Trim(in.Cell("Skip")) == "S" ? "Del" : "Add");

    if (!in.Has("Power")) return s;
    const std::string power = Trim(in.Cell("Power"));
    double watts = 0;
    std::string number = DecimalPoint(power);
    if (!number.empty() && (number.back() == 'W' || number.back() == 'w')) number.pop_back();
    // Texts starting with "low" or "high" in any case are read as power names. "5.0W" is read as 5
    // watts and taken as High; "1W" is taken as Low.
    if (Lower(power).rfind("low", 0) == 0) set(ColPower, "Low");
    else if (Lower(power).rfind("high", 0) == 0 || power.empty()) set(ColPower, "High");
    else if (TryParseFloat(number, watts)) set(ColPower, watts < 3 ? "Low" : "High");
    else {
        // An unreadable power repairs the row rather than refusing it.
        p.Note("Power", "\"" + power + "\" taken as High", false);
        set(ColPower, "High");
    }
    return s;
}

int CountNative(const TextRow& header) {
    int known = 0;
    for (const std::string& cell : header)
        for (int column : NativeColumns())
            known += Lower(Trim(cell)) == Lower(ColumnTitle(column));
    return known;
}

int CountInterchange(const TextRow& header) {
    int known = 0;
    for (const std::string& cell : header)
        for (const std::string& name : InterchangeHeader()) known += Lower(Trim(cell)) == Lower(name);
    return known;
}

// A first row of titles: something written and no number anywhere (every
// channel row has its number or frequency).
bool IsTitleRow(const TextRow& row) {
    bool written = false;
    for (const std::string& cell : row) {
        const std::string t = Trim(cell);
        double number = 0;
        // A single cell that parses as a number makes the row data, since every channel row has
        // its number or frequency.
        if (TryParseFloat(DecimalPoint(t), number)) return false;
        written = written || !t.empty();
    }
    return written;
}

std::string Titles(const TextRow& header) {
    std::string titles;
    for (const std::string& cell : header)
        if (!Trim(cell).empty()) titles += (titles.empty() ? "" : ", ") + Trim(cell);
    return titles;
}

// Names, on row 1, every column of the list nothing is taken from: titles no
// layout knows, a title given twice (the first counts), cells without a title,
// and interchange columns the radio keeps nothing of when they hold anything.
void NoteIgnoredColumns(ImportPlan& plan, const TextRow& header, const std::vector<TextRow>& rows, std::size_t first) {
    std::set<std::string> known;
    if (plan.layout == ListLayout::Native)
        for (int column : NativeColumns()) known.insert(Lower(ColumnTitle(column)));
    else
        for (const std::string& name : InterchangeHeader()) known.insert(Lower(name));
    std::size_t width = header.size();
    // The width covers data rows longer than the header, so cells without a title are found too.
    for (std::size_t i = first; i < rows.size(); ++i) width = std::max(width, rows[i].size());
    std::set<std::string> seen;
    for (std::size_t c = 0; c < width; ++c) {
        // Whether a row holds anything but `nothing` in this column.
        auto holds = [&](const std::string& nothing) {
            for (std::size_t i = first; i < rows.size(); ++i) {
                const std::string cell = c < rows[i].size() ? Trim(rows[i][c]) : "";
                if (!cell.empty() && cell != nothing) return true;
            }
            return false;
        };
        auto ignore = [&](const std::string& column, const std::string& why) {
            // These notes sit on row 1 and are marked as ignored, not refused, so they neither
            // refuse nor repair a row.
            plan.notes.push_back({1, column, why + "; the column is ignored", false, true});
        };
        const std::string title = c < header.size() ? Trim(header[c]) : "";
        const std::string key = Lower(title);
        const auto unkept = UnkeptInterchangeColumns().find(key);
        if (title.empty()) {
            if (holds("")) ignore("column " + std::to_string(c + 1), "it has no title");
        } else if (!known.count(key)) {
            ignore(title, "no column of this name is known");
        } else if (!seen.insert(key).second) {
            ignore(title, "the list has this column before");
        } else if (plan.layout == ListLayout::Interchange && unkept != UnkeptInterchangeColumns().end() &&
                   holds(unkept->second)) {
            ignore(title, "the radio keeps nothing of it");
        }
    }
}

// A channel number as the list writes it; a whole number beyond 64 bits is
// taken as the largest (or smallest), which no channel is either.
std::optional<std::int64_t> ChannelNumber(const std::string& text) {
    std::int64_t number = 0;
    // A number that fits is taken as it is. A text such as "3.0" or "12a" gives no number, which
    // ByNumber placement refuses.
    if (TryParseInt64(text, number)) return number;
    const bool sign = !text.empty() && (text[0] == '-' || text[0] == '+');
    const std::string digits = text.substr(sign ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // All digits that did not fit can only have overflowed. The extreme value then fails the range
    // check, and the note quotes the text as written.
    return text[0] == '-' ? INT64_MIN : INT64_MAX;
}

// A row without a header in the interchange layout: a name where the native
// layout has its receive frequency, and a frequency third.
bool LooksLikeInterchange(const RadioDocument& doc, const TextRow& row) {
    double mhz = 0;
    // In the native layout, cell 1 is the receive frequency and parses as a number. An interchange
    // name there does not, while cell 2 holds an in-band frequency.
    return row.size() >= 17 && TryParseFloat(Trim(row[2]), mhz) && !CheckBandFrequency(doc, "", mhz) &&
           !TryParseFloat(Trim(row[1]), mhz);
}

}  // namespace

int ImportPlan::Refused() const {
    // Distinct rows with a refusal note, including row 1 when the header itself is refused.
    std::set<int> rows;
    for (const ImportNote& n : notes)
        if (n.refused) rows.insert(n.row);
    return static_cast<int>(rows.size());
}

int ImportPlan::Repaired() const {
    // A row with a repair note counts only when it has no refusal note; ignored-column notes count
    // for nothing.
    std::set<int> rows;
    for (const ImportNote& n : notes)
        if (!n.refused && !n.ignored) rows.insert(n.row);
    for (const ImportNote& n : notes)
        if (n.refused) rows.erase(n.row);
    return static_cast<int>(rows.size());
}

int ImportPlan::Ignored() const {
    // This counts notes, not rows, since every ignored column is noted on row 1.
    return static_cast<int>(std::count_if(notes.begin(), notes.end(), [](const ImportNote& n) { return n.ignored; }));
}

// first to last inclusive. The native layout gives every channel a row; the interchange layout
// leaves out channels that do not decode and writes the channel number as Location.
std::vector<TextRow> ExportChannels(RadioDocument& doc, ListLayout layout, int first, int last) {
    std::vector<TextRow> rows;
    if (layout == ListLayout::Native) {
        TextRow header;
        for (int column : NativeColumns()) header.push_back(ColumnTitle(column));
        rows.push_back(header);
        for (int n = first; n <= last; ++n) rows.push_back(NativeRow(doc, n));
        return rows;
    }
    rows.push_back(InterchangeHeader());
    for (int n = first; n <= last; ++n)
        if (auto row = InterchangeRow(doc, n, n)) rows.push_back(std::move(*row));
    return rows;
}

ImportPlan PlanImport(const RadioDocument& doc, const std::vector<TextRow>& rows, Placement placement, int start) {
    ImportPlan plan;
    if (rows.empty()) return plan;
    const int native = CountNative(rows.front()), interchange = CountInterchange(rows.front());
    // Two matching titles in either layout make a header, as does a row with text and no number.
    // Headers are often written as Name,Power or similar.
    const bool hasHeader = std::max(native, interchange) >= 2 || IsTitleRow(rows.front());
    TextRow header;
    if (hasHeader) {
        header = rows.front();
        // A header that matches nothing refuses the whole list, and no channel is planned.
        if (native + interchange == 0) {
            plan.notes.push_back({1, "", "the header names no column the program knows (" + Titles(header) + ")", true});
            return plan;
        }
        // Ties go to the native layout.
        plan.layout = interchange > native ? ListLayout::Interchange : ListLayout::Native;
    } else if (LooksLikeInterchange(doc, rows.front())) {
        plan.layout = ListLayout::Interchange;
        header = InterchangeHeader();
    } else {
        for (int column : NativeColumns()) header.push_back(ColumnTitle(column));
    }
    const bool interchangeLayout = plan.layout == ListLayout::Interchange;
    const std::string numberName = interchangeLayout ? "Location" : ColumnTitle(ColNumber);
    const std::string rxName = interchangeLayout ? "Frequency" : ColumnTitle(ColRxFreq);
    // The first data row index is 1 with a header, 0 without.
    NoteIgnoredColumns(plan, header, rows, hasHeader ? 1 : 0);
    // Without its frequency column every row would read as an empty channel.
    if (std::none_of(header.begin(), header.end(), [&](const std::string& h) { return Lower(Trim(h)) == Lower(rxName); })) {
        plan.notes.push_back({1, rxName, "the list has no " + rxName + " column", true});
        return plan;
    }

    std::vector<Source> sources;
    for (std::size_t i = hasHeader ? 1 : 0; i < rows.size(); ++i) {
        // i + 1 is the spreadsheet row: with a header, the first data row is row 2.
        Source s{static_cast<int>(i) + 1, std::nullopt, {}, {}};
        for (std::size_t c = 0; c < header.size() && c < rows[i].size(); ++c)
            s.cells.emplace(Lower(Trim(header[c])), rows[i][c]);  // a column given twice: the first counts
        s.numberText = Trim(s.Cell(numberName));
        s.number = ChannelNumber(s.numberText);
        sources.push_back(std::move(s));
    }

    // Files numbered from 0 (as many radios' exports are) start at channel 1.
    int shift = 0;
    if (placement == Placement::ByNumber) {
        std::optional<std::int64_t> lowest;
        for (const Source& s : sources)
            if (s.number) lowest = std::min(lowest.value_or(*s.number), *s.number);
        // When the lowest number is 0, every number moves up by one, so 0 becomes channel 1.
        // Without any number, `lowest` stays empty and nothing moves.
        if (lowest == 0) shift = 1;
    }
    std::vector<int> free;
    for (int n = 1; n <= doc.ChannelCount; ++n)
        if (!IsFlagClear(doc.Image, Layout::PresentBitmap, n)) free.push_back(n);
    std::size_t nextFree = 0;
    std::map<int, int> taken;  // channel -> row

    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Source& in = sources[i];
        Planner p{doc, plan, in.row};
        std::optional<Source> s = in;
        if (plan.layout == ListLayout::Interchange) s = FromInterchange(in, p);
        ImportPlan::Channel c{0, in.row, false, {}};
        // A refused row already has its note and gets no channel.
        if (!s || !p.Columns(*s, c)) continue;

        int channel = 0;
        switch (placement) {
            case Placement::ByNumber: {
                if (!in.number) {
                    p.Note(numberName, "no channel number", true);
                    continue;
                }
                const std::int64_t count = doc.ChannelCount;
                // With 200 channels and shift 1, numbers 0 to 199 are accepted. An empty row
                // placed by number still clears its channel.
                if (*in.number < 1 - shift || *in.number > count - shift) {
                    const std::string range = shift ? "0 to " + std::to_string(count - 1) + " in a list numbered from 0"
                                                    : "1 to " + std::to_string(count);
                    p.Note(numberName, "no channel " + in.numberText + " on the radio (" + range + ")", true);
                    continue;
                }
                channel = static_cast<int>(*in.number + shift);
                break;
            }
            // The row's index among all data rows is used, so refused and empty rows still take up
            // a channel number.
            case Placement::FromChannel: channel = start + static_cast<int>(i); break;
            case Placement::FirstFree:
                if (c.empty) continue;  // an empty row has nothing to put anywhere
                // Once the free channels run out, count + 1 makes the range check below refuse the
                // row.
                channel = nextFree < free.size() ? free[nextFree++] : doc.ChannelCount + 1;
                break;
        }
        // This check catches FromChannel and FirstFree numbers past the radio; ByNumber has
        // already been checked.
        if (channel < 1 || channel > doc.ChannelCount) {
            p.Note(numberName, "no channel " + std::to_string(channel) + " on the radio (1 to " +
                                   std::to_string(doc.ChannelCount) + ")", true);
            continue;
        }
        // The first row to claim a channel keeps it, and every later row claiming it is refused.
        if (const auto it = taken.find(channel); it != taken.end()) {
            p.Note(numberName, "channel " + std::to_string(channel) + " is given by row " + std::to_string(it->second) +
                                   " already", true);
            continue;
        }
        taken[channel] = in.row;
        c.number = channel;
        plan.channels.push_back(std::move(c));
    }
    return plan;
}

std::string NoteText(const ImportNote& note) {
    std::string text = "Row " + std::to_string(note.row);
    if (!note.column.empty()) text += ", " + note.column;
    // The result reads like "Row 5, Power: "x" taken as High", with " (row refused)" appended for
    // a refusal.
    return text + ": " + note.text + (note.refused ? " (row refused)" : "");
}

void ApplyImport(RadioDocument& doc, const ImportPlan& plan) {
    bool replaced = false;
    for (const ImportPlan::Channel& c : plan.channels) {
        // The row replaces the channel: what it does not give takes a new channel's defaults.
        CommitReceive(doc, c.number, "", replaced);
        // An empty row leaves its channel cleared.
        if (c.empty) continue;
        for (const auto& [column, text] : c.texts) CommitChannelColumn(doc, c.number, column, text, NoneText());
    }
}

std::vector<int> ChannelsReplaced(const RadioDocument& doc, const ImportPlan& plan) {
    std::vector<int> replaced;
    for (const ImportPlan::Channel& c : plan.channels)
        if (IsFlagClear(doc.Image, Layout::PresentBitmap, c.number)) replaced.push_back(c.number);
    std::sort(replaced.begin(), replaced.end());
    // Sorted and deduplicated, as ChannelRanges expects.
    replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
    return replaced;
}

std::string ChannelRanges(const std::vector<int>& channels) {
    std::string text;
    for (std::size_t i = 0; i < channels.size();) {
        std::size_t j = i;
        while (j + 1 < channels.size() && channels[j + 1] == channels[j] + 1) ++j;
        text += (text.empty() ? "" : ", ") + std::to_string(channels[i]) +
                (i == j ? "" : "-" + std::to_string(channels[j]));
        i = j + 1;
    }
    return text;
}
