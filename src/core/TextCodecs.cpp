// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodecs.h"

#include <ctime>

#include "NumberText.h"

// Maps a DTMF key to its 4-bit code: digits to 0..9, A..D to 10..13, '#' to 14 and '*' to 15; any
// other character gives 0, the same code as '0'.
std::uint8_t DtmfCode(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    switch (c) {
        case 'A': return 10;
        case 'B': return 11;
        case 'C': return 12;
        case 'D': return 13;
        case '#': return 14;
        case '*': return 15;
        default: return 0;
    }
}

// Inverse of DtmfCode, read from a 16-character table indexed by code; codes above 15 show as a
// blank.
char DtmfChar(std::uint8_t code) {
    static const char digits[] = "0123456789ABCD#*";
    return code <= 15 ? digits[code] : ' ';
}

// Name characters are stored as their value minus 32, so 'A' (65) becomes 33; anything outside
// 32..122 is stored as 32.
std::uint8_t NameCode(char32_t c) { return (c >= 32 && c <= 122) ? static_cast<std::uint8_t>(c - 32) : 32; }

std::string NameChar(std::uint8_t code) {
    if (code > 122) return " ";
    // Codes 0..95 are plain ASCII after adding 32.
    const unsigned ch = code + 32u;
    if (ch < 0x80) return std::string(1, static_cast<char>(ch));
    // Codes 96..122 land on 128..154, which the radio's character set shares
    // with the Windows western code page; show those characters.
    static const char32_t cp1252[] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
                                      0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018,
                                      0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161};
    // For example, code 96 gives 128 and so the table's first entry, which is returned as UTF-8.
    return Utf8Encode(cp1252[ch - 0x80]);
}

// Only ASCII letters and digits pass through; every other byte, including zero padding, shows as a
// blank.
char SerialChar(std::uint8_t byte) {
    const bool alnum = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
    return alnum ? static_cast<char>(byte) : ' ';
}

// Gives "1" when the two bytes are equal and "0" otherwise.
std::string FlagText(std::uint8_t a, std::uint8_t b) { return a == b ? "1" : "0"; }

std::int64_t HexTextValue(std::string_view text) {
    const std::string t = Trim(text);
    std::int64_t v = 0;
    // The text is trimmed and then prefixed with '$' for TryParseInt64; empty or signed texts are
    // refused first. Any failure throws ConversionError carrying the untrimmed text.
    if (t.empty() || t[0] == '-' || t[0] == '+' || !TryParseInt64("$" + t, v)) throw ConversionError(std::string(text));
    return v;
}

// Needs exactly two characters before parsing, so a one-digit or longer text throws
// ConversionError.
std::uint8_t HexByte(std::string_view twoHexChars) {
    if (twoHexChars.size() != 2) throw ConversionError(std::string(twoHexChars));
    return static_cast<std::uint8_t>(HexTextValue(twoHexChars));
}

// Copies the bytes as they are, zeros included; a negative count gives an empty string.
std::string BytesToText(const std::uint8_t* bytes, int n) {
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n < 0 ? 0 : n));
}

void FillFF(std::uint8_t* buffer, int n) {
    for (int i = 0; i <= n; ++i) buffer[i] = 0xFF;
}

// Reads the layout FormatWriteTime writes: the year at 0..3, then two-digit parts at 5, 8, 11, 14
// and 17, with the separators unchecked.
void StoreWriteTime(std::uint8_t* bytes, std::string_view text) {
    auto part = [text](std::size_t pos, std::size_t len) {
        if (pos + len > text.size()) throw ConversionError(std::string(text));
        return ParseInt(text.substr(pos, len));
    };
    // A text too short for a part throws when that part is reached, after the earlier bytes are
    // already stored.
    const int year = part(0, 4);
    // The year is stored low byte first, so 513 becomes 1 then 2.
    bytes[0] = static_cast<std::uint8_t>(year & 0xFF);
    bytes[1] = static_cast<std::uint8_t>((year >> 8) & 0xFF);
    bytes[2] = static_cast<std::uint8_t>(part(5, 2));
    bytes[3] = static_cast<std::uint8_t>(part(8, 2));
    bytes[4] = static_cast<std::uint8_t>(part(11, 2));
    bytes[5] = static_cast<std::uint8_t>(part(14, 2));
    bytes[6] = static_cast<std::uint8_t>(part(17, 2));
}

// Rebuilds the little-endian year and zero-pads the other five bytes into "year-MM-DD hh:mm:ss".
std::string FormatWriteTime(const std::uint8_t* bytes) {
    return std::to_string(bytes[0] + 256 * bytes[1]) + "-" + FormatPadded(bytes[2], 2) + "-" +
           FormatPadded(bytes[3], 2) + " " + FormatPadded(bytes[4], 2) + ":" + FormatPadded(bytes[5], 2) + ":" +
           FormatPadded(bytes[6], 2);
}

// The current local time in the same layout that StoreWriteTime parses.
std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

std::vector<char32_t> Utf8CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The length comes from the lead byte's high bits, and 0 marks an invalid lead. For
        // example, C3 A9 gives length 2 and cp = (3 << 6) | 0x29 = 0xE9.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= text.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // A bad lead byte, a sequence cut off by the end, or a wrong continuation byte gives one
        // U+FFFD, and decoding resumes at the next byte.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
        } else {
            out.push_back(cp);
            i += len;
        }
    }
    return out;
}

// Picks one to four bytes by the code point's range, with the lead byte carrying the length marker
// and each continuation byte carrying six bits.
std::string Utf8Encode(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Every value from 0x10000 upward takes the four-byte form.
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}
