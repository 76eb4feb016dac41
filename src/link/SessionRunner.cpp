// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionRunner.h"

SessionRunner::SessionRunner(LinkSession& session, TComPort& port, RunnerHooks hooks, QObject* parent)
    : QObject(parent), session_(session), port_(port), hooks_(std::move(hooks)) {
    for (LinkTimer t : {LinkTimer::HandshakePause, LinkTimer::HandshakeReply, LinkTimer::Reply, LinkTimer::Restart, LinkTimer::ListDone, LinkTimer::CleanUp, LinkTimer::NextStep}) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, t] { Deliver(Stamped(InputKind::Timer, t)); });
        timers_[t] = timer;
    }
    resume_.setSingleShot(true);
    // The protocol's pauses are short and come before every frame: a coarse timer's slack adds up.
    resume_.setTimerType(Qt::PreciseTimer);
    connect(&resume_, &QTimer::timeout, this, [this] { Pump(); });
    clock_.start();
    Attach();
}

void SessionRunner::Attach() {
    port_.OnDataAvailable = [this](std::size_t) { Arrived(); };
    port_.OnLineError = [this] { Deliver(Stamped(InputKind::LineError)); };
}

SessionRunner::Input SessionRunner::Stamped(InputKind kind, LinkTimer timer) const {
    return {kind, timer, {}, clock_.nsecsElapsed()};
}

// Taken at once, also while the session is busy: when bytes came decides
// whether they can be a reply.
void SessionRunner::Arrived() {
    Input input = Stamped(InputKind::Bytes);
    input.bytes = port_.ReadAvailable();
    if (input.bytes.empty()) return;
    if (log_) log_->Received(Ms(), input.bytes.data(), input.bytes.size());
    Deliver(std::move(input));
}

qint64 SessionRunner::LineNs(std::size_t bytes) const {
    const int baud = port_.BaudRate();
    return baud > 0 ? static_cast<qint64>(bytes) * 11 * 1'000'000'000LL / baud : 0;
}

SessionRunner::~SessionRunner() {
    port_.OnDataAvailable = nullptr;
    port_.OnLineError = nullptr;
}

QTimer& SessionRunner::TimerFor(LinkTimer t) { return *timers_.at(t); }

void SessionRunner::Stop() {
    stopped_ = true;
    queue_.clear();
    waiting_.clear();
    resume_.stop();
    for (auto& [t, timer] : timers_) timer->stop();
}

void SessionRunner::Execute(LinkActions actions) {
    if (stopped_) return;
    // What is still to do of earlier actions (a pause, a poll) is dropped.
    if (!actions.empty() && actions.front().kind == LinkAction::Abandon && busy_ && !pumping_) {
        queue_.clear();
        resume_.stop();
        drainPolls_ = 0;
        busy_ = false;
    }
    for (LinkAction& a : actions) queue_.push_back(std::move(a));
    if (!busy_) Pump();
}

void SessionRunner::Deliver(Input input) {
    if (stopped_) return;
    // A broken line may end what the session is pausing or polling for: it
    // hears of it at once, not after the pause.
    if (busy_ && !pumping_ && input.kind == InputKind::LineError) {
        Execute(session_.OnLineError());
        return;
    }
    if (busy_) {
        waiting_.push_back(std::move(input));
        return;
    }
    if (frameLeftOwed_ && input.at >= replyFrom_) {
        frameLeftOwed_ = false;
        session_.OnFrameLeft();
    }
    switch (input.kind) {
        case InputKind::Bytes: Execute(session_.OnBytes(input.bytes.data(), input.bytes.size())); break;
        case InputKind::Timer:
            if (log_) log_->Note(Ms(), "time-out: " + std::string(TimerName(input.timer)));
            Execute(session_.OnTimer(input.timer));
            break;
        case InputKind::LineError:
            if (log_) log_->Note(Ms(), "line error");
            Execute(session_.OnLineError());
            break;
    }
}

// A port operation failed: the rest of this step is abandoned, and the
// session says what to show instead.
void SessionRunner::PortFailed() {
    queue_.clear();
    for (LinkAction& a : session_.OnPortError()) queue_.push_back(std::move(a));
}

void SessionRunner::Pump() {
    if (pumping_ || stopped_) return;
    pumping_ = true;
    busy_ = true;
    while (!queue_.empty() && !stopped_) {
        LinkAction a = std::move(queue_.front());
        queue_.pop_front();
        switch (a.kind) {
            case LinkAction::Pause:
                resume_.start(a.ms);
                pumping_ = false;
                return;
            case LinkAction::Send: {
                // Timed before the bytes go: the reply cannot come sooner than this plus the line time.
                const qint64 sent = clock_.nsecsElapsed();
                if (!port_.Send(a.bytes)) {
                    PortFailed();
                    continue;
                }
                if (log_) log_->Sent(sent / 1'000'000, a.bytes);
                replyFrom_ = sent + LineNs(a.bytes.size());
                frameLeftOwed_ = true;
                drainPolls_ = 0;
                break;
            }
            case LinkAction::Drain:
                // Poll until the transmit buffer is empty or the polls run out.
                if (port_.BytesToWrite() > 0 && drainPolls_ < a.count) {
                    ++drainPolls_;
                    queue_.push_front(a);
                    resume_.start(a.ms);
                    pumping_ = false;
                    return;
                }
                break;
            case LinkAction::Flush:
                port_.Flush();
                std::erase_if(waiting_, [](const Input& i) { return i.kind == InputKind::Bytes; });
                break;
            case LinkAction::StartTimer: TimerFor(a.timer).start(a.ms); break;
            case LinkAction::StopTimer: {
                // A stopped timer's time-out that is still waiting is void too.
                TimerFor(a.timer).stop();
                const LinkTimer t = a.timer;
                std::erase_if(waiting_, [t](const Input& i) { return i.kind == InputKind::Timer && i.timer == t; });
                break;
            }
            case LinkAction::Message:
                if (hooks_.message) hooks_.message(a.message);
                break;
            case LinkAction::Question: {
                const bool yes = hooks_.question && hooks_.question(a.message);
                for (LinkAction& next : session_.OnAnswer(yes)) queue_.push_back(std::move(next));
                break;
            }
            case LinkAction::Progress:
                if (hooks_.progress) hooks_.progress(a.value);
                break;
            case LinkAction::ProgressMax:
                if (hooks_.progressMax) hooks_.progressMax(a.value);
                break;
            case LinkAction::Started:
                if (log_) log_->Note(Ms(), "attempt begins");
                if (hooks_.started) hooks_.started();
                break;
            case LinkAction::Finished:
                if (log_) log_->Note(Ms(), "attempt over: " + std::string(OutcomeName(a.outcome)));
                if (a.shown && hooks_.message) hooks_.message(a.message);
                if (hooks_.finished) hooks_.finished(a.outcome);
                break;
            case LinkAction::Online:
                if (hooks_.online) hooks_.online();
                break;
            case LinkAction::ClosePort:
                if (hooks_.closePort) hooks_.closePort();
                break;
            case LinkAction::Abandon: break;  // acted on when it arrives (Execute)
            case LinkAction::Commit: session_.Commit(); break;
            case LinkAction::Note:
                if (log_) log_->Note(Ms(), a.note);
                break;
        }
    }
    pumping_ = false;
    busy_ = false;
    // Input that came in meanwhile, in the order it came.
    while (!busy_ && !waiting_.empty()) {
        Input next = std::move(waiting_.front());
        waiting_.pop_front();
        Deliver(std::move(next));
    }
}
