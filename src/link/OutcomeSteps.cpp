// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutcomeSteps.h"

WindowStep StepAfter(TransferKind kind, LinkOutcome outcome, bool partWritten) {
    // A radio left with part of a write is offered the write again, whatever broke it.
    if (kind == TransferKind::Write && partWritten && (outcome == LinkOutcome::Failed || outcome == LinkOutcome::LineLost))
        return WindowStep::OfferAgain;
    switch (outcome) {
        // A read has done its job; after a write or a verification the user may go again.
        case LinkOutcome::Completed:
        case LinkOutcome::Mismatch: return kind == TransferKind::Read ? WindowStep::Close : WindowStep::OfferAgain;
        // The power test stays online for the next list.
        case LinkOutcome::Failed: return kind == TransferKind::Power ? WindowStep::OfferAgain : WindowStep::Close;
        // A write that lost its line leaves the half-written radio to the user's attention.
        case LinkOutcome::LineLost: return kind == TransferKind::Write ? WindowStep::Wait : WindowStep::Close;
        // A read refused by the model stays to be read; a write has nothing more to offer.
        case LinkOutcome::WrongModel: return kind == TransferKind::Write ? WindowStep::Close : WindowStep::Wait;
        default: return WindowStep::Close;
    }
}

int CloseDelayMs(LinkOutcome outcome) {
    // Close gives its own list (handshake and End) the time to go.
    return outcome == LinkOutcome::Closed ? 500 : 300;
}
