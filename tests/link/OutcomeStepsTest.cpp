// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "link/OutcomeSteps.h"

// What each window does after each way an attempt can end: one table, the
// rule the read, write and power windows share.
TEST(OutcomeSteps, EachWindowAfterEachOutcome) {
    using K = TransferKind;
    using O = LinkOutcome;
    using S = WindowStep;
    struct Case {
        K kind;
        O outcome;
        S step;
    };
    const Case cases[] = {
        {K::Read, O::Completed, S::Close},       {K::Write, O::Completed, S::OfferAgain},
        {K::Verify, O::Completed, S::OfferAgain}, {K::Power, O::Completed, S::OfferAgain},
        {K::Verify, O::Mismatch, S::OfferAgain},  {K::Read, O::Failed, S::Close},
        {K::Write, O::Failed, S::Close},          {K::Power, O::Failed, S::OfferAgain},
        {K::Read, O::LineLost, S::Close},         {K::Write, O::LineLost, S::Wait},
        {K::Read, O::WrongModel, S::Wait},        {K::Verify, O::WrongModel, S::Wait},
        {K::Write, O::WrongModel, S::Close},      {K::Write, O::Declined, S::Close},
        {K::Read, O::Stopped, S::Close},          {K::Write, O::Stopped, S::Close},
        {K::Read, O::PortFailed, S::Close},       {K::Write, O::PortFailed, S::Close},
        {K::Power, O::Closed, S::Close},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepAfter(c.kind, c.outcome), c.step) << int(c.kind) << " " << int(c.outcome);
    // A write that broke off after its first block offers itself again, the line lost or not.
    const Case partWritten[] = {
        {K::Write, O::Failed, S::OfferAgain}, {K::Write, O::LineLost, S::OfferAgain},
        {K::Write, O::Stopped, S::Close},     {K::Read, O::Failed, S::Close},
    };
    for (const Case& c : partWritten)
        EXPECT_EQ(StepAfter(c.kind, c.outcome, true), c.step) << int(c.kind) << " " << int(c.outcome);
    EXPECT_EQ(CloseDelayMs(O::Failed), 300);
    EXPECT_EQ(CloseDelayMs(O::Closed), 500) << "the power test's Close lets its list go first";
}
