// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

namespace {
// Where the handler writes, and how many signals came; a handler may touch nothing else.
volatile sig_atomic_t writeEnd = -1;
// These count signals across every watch, since the handler is static.
volatile sig_atomic_t heard = 0;
constexpr int Forced = 3;
}  // namespace

SignalWatch::SignalWatch(std::initializer_list<int> watched, std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
    // If the pipe cannot be made, no notifier or handler is set, and the destructor does nothing.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        unsigned char signo = 0;
        while (read(pipe_[0], &signo, 1) == 1) signal_ = signo;
        if (signal_ != 0) onSignal_();
    });
    struct sigaction action {};
    action.sa_handler = Handler;
    action.sa_flags = SA_RESTART;
    heard = 0;
    sigemptyset(&action.sa_mask);
    for (int signo : watched) {
        struct sigaction old {};
        sigaction(signo, &action, &old);
        // Each previous action is kept so the destructor can put it back.
        previous_.emplace_back(signo, old);
    }
}

SignalWatch::~SignalWatch() {
    if (!notifier_) return;
    for (const auto& [signo, old] : previous_) sigaction(signo, &old, nullptr);
    writeEnd = -1;
    notifier_.reset();
    close(pipe_[0]);
    close(pipe_[1]);
}

void SignalWatch::Handler(int signo) {
    // The first two signals only write a byte. The third restores the default action and raises
    // the signal again.
    if (++heard >= Forced) {
        signal(signo, SIG_DFL);
        raise(signo);
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(signo);
    if (writeEnd >= 0) (void)!write(writeEnd, &byte, 1);
}
