// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonOutput.h"

#include <cstdio>
#include <iostream>

namespace {

// The length of the well-formed UTF-8 sequence (RFC 3629) at `i`, 0 for none.
std::size_t SequenceAt(std::string_view s, std::size_t i) {
    // No bounds check is made on `i` itself, so the caller must pass i < s.size().
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char first = byte(i);
    if (first < 0x80) return 1;
    std::size_t length = 0;
    // The lead bytes narrow the second byte's range: E0 needs at least A0, ED allows at most 9F,
    // F0 needs at least 90 and F4 allows at most 8F. For example, ED A0 80 is rejected, while C0,
    // C1 and F5 upward never start a sequence.
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range: no overlong form, surrogate or beyond U+10FFFF
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0) low = 0xA0;
        if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length is checked before any continuation byte is read, so a sequence cut short at the
    // end gives 0 instead of reading past the string.
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

void MakeText(Json& j) {
    // Strings are replaced in place, and arrays and objects are walked recursively through their
    // values.
    if (j.is_string())
        j = TextOrEscapes(j.get_ref<const std::string&>());
    else if (j.is_structured())
        for (Json& item : j) MakeText(item);
}

}  // namespace

std::string TextOrEscapes(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        // An invalid byte is escaped alone and the scan resumes at the next byte, so valid text
        // after it survives: the bytes FF 41 give "\xFF" followed by "A".
        if (const std::size_t n = SequenceAt(bytes, i); n > 0) {
            text.append(bytes.substr(i, n));
            i += n;
        } else {
            // Five chars hold a backslash, an x, two hex digits and the terminating NUL.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(bytes[i]));
            text += escape;
            ++i;
        }
    }
    return text;
}

void PrintJson(const Json& document) {
    // Works on a copy, so the caller's document keeps its raw bytes; the output is indented by two
    // spaces.
    Json text = document;
    MakeText(text);
    std::cout << text.dump(2) << "\n";
}
