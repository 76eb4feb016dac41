// SPDX-License-Identifier: GPL-3.0-or-later
#include "Csv.h"

#include <algorithm>

namespace {
constexpr std::string_view Bom = "\xEF\xBB\xBF";

// A file passed through two editors that each add a byte-order mark starts
// with two; none of them is text.
std::string_view WithoutMarks(std::string_view text) {
    while (text.substr(0, Bom.size()) == Bom) text.remove_prefix(Bom.size());
    return text;
}

bool Blank(const CsvRow& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& f) {
        return f.find_first_not_of(" \t") == std::string::npos;
    });
}
}  // namespace

char GuessSeparator(std::string_view text) {
    text = WithoutMarks(text);
    constexpr std::string_view Candidates = "\t;,";
    int tabs = 0, semicolons = 0, commas = 0;
    bool quoted = false, fieldStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == '\n' || c == '\r') {
            // The first line with a separator decides (a header, as a rule).
            if (tabs + semicolons + commas > 0) break;
            fieldStart = true;
        } else if (Candidates.find(c) != std::string_view::npos) {
            tabs += c == '\t';
            semicolons += c == ';';
            commas += c == ',';
            fieldStart = true;
        } else if (c != ' ') {
            fieldStart = false;
        }
    }
    if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
    return semicolons > commas ? ';' : ',';
}

CsvTable ReadCsv(std::string_view text) {
    text = WithoutMarks(text);
    CsvTable table;
    table.separator = GuessSeparator(text);
    CsvRow row;
    std::string field;
    bool quoted = false, wasQuoted = false;
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        endField();
        if (!Blank(row)) table.rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && !wasQuoted && field.find_first_not_of(" \t") == std::string::npos) {
            field.clear();  // blanks before an opening quote do not count
            quoted = wasQuoted = true;
        } else if (c == table.separator) {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
        } else {
            field += c;
        }
    }
    if (!field.empty() || !row.empty() || wasQuoted) endRow();
    return table;
}

std::string WriteCsv(const std::vector<CsvRow>& rows, char separator) {
    std::string out;
    for (const CsvRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) out += separator;
            const std::string& f = row[i];
            // Any separator a reader might guess is quoted, so the text reads back the same;
            // so is a leading byte-order mark, which a reader skips at the start of a text.
            const bool quote = f.find_first_of("\"\r\n,;\t") != std::string::npos ||
                               (!f.empty() && (f.front() == ' ' || f.back() == ' ')) || f.starts_with(Bom);
            if (!quote) {
                out += f;
                continue;
            }
            out += '"';
            for (char c : f) out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}
