// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words a text is made of, in the user's language: the text of a key in
// a language file section, `english` when it has none (an IniFile read of
// the current language file does). Texts made without a lookup are English.

#include <functional>
#include <string>

using WordLookup = std::function<std::string(const std::string& section, const std::string& key, const std::string& english)>;
