// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window does once an attempt is over, after its one message: close
// itself a moment later, offer its start button again, or wait for the user
// (who closes it with Cancel). The read, write and power windows and the
// verification inside the write window differ only here.

#include "LinkAction.h"

enum class TransferKind { Read, Write, Verify, Power };
enum class WindowStep { Close, OfferAgain, Wait };

// `partWritten`: the radio holds part of what a write sent (TransferSession::LeftPartWritten).
WindowStep StepAfter(TransferKind kind, LinkOutcome outcome, bool partWritten = false);
// How long the message stays answered before the window closes.
int CloseDelayMs(LinkOutcome outcome);
