// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a transfer session against the simulated radio without a port or a
// clock: sent frames go straight to the simulator, its replies straight back
// once the frame has left, and a started handshake timer fires at once.

#include <string>
#include <vector>

#include "RadioSimulator.h"
#include "link/LinkSession.h"
#include "link/OutcomeSteps.h"

// Bytes that come after the frame sent last has left: what a reply is.
inline LinkActions Reply(LinkSession& session, const std::vector<std::uint8_t>& bytes) {
    session.OnFrameLeft();
    return session.OnBytes(bytes.data(), bytes.size());
}

struct SessionHarness {
    SessionHarness(LinkSession& s, RadioSimulator& r) : session(s), radio(r) {}

    LinkSession& session;
    RadioSimulator& radio;
    std::vector<std::vector<std::uint8_t>> sent;
    std::vector<LinkMessage> messages;
    std::vector<LinkTimer> started;
    std::vector<LinkOutcome> outcomes;
    bool answer = true;
    // false: the radio answers before a frame could have reached it (a
    // pseudo-terminal that takes no line time).
    bool frameLeaves = true;

    // Carries out actions until the session waits for something that does not come.
    void Run(LinkActions actions) {
        std::vector<LinkActions> work{std::move(actions)};
        while (!work.empty()) {
            LinkActions batch = std::move(work.back());
            work.pop_back();
            for (const LinkAction& a : batch) {
                switch (a.kind) {
                    case LinkAction::Send: {
                        sent.push_back(a.bytes);
                        if (frameLeaves) session.OnFrameLeft();
                        const std::vector<std::uint8_t> reply = radio.Receive(a.bytes.data(), a.bytes.size());
                        if (!reply.empty()) work.insert(work.begin(), session.OnBytes(reply.data(), reply.size()));
                        break;
                    }
                    case LinkAction::StartTimer:
                        started.push_back(a.timer);
                        if (a.timer == LinkTimer::HandshakePause) work.insert(work.begin(), session.OnTimer(LinkTimer::HandshakePause));
                        break;
                    case LinkAction::Message: messages.push_back(a.message); break;
                    case LinkAction::Finished:
                        if (a.shown) messages.push_back(a.message);
                        outcomes.push_back(a.outcome);
                        break;
                    case LinkAction::Question:
                        messages.push_back(a.message);
                        work.insert(work.begin(), session.OnAnswer(answer));
                        break;
                    case LinkAction::Commit: session.Commit(); break;
                    default: break;
                }
            }
        }
    }

    // The window of `kind` closes itself after the last outcome.
    bool Closes(TransferKind kind) const {
        return !outcomes.empty() && StepAfter(kind, outcomes.back()) == WindowStep::Close;
    }

    std::vector<std::vector<std::uint8_t>> SentStartingWith(std::uint8_t first) const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& f : sent)
            if (!f.empty() && f[0] == first) out.push_back(f);
        return out;
    }
};
