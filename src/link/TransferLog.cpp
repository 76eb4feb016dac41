// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransferLog.h"

#include <cstdio>

void TransferLog::Add(std::int64_t ms, const char* direction, std::string text) {
    // At the cap, one marker note is appended, making MaxEntries + 1 entries; every later Add
    // returns at the next check.
    if (entries_.size() == MaxEntries) {
        entries_.push_back({ms, "--", "(the log is full: nothing more is kept)"});
        return;
    }
    if (entries_.size() > MaxEntries) return;
    entries_.push_back({ms, direction, std::move(text)});
}

void TransferLog::Section(const std::string& heading, const TransferLog& part) {
    // The heading takes the time of part's first entry, or 0 when it is empty. Part's entries are
    // added again, so they count toward the cap.
    Add(part.entries_.empty() ? 0 : part.entries_.front().ms, "==", heading);
    for (const Entry& e : part.entries_) Add(e.ms, e.direction, e.text);
}

std::string TransferLog::Hex(const std::uint8_t* data, std::size_t n) {
    std::string text;
    text.reserve(n * 3);
    char byte[4];
    for (std::size_t i = 0; i < n; ++i) {
        // For example, {0x06, 0x45} gives "06 45". Four chars hold " XX" and the terminator.
        std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", data[i]);
        text += byte;
    }
    return text;
}

std::string TransferLog::Text() const {
    std::string text;
    char time[24];
    for (const Entry& e : entries_) {
        std::snprintf(time, sizeof time, "%8lld ms ", static_cast<long long>(e.ms));
        text += time;
        text += e.direction;
        text += ' ';
        text += e.text;
        text += '\n';
    }
    return text;
}
