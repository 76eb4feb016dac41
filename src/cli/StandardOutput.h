// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard output is an output like a file: what could not be written there
// (a full disk, a device that takes nothing) fails the command.

#include <streambuf>

// A closed pipe ends the program quietly, as it ends any Unix tool, even when
// the parent left SIGPIPE ignored.
void EndQuietlyOnAClosedPipe();

// std::cout's buffer while it lives: it writes to standard output and keeps
// the reason the first write failed.
class StandardOutput : public std::streambuf {
public:
    StandardOutput();
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // Flushes; false, with the reason said on standard error, when some of
    // what went to standard output was not written.
    bool Written();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Drain();

    char buffer_[1 << 16];
    std::streambuf* previous_;
    int error_ = 0;
};
