// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextRules.h"

#include "TextCodecs.h"

// Decides for each code point whether a text rule admits it, and filters whole texts through that
// check. FilterText turns "," into "." for frequencies, drops what fails and upper-cases DTMF a to
// d. TextPasses and EnteredText compare its result with the input.
bool CharPasses(TextRule rule, char32_t c) {
    const bool digit = c >= U'0' && c <= U'9';
    switch (rule) {
        case TextRule::Frequency: return digit || c == U'.';
        case TextRule::Name: return c >= U' ' && c <= U'z';
        case TextRule::Digits: return digit;
        case TextRule::Tone: return digit || c == U'.' || std::u32string_view(U"DINdin").find(c) != std::u32string_view::npos;
        case TextRule::Dtmf:
            return digit || (c >= U'A' && c <= U'D') || (c >= U'a' && c <= U'd') || c == U'#' || c == U'*';
    }
    return false;
}

std::string FilterText(TextRule rule, std::string_view text) {
    std::string out;
    for (char32_t c : Utf8CodePoints(text)) {
        // The comma becomes a point before the check, so it passes the Frequency rule: "12,5"
        // filters to "12.5".
        if (rule == TextRule::Frequency && c == U',') c = U'.';
        if (!CharPasses(rule, c)) continue;
        if (rule == TextRule::Dtmf && c >= U'a' && c <= U'd') c -= U'a' - U'A';
        out += Utf8Encode(c);
    }
    return out;
}

// A text passes only when filtering leaves it byte for byte the same, so "12,5" fails the
// Frequency rule although it would be entered as "12.5".
bool TextPasses(TextRule rule, std::string_view text) { return FilterText(rule, text) == text; }

std::optional<std::string> EnteredText(TextRule rule, std::string_view text) {
    std::string entered = FilterText(rule, text);
    // Characters are only ever replaced one for one or dropped.
    if (Utf8CodePoints(entered).size() != Utf8CodePoints(text).size()) return std::nullopt;
    return entered;
}
