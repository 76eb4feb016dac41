// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What went over the line during a transfer, for a report when it fails:
// each frame sent and each piece received with its time, and the session's
// decisions (a block asked again, a time-out, how the attempt ended).
// Kept in memory; saved as text only when the user asks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TransferLog {
public:
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    void Sent(std::int64_t ms, const std::vector<std::uint8_t>& bytes) { Add(ms, "->", Hex(bytes.data(), bytes.size())); }
    void Received(std::int64_t ms, const std::uint8_t* data, std::size_t n) { Add(ms, "<-", Hex(data, n)); }
    void Note(std::int64_t ms, const std::string& text) { Add(ms, "--", text); }
    // `part`'s entries under a heading: one of several lines probed at once.
    void Section(const std::string& heading, const TransferLog& part);
    // One line an entry: time in ms, direction ("->" sent, "<-" received, "--" a note), bytes in hex.
    std::string Text() const;

    // A transfer is a few thousand entries; a runaway line cannot fill the memory.
    static constexpr std::size_t MaxEntries = 100000;

private:
    struct Entry {
        std::int64_t ms;
        const char* direction;
        std::string text;
    };
    void Add(std::int64_t ms, const char* direction, std::string text);
    static std::string Hex(const std::uint8_t* data, std::size_t n);
    std::vector<Entry> entries_;
};
