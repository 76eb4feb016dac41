// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' side of an attempt's end: the message has been shown (by the
// runner, once); this does the window's step: close a moment later, offer
// the start button again, or wait. A window that goes away first stops it.

#include <QTimer>
#include <functional>

#include "link/OutcomeSteps.h"

class OutcomePresenter {
public:
    // `offer(true)` enables the window's start control, `offer(false)` greys it.
    OutcomePresenter(TransferKind kind, std::function<void(bool)> offer, std::function<void()> close);

    void Started() { offer_(false); }
    void Present(LinkOutcome outcome, bool partWritten = false);
    void Stop() { closing_.stop(); }
    // The windows that run a second kind of session (the verification) say so.
    void SetKind(TransferKind kind) { kind_ = kind; }

private:
    TransferKind kind_;
    std::function<void(bool)> offer_;
    QTimer closing_;
};
