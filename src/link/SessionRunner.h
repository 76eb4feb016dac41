#pragma once
// Carries out a link session's actions on a real port with real timers,
// without blocking: pauses and transmit-buffer polls are timers. While an
// action is in progress (a pause, a poll, a message being read) the session
// gets no input; bytes, time-outs and line errors wait and follow in order.

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>

#include "LinkAction.h"
#include "TComPort.h"
#include "LinkSession.h"

struct RunnerHooks {
    std::function<void(LinkMessage)> message;    // shows it; returns when dismissed
    std::function<bool(LinkMessage)> question;   // Yes/No or Retry/Cancel: true for Yes and Retry
    std::function<void(int)> progress;
    std::function<void(int)> progressMax;
    std::function<void(bool)> showProgress;
    std::function<void(bool)> enableOk;
    std::function<void()> online;                // the power test read the calibration table
    std::function<void()> closePort;
    std::function<void()> close;                 // the close timer ran out
};

class SessionRunner : public QObject {
    Q_OBJECT

public:
    SessionRunner(LinkSession& session, TComPort& port, RunnerHooks hooks, QObject* parent = nullptr);
    ~SessionRunner() override;

    void Execute(LinkActions actions);
    // Takes the port's events (again): the runner made last has them.
    void Attach();
    // Drops everything still to do: the dialog went away, nothing more is
    // sent, shown or started.
    void Stop();
    bool Busy() const { return busy_; }

private:
    enum class InputKind { Bytes, Timer, LineError };
    struct Input {
        InputKind kind;
        LinkTimer timer;
    };

    void Pump();
    void Deliver(const Input& input);
    void PortFailed();
    QTimer& TimerFor(LinkTimer t);

    LinkSession& session_;
    TComPort& port_;
    RunnerHooks hooks_;
    std::deque<LinkAction> queue_;
    std::deque<Input> waiting_;
    std::map<LinkTimer, QTimer*> timers_;
    QTimer resume_;
    int drainPolls_ = 0;
    bool busy_ = false;
    bool pumping_ = false;
    bool stopped_ = false;
};
