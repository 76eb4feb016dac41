// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds a block reply among the bytes received. A radio's block reply is
// 20 bytes (or so) whose first four may echo the request: the reply's
// command byte, the address and the length. When they do, the reply is
// found by that header wherever it starts, and a reply that carries another
// block's header is refused. Some radios echo nothing, or always the same
// header; their replies can only be taken by length.
//
// Which kind of radio this is, is learnt from its replies and never from a
// single one: the guard holds once two replies echoed two different
// requests, and from then on it is never dropped. The radio is taken for one
// that does not echo after two replies in a row that did not echo, or after
// a reply whose header is the one the previous reply carried (a header that
// never changes). Until then a reply that does not echo is taken only when
// it came alone, exactly as long as a reply.

#include <array>
#include <cstdint>
#include <optional>

class FramingGuard {
public:
    using Header = std::array<std::uint8_t, 4>;

    // `first`: a first byte every reply must carry, echo or not (none for 0).
    FramingGuard(int replyLength, std::optional<std::uint8_t> first) : length_(replyLength), first_(first) {}

    enum class Found { Waiting, Reply, OtherBlock };
    struct Match {
        Found found;
        int at;  // where the reply starts (Reply)
    };
    // `expected` is the header an echoing radio puts before the reply to
    // the request just sent.
    Match Find(const std::uint8_t* bytes, int count, const Header& expected);

    // A new attempt may be another radio.
    void Reset() { *this = FramingGuard(length_, first_); }
    bool Holds() const { return holds_; }
    bool ByLength() const { return byLength_; }

private:
    Match Take(const std::uint8_t* bytes, int at, bool echoed);
    static bool SameKind(const Header& got, const Header& expected) {
        return got[0] == expected[0] && got[3] == expected[3];
    }

    int length_;
    std::optional<std::uint8_t> first_;
    bool holds_ = false;     // the radio echoes: a reply without the header is refused
    bool byLength_ = false;  // the radio does not echo: replies are taken by length
    int plainInARow_ = 0;
    std::optional<Header> lastEcho_;
    std::optional<Header> lastHeader_;
};
