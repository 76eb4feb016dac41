// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts from files written on the radio software's original platform, whose
// legacy code page for Chinese is GB18030 (a superset of GBK).

#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view text);
// The text decoded from GB18030, as UTF-8; an undecodable byte becomes U+FFFD.
std::string Gb18030ToUtf8(std::string_view text);
