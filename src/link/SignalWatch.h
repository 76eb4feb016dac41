// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Signals heard in the event loop: the handler only passes the signal on
// through a pipe, and the loop hears of it and calls back, where anything may
// be done. A second signal is heard the same way (whatever is under way may
// still need the time to leave the radio in order); a third ends the program
// at once, as the first would have without the watch. The previous handlers
// come back when the watch goes.

#include <signal.h>

#include <QSocketNotifier>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class SignalWatch {
public:
    SignalWatch(std::initializer_list<int> watched, std::function<void()> onSignal);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // The signal heard last; 0 before any.
    int Signal() const { return signal_; }

private:
    static void Handler(int signo);

    std::function<void()> onSignal_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<std::pair<int, struct sigaction>> previous_;
    int signal_ = 0;
};
