// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutcomePresenter.h"

// Turns the end of an attempt into the window's step: StepAfter picks close, offer again or wait
// from the kind, the outcome and partWritten, and a single-shot timer calls `close` after a delay.
OutcomePresenter::OutcomePresenter(TransferKind kind, std::function<void(bool)> offer, std::function<void()> close)
    : kind_(kind), offer_(std::move(offer)) {
    closing_.setSingleShot(true);
    QObject::connect(&closing_, &QTimer::timeout, std::move(close));
}

void OutcomePresenter::Present(LinkOutcome outcome, bool partWritten) {
    switch (StepAfter(kind_, outcome, partWritten)) {
        case WindowStep::Close:
            offer_(false);
            // The start control stays greyed for the whole delay; Stop cancels the pending close.
            closing_.start(CloseDelayMs(outcome));
            break;
        case WindowStep::OfferAgain: offer_(true); break;
        case WindowStep::Wait: break;
    }
}
