// SPDX-License-Identifier: GPL-3.0-or-later
#include "LegacyText.h"

#include <iconv.h>

#include <cerrno>

// Walks the text one sequence at a time. The lead byte gives the sequence length and its payload
// bits, and each continuation byte adds six more. For example, C3 A9 gives len 2, cp 3, then
// (3<<6)|0x29 = 0xE9, which is at least 0x80 and so valid. C0 80 decodes to 0, below its minimum,
// and is refused. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        int len;
        char32_t cp, min;
        if (b < 0x80) { len = 1; cp = b; min = 0; }
        else if ((b >> 5) == 6) { len = 2; cp = b & 0x1F; min = 0x80; }
        else if ((b >> 4) == 14) { len = 3; cp = b & 0x0F; min = 0x800; }
        else if ((b >> 3) == 30) { len = 4; cp = b & 0x07; min = 0x10000; }
        else return false;
        // A sequence cut off by the text's end makes the whole text invalid.
        if (i + len > text.size()) return false;
        for (int k = 1; k < len; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c >> 6) != 2) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

std::string Gb18030ToUtf8(std::string_view text) {
    iconv_t cd = ::iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    char buf[4096];
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* o = buf;
        std::size_t outLeft = sizeof buf;
        // E2BIG only means the 4096-byte buffer filled; what fit is kept and the loop goes on. Any
        // other failure skips exactly one input byte, so the loop always ends.
        const std::size_t r = ::iconv(cd, &in, &inLeft, &o, &outLeft);
        out.append(buf, static_cast<std::size_t>(o - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An undecodable or cut-off sequence: one replacement character, then on.
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
        }
    }
    ::iconv_close(cd);
    return out;
}
