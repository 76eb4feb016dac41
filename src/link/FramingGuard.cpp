// SPDX-License-Identifier: GPL-3.0-or-later
#include "FramingGuard.h"

#include <algorithm>

FramingGuard::Match FramingGuard::Find(const std::uint8_t* bytes, int count, const Header& expected) {
    // The header is searched for anywhere, and it must have a full reply length after it. With
    // length 20 and 24 bytes, a header at 4 gives a Reply at 4, but a header at 6 keeps waiting.
    if (!byLength_) {
        const std::uint8_t* at = std::search(bytes, bytes + count, expected.begin(), expected.end());
        if (at != bytes + count) {
            const int start = static_cast<int>(at - bytes);
            return count - start >= length_ ? Take(bytes, start, true) : Match{Found::Waiting, 0};
        }
    }
    if (count < length_) return {Found::Waiting, 0};
    const Header got = {bytes[0], bytes[1], bytes[2], bytes[3]};
    if (first_ && got[0] != *first_) return {Found::Waiting, 0};
    // More than one reply's worth at once: where it starts cannot be told.
    const bool alone = count == length_;
    if (byLength_) return alone ? Take(bytes, 0, false) : Match{Found::Waiting, 0};
    // Once the guard holds, bytes without the expected header are never a reply. A matching
    // command byte and length byte means another block's reply.
    if (holds_) return {SameKind(got, expected) ? Found::OtherBlock : Found::Waiting, 0};
    if (lastHeader_ && got == *lastHeader_ && alone) {
        byLength_ = true;  // the same header again: it never changes
        return Take(bytes, 0, false);
    }
    if (SameKind(got, expected)) return {Found::OtherBlock, 0};
    if (!alone) return {Found::Waiting, 0};
    // After two plain replies in a row, replies are taken by length from then on.
    if (++plainInARow_ >= 2) byLength_ = true;
    return Take(bytes, 0, false);
}

FramingGuard::Match FramingGuard::Take(const std::uint8_t* bytes, int at, bool echoed) {
    const Header header = {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    if (echoed) {
        // Two echoed replies carrying different headers prove the radio echoes. An echoed reply
        // also ends any run of plain ones.
        if (lastEcho_ && *lastEcho_ != header) holds_ = true;
        lastEcho_ = header;
        plainInARow_ = 0;
    }
    lastHeader_ = header;
    return {Found::Reply, at};
}
