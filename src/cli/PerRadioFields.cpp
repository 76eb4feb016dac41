// SPDX-License-Identifier: GPL-3.0-or-later
#include "PerRadioFields.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ChannelEdits.h"
#include "core/NumberText.h"
#include "files/Csv.h"
#include "link/PortNames.h"

namespace {

// The port cell is compared in lower case when it is read, so "Next" or "NEXT" is stored as this
// exact word and later compared with ==.
constexpr const char* Next = "next";

// Two names match when they are equal as written or when both resolve to the same device path, so
// two spellings of one port still pair up.
bool SamePort(const std::string& a, const std::string& b) {
    return a == b || PortDevicePath(a) == PortDevicePath(b);
}

}  // namespace

std::vector<RadioFields> ReadPerRadioList(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError("cannot read the per-radio list " + path);
    // The whole file is read as bytes into one string before CSV parsing.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const CsvTable table = ReadCsv(text);
    if (table.rows.empty()) throw UsageError("the per-radio list " + path + " is empty");
    const CsvRow& header = table.rows.front();
    int portColumn = -1;
    // If several header cells read "port" in any case, the last one is taken, because portColumn
    // is overwritten on each match.
    for (std::size_t c = 0; c < header.size(); ++c)
        if (Lower(Trim(header[c])) == "port") portColumn = static_cast<int>(c);
    if (portColumn < 0) throw UsageError("the per-radio list " + path + " has no \"port\" column");
    if (table.rows.size() == 1) throw UsageError("the per-radio list " + path + " has a header and no radio's row");
    std::vector<RadioFields> rows;
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const CsvRow& row = table.rows[r];
        RadioFields fields;
        // Cells past the header's width are ignored, and a short row simply sets fewer fields.
        // Empty cells other than the port are dropped, so the image keeps that field.
        for (std::size_t c = 0; c < header.size() && c < row.size(); ++c) {
            const std::string value = Trim(row[c]);
            if (static_cast<int>(c) == portColumn)
                fields.port = Lower(value) == Next ? Next : value;
            else if (!value.empty())
                fields.values.emplace_back(Trim(header[c]), value);
        }
        // Rows are numbered with the header as row 1, so the first radio's row is reported as row
        // 2.
        if (fields.port.empty())
            throw UsageError("row " + std::to_string(r + 1) + " of the per-radio list names no port (a port or \"next\")");
        rows.push_back(std::move(fields));
    }
    return rows;
}

// Rows that name a port are placed first, then "next" rows fill the unnamed ports in order. For
// example, ports A,B,C with rows [next, B, next] give A the first next row, B its own row and C
// the second next row.
std::vector<RadioFields> FieldsByPort(const std::vector<RadioFields>& rows, const std::vector<std::string>& ports) {
    std::vector<RadioFields> byPort(ports.size());
    std::vector<bool> named(ports.size(), false);
    for (const RadioFields& row : rows) {
        if (row.port == Next) continue;
        std::size_t i = 0;
        while (i < ports.size() && !SamePort(row.port, ports[i])) ++i;
        if (i == ports.size()) throw UsageError("the per-radio list names " + row.port + ", which is not written");
        // Duplicates are detected by port slot, so two spellings of the same device also count as
        // twice.
        if (named[i]) throw UsageError("the per-radio list names " + row.port + " twice");
        named[i] = true;
        byPort[i] = row;
    }
    std::size_t port = 0;
    const auto nexts = std::count_if(rows.begin(), rows.end(), [](const RadioFields& row) { return row.port == Next; });
    // Free slots are counted after the named rows are placed. The check below makes nexts <= free,
    // so the filling loop always finds an unnamed slot before ports runs out.
    const auto free = std::count(named.begin(), named.end(), false);
    // A row meant for a radio that is not written is a mistake in the list or in the ports.
    if (nexts > free)
        throw UsageError("the per-radio list has " + std::to_string(nexts) + " \"next\" rows for " +
                         std::to_string(free) + (free == 1 ? " port" : " ports") + " it does not name");
    for (const RadioFields& row : rows) {
        if (row.port != Next) continue;
        while (named[port]) ++port;
        named[port] = true;
        byPort[port] = row;
    }
    // Every slot takes the port as spelled in `ports`, replacing the list's spelling or "next". A
    // port no row names keeps empty values.
    for (std::size_t i = 0; i < ports.size(); ++i) byPort[i].port = ports[i];
    return byPort;
}

std::vector<std::string> SetArgumentsFor(const RadioFields& fields) {
    std::vector<std::string> args;
    for (const auto& [title, value] : fields.values) {
        // The title is split at its first space: "5 name" with value "x" gives the two arguments
        // "5" and "name=x".
        const auto space = title.find(' ');
        if (space == std::string::npos)
            throw UsageError("per-radio column \"" + title + "\" is not \"GROUP FIELD\" (as \"opt cxOpenMsg\")");
        args.push_back(title.substr(0, space));
        args.push_back(Trim(title.substr(space + 1)) + "=" + value);
    }
    return args;
}

std::string FieldsText(const RadioFields& fields) {
    std::string text;
    // Pairs are joined with "; " in column order, with no separator before the first.
    for (const auto& [title, value] : fields.values) text += (text.empty() ? "" : "; ") + title + "=" + value;
    return text;
}
