// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardOutput.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

// SIG_DFL makes a write to a closed pipe end the process, replacing an ignore inherited from the
// parent.
void EndQuietlyOnAClosedPipe() { std::signal(SIGPIPE, SIG_DFL); }

// Takes over std::cout's buffer and keeps the previous one, which the destructor puts back; the
// put area is the 64 KiB array.
StandardOutput::StandardOutput() : previous_(std::cout.rdbuf(this)) { setp(buffer_, buffer_ + sizeof buffer_); }

StandardOutput::~StandardOutput() {
    Drain();
    std::cout.rdbuf(previous_);
}

// write() may take only part of the bytes, so the loop continues from where it stopped, and EINTR
// is retried. A zero or error return records the first failure (EIO for zero) and stops.
bool StandardOutput::Drain() {
    for (const char* p = pbase(); p < pptr();) {
        const ssize_t n = ::write(STDOUT_FILENO, p, static_cast<std::size_t>(pptr() - p));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error_ == 0) error_ = n < 0 ? errno : EIO;
            break;
        }
        p += n;
    }
    // What could not be written is dropped: the failure is kept in error_.
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0;
}

// Called when the buffer is full. It empties the buffer, then stores `c` as its first character; a
// failed drain gives eof so the stream sets badbit.
StandardOutput::int_type StandardOutput::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int StandardOutput::sync() { return Drain() ? 0 : -1; }

// The flush reaches Drain through sync; the second Drain empties what remains. Any failure, or a
// bad stream, is said once on stderr with the first recorded errno.
bool StandardOutput::Written() {
    std::cout.flush();
    Drain();
    if (error_ == 0 && std::cout.good()) return true;
    std::fprintf(stderr, "rk40cli: standard output: %s\n", std::strerror(error_ != 0 ? error_ : EIO));
    return false;
}
