// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JSON documents the commands print for scripts. Whatever a document
// holds (a radio's identification bytes, a serial number from a file, a path),
// it is printed: bytes that are no UTF-8 text are shown as \xHH.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

// `bytes` with every byte that does not belong to well-formed UTF-8 written as \xHH.
std::string TextOrEscapes(std::string_view bytes);
// The document, indented, on standard output.
void PrintJson(const Json& document);
