// SPDX-License-Identifier: GPL-3.0-or-later
// The read, write, verify and power test sessions fed whatever a radio, a
// line and a user may bring: bytes, time-outs of the timers running, line
// errors, answers, button presses, interrupts, failing sends. Inside, the promises of
// the sessions are checked:
// - the image is untouched until a read commits (a write only stamps its time);
// - an attempt shows at most one message and sends at most one End;
// - blocks are asked for and written in ascending order;
// - a write acknowledges every block exactly once before End: each block
//   goes once, and the next frame only after an acknowledgement that came
//   once its block had left (or at all, on a line found faster than its
//   speed); End only after the last block's, unless interrupted;
// - nothing is sent after a message that ends an attempt, until the next start.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <memory>
#include <set>

#include "FuzzSupport.h"
#include "link/PowerSession.h"
#include "link/ReadSession.h"
#include "link/WriteSession.h"

namespace {

constexpr std::uint8_t EndFrame = 0x45;

struct Checker {
    enum class Kind { Read, Write, Verify, Power } kind;
    LinkSession& session;
    std::array<std::uint8_t, Layout::ImageSize> image = FuzzDocument().Image;
    std::set<LinkTimer> running;
    bool committed = false;
    int messages = 0, ends = 0, lastAddress = -1;
    bool finished = false;  // the attempt (or the power test's list) is over
    // The write's acknowledgements: the frame sent last awaits one; has it
    // left, and has a 0x06 come since?
    bool awaitingAck = false, left = true, ackSince = false, interrupted = false;
    int lastBlock = -1;

    void FrameLeft() { left = true; }
    void Bytes(const std::vector<std::uint8_t>& bytes) {
        const bool counts = left || static_cast<const FrameLayer&>(session).LineFaster();
        if (counts && std::find(bytes.begin(), bytes.end(), 0x06) != bytes.end()) ackSince = true;
    }

    void Run(const LinkActions& actions, FuzzedDataProvider& in) {
        for (const LinkAction& a : actions) {
            switch (a.kind) {
                case LinkAction::Send: Sent(a.bytes); break;
                case LinkAction::StartTimer: running.insert(a.timer); break;
                case LinkAction::StopTimer: running.erase(a.timer); break;
                case LinkAction::Message:
                    Shown(a.message);
                    finished = kind == Kind::Power && a.message == LinkMessage::PortError;
                    break;
                case LinkAction::Finished:
                    if (a.shown) Shown(a.message);
                    // Close sends its own list after it.
                    finished = a.outcome != LinkOutcome::Closed;
                    break;
                case LinkAction::Question: Run(session.OnAnswer(in.ConsumeBool()), in); break;
                case LinkAction::Commit:
                    session.Commit();
                    committed = true;
                    break;
                default: break;
            }
        }
        CheckImage();
    }

    void Shown(LinkMessage message) {
        ++messages;
        if (messages > 1) std::fprintf(stderr, "kind %d: a second message %d\n", int(kind), int(message));
        FUZZ_ASSERT(messages <= 1);
    }

    void Sent(const std::vector<std::uint8_t>& frame) {
        FUZZ_ASSERT(!frame.empty());
        // Every attempt and every power test list starts with the wake-up or handshake.
        if (frame.size() == 8 && frame[0] == 'P') {
            if (frame[7] == 'a' || kind == Kind::Power) {
                messages = ends = 0;
                lastAddress = lastBlock = -1;
                finished = awaitingAck = interrupted = false;
            }
            left = false;
            return;
        }
        if (kind == Kind::Write) WriteAcknowledged(frame);
        left = ackSince = false;
        FUZZ_ASSERT(!finished);
        if (frame.size() == 1 && frame[0] == EndFrame) FUZZ_ASSERT(++ends <= 1);
        if ((frame[0] == 'R' || frame[0] == 'W') && frame.size() >= 4 && kind != Kind::Power) {
            const int address = (frame[1] << 8) | frame[2];
            FUZZ_ASSERT(address >= lastAddress);  // the same block again, or the next
            lastAddress = address;
        }
    }

    void WriteAcknowledged(const std::vector<std::uint8_t>& frame) {
        const bool block = frame.size() == 20 && frame[0] == 'W';
        const bool end = frame.size() == 1 && frame[0] == EndFrame;
        if (awaitingAck && (block || end)) FUZZ_ASSERT(ackSince);
        if (block) {
            const int b = ((frame[1] << 8) | frame[2]) / 16;
            FUZZ_ASSERT(b == lastBlock + 1);  // each block once, in turn
            lastBlock = b;
        }
        if (end && lastBlock >= 0) FUZZ_ASSERT(lastBlock == WriteSession::Blocks - 1 || interrupted);
        awaitingAck = block || (frame.size() == 1 && frame[0] == 0x06);
    }

    void CheckImage() {
        if (committed) return;
        for (std::size_t o = 0; o < image.size(); ++o)
            if (kind != Kind::Write || o < Layout::WriteTime || o >= Layout::WriteTime + 7) FUZZ_ASSERT(FuzzDocument().Image[o] == image[o]);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshProgram(ScratchFolder());
    FuzzedDataProvider in(data, size);
    const auto kind = static_cast<Checker::Kind>(in.ConsumeIntegralInRange(0, 3));
    std::unique_ptr<LinkSession> session;
    PowerSession* power = nullptr;
    TransferSession* transfer = nullptr;
    switch (kind) {
        case Checker::Kind::Read: transfer = new ReadSession(3, FuzzDocument()); break;
        case Checker::Kind::Write: transfer = new WriteSession(3, FuzzDocument()); break;
        case Checker::Kind::Verify:
            transfer = new ReadSession(3, FuzzDocument(), std::vector<std::uint8_t>(FuzzDocument().Image.begin(), FuzzDocument().Image.begin() + 295 * 16));
            break;
        case Checker::Kind::Power: power = new PowerSession; break;
    }
    session.reset(transfer ? static_cast<LinkSession*>(transfer) : power);
    Checker check{kind, *session};

    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 7)) {
            case 0: {
                const std::vector<std::uint8_t> bytes = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(1, 60));
                if (bytes.empty()) break;
                check.Bytes(bytes);
                check.Run(session->OnBytes(bytes.data(), bytes.size()), in);
                break;
            }
            case 6:
                check.FrameLeft();
                session->OnFrameLeft();
                break;
            case 1: {
                if (check.running.empty()) break;
                auto it = check.running.begin();
                std::advance(it, in.ConsumeIntegralInRange<std::size_t>(0, check.running.size() - 1));
                const LinkTimer t = *it;
                check.running.erase(it);
                check.Run(session->OnTimer(t), in);
                break;
            }
            case 2: check.Run(session->OnLineError(), in); break;
            case 3: check.Run(session->OnPortError(), in); break;
            case 4:
                if (transfer && in.ConsumeBool()) {
                    check.Run(transfer->Start(), in);
                } else if (transfer) {
                    check.interrupted = true;
                    check.Run(transfer->Interrupt(), in);
                } else {
                    const int row = in.ConsumeIntegralInRange(0, 64), value = in.ConsumeIntegralInRange(-10, 300);
                    const bool open = in.ConsumeBool();
                    switch (in.ConsumeIntegralInRange(0, 2)) {
                        case 0: check.Run(power->Online(open), in); break;
                        case 1: check.Run(power->SetPower(row, in.ConsumeBool() ? 10 : 12, value, open), in); break;
                        default: check.Run(power->Close(open), in); break;
                    }
                }
                break;
            default: {
                // A whole reply as a radio would send it, for the session to get further.
                const std::uint8_t ack = 0x06;
                check.Bytes({ack});
                check.Run(session->OnBytes(&ack, 1), in);
                break;
            }
        }
    }
    return 0;
}
