// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Carries out a link session's actions on a real port with real timers,
// without blocking: pauses and transmit-buffer polls are timers. While an
// action is in progress (a pause, a poll, a message being read) the session
// gets no input; bytes, time-outs and line errors wait and follow in order.
//
// Bytes are taken from the port as they arrive and marked with the time.
// A frame has reached the radio no sooner than its bytes take on the line
// at the port's speed (11 bits a byte), whatever the driver says about its
// buffer: the session hears that the frame has left before the first input
// that came after that moment, and not before.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>

#include "LinkAction.h"
#include "TComPort.h"
#include "LinkSession.h"
#include "TransferLog.h"

// What the window or the command line makes of a session's reports. An
// attempt's end comes as its message (once, when there is one) and then its
// outcome.
struct RunnerHooks {
    std::function<void(LinkMessage)> message;    // shows it; returns when dismissed
    std::function<bool(LinkMessage)> question;   // Yes/No or Retry/Cancel: true for Yes and Retry
    std::function<void(int)> progress;
    std::function<void(int)> progressMax;
    std::function<void()> started;
    std::function<void(LinkOutcome)> finished;
    std::function<void()> online;                // the power test read the calibration table
    std::function<void()> closePort;
};

class SessionRunner : public QObject {
    Q_OBJECT

public:
    SessionRunner(LinkSession& session, TComPort& port, RunnerHooks hooks, QObject* parent = nullptr);
    ~SessionRunner() override;

    // Actions that begin with Abandon first drop what is still to do.
    void Execute(LinkActions actions);
    // Takes the port's events (again): the runner made last has them.
    void Attach();
    // Drops everything still to do: the dialog went away, nothing more is
    // sent, shown or started.
    void Stop();
    bool Busy() const { return busy_; }
    // Frames, replies, time-outs and the session's notes go into `log` (none: nowhere).
    void SetLog(TransferLog* log) { log_ = log; }

private:
    enum class InputKind { Bytes, Timer, LineError };
    struct Input {
        InputKind kind;
        LinkTimer timer = LinkTimer::HandshakePause;
        std::vector<std::uint8_t> bytes = {};
        qint64 at = 0;  // ns on clock_, when it came
    };

    void Pump();
    void Deliver(Input input);
    void Arrived();
    Input Stamped(InputKind kind, LinkTimer timer = LinkTimer::HandshakePause) const;
    qint64 LineNs(std::size_t bytes) const;
    void PortFailed();
    QTimer& TimerFor(LinkTimer t);

    qint64 Ms() const { return clock_.nsecsElapsed() / 1'000'000; }

    LinkSession& session_;
    TComPort& port_;
    TransferLog* log_ = nullptr;
    RunnerHooks hooks_;
    std::deque<LinkAction> queue_;
    std::deque<Input> waiting_;
    std::map<LinkTimer, QTimer*> timers_;
    QTimer resume_;
    int drainPolls_ = 0;
    QElapsedTimer clock_;
    qint64 replyFrom_ = 0;     // when the frame sent last has reached the radio
    bool frameLeftOwed_ = false;  // the session has not heard that yet
    bool busy_ = false;
    bool pumping_ = false;
    bool stopped_ = false;
};
