// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What may be entered into the radio's text fields, the same wherever the
// text comes from (typed, pasted, dropped, imported, given on the command
// line): frequencies take digits and the decimal point ("," enters "."),
// names the characters from blank to "z", ID codes digits, tones digits, "."
// and the letters D, I, N, DTMF strings the sixteen DTMF characters.

#include <optional>
#include <string>
#include <string_view>

enum class TextRule { Frequency, Name, Digits, Tone, Dtmf };

// Whether one character may be entered (after "," became "." for frequencies).
bool CharPasses(TextRule rule, char32_t c);
// The text as typing it character by character would leave it: characters
// the rule drops are dropped, "," becomes "." in frequencies and DTMF
// letters are upper case.
std::string FilterText(TextRule rule, std::string_view text);
// Whether the text passes unchanged.
bool TextPasses(TextRule rule, std::string_view text);
// A text given whole (on the command line) as typing it would enter it, or
// nothing when the rule would drop one of its characters.
std::optional<std::string> EnteredText(TextRule rule, std::string_view text);
