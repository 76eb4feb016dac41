// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioJob.h"

#include <algorithm>
#include <utility>

namespace {

LinkAction Timer(LinkTimer timer, int ms) {
    LinkAction a(LinkAction::StartTimer);
    a.timer = timer;
    a.ms = ms;
    return a;
}

LinkAction Halt(LinkTimer timer) {
    LinkAction a(LinkAction::StopTimer);
    a.timer = timer;
    return a;
}

LinkAction Asking(LinkMessage message) {
    LinkAction a(LinkAction::Question);
    a.message = message;
    return a;
}

LinkAction Noting(std::string text) {
    LinkAction a(LinkAction::Note);
    a.note = std::move(text);
    return a;
}

LinkAction Counting(int blocks) {
    LinkAction a(LinkAction::ProgressMax);
    a.value = blocks - 1;
    return a;
}

}  // namespace

RadioJob::RadioJob(JobKind kind, int portNumber, const RadioDocument& doc, RadioJobOptions options, Services services,
                   SessionWorld world)
    : kind_(kind), port_(portNumber), options_(std::move(options)), services_(std::move(services)),
      world_(std::move(world)), doc_(doc), radio_(doc) {
    if (kind_ == JobKind::DryRun) options_.readFirst = true;
}

RadioJob::~RadioJob() = default;

LinkActions RadioJob::Start() {
    if (running_) return {};
    running_ = true;
    interrupted_ = false;
    awaiting_ = Awaiting::Nothing;
    outcome_ = LinkOutcome::Completed;
    changes_ = {};
    backup_.clear();
    backupFailure_.clear();
    radioRead_ = otherModel_ = forced_ = unchanged_ = written_ = firstAnswered_ = false;
    write_ = nullptr;
    verify_ = nullptr;
    blockZero_ = nullptr;
    radio_ = doc_;
    return Begin(FirstStep());
}

JobStep RadioJob::FirstStep() const {
    if (kind_ == JobKind::Read) return JobStep::Read;
    return options_.readFirst ? JobStep::ReadFirst : JobStep::Write;
}

LinkActions RadioJob::Begin(JobStep step) {
    const int blocks = Make(step);
    if (services_.stepBegins) services_.stepBegins(step);
    LinkActions out{Counting(blocks)};
    for (LinkAction& a : Wrapped(session_->Start())) out.push_back(std::move(a));
    return out;
}

// The session of `step`, made current; the blocks it moves.
int RadioJob::Make(JobStep step) {
    step_ = step;
    awaiting_ = Awaiting::Nothing;
    std::unique_ptr<TransferSession> next;
    int blocks = ReadSession::Blocks;
    switch (step) {
        case JobStep::Read: next = std::make_unique<ReadSession>(port_, doc_, world_); break;
        case JobStep::ReadFirst: next = std::make_unique<ReadSession>(port_, radio_, world_); break;
        case JobStep::BlockZero: {
            // The verifying read of one block: what the radio holds there, compared with nothing that matters.
            auto read = std::make_unique<ReadSession>(
                port_, radio_, std::vector<std::uint8_t>(doc_.Image.begin(), doc_.Image.begin() + Layout::BlockSize),
                world_);
            blockZero_ = read.get();
            next = std::move(read);
            blocks = 1;
            break;
        }
        case JobStep::Write: {
            auto write = std::make_unique<WriteSession>(port_, doc_, world_);
            // Right after a read's session the radio may miss the first handshake.
            if (!sessions_.empty()) write->AllowHandshakeRetry();
            write_ = write.get();
            next = std::move(write);
            blocks = WriteSession::Blocks;
            break;
        }
        case JobStep::Verify: {
            const auto& image = doc_.Image;
            auto read = std::make_unique<ReadSession>(
                port_, doc_, std::vector<std::uint8_t>(image.begin(), image.begin() + WriteSession::Blocks * Layout::BlockSize),
                world_);
            verify_ = read.get();
            next = std::move(read);
            blocks = WriteSession::Blocks;
            break;
        }
        case JobStep::Idle:
        case JobStep::Done: break;
    }
    session_ = next.get();
    sessions_.push_back(std::move(next));
    return blocks;
}

// What a step's session asks for, as the job lets it happen: the messages of
// a step that is not the last go unsaid, and its end leads to the next step.
LinkActions RadioJob::Wrapped(LinkActions actions) {
    LinkActions out;
    out.reserve(actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        LinkAction& a = actions[i];
        // Stopped before anything was sent, a write has written nothing; stopped
        // while reading back, it has written all.
        if (a.message == LinkMessage::ReadStopped && kind_ != JobKind::Read)
            a.message = step_ == JobStep::Verify ? LinkMessage::VerifyStopped : LinkMessage::WriteStopped;
        if (a.kind == LinkAction::Message && !Shows(a.message)) continue;
        if (a.kind == LinkAction::Question && a.message == LinkMessage::Force && forced_) {
            // Asked and answered once already, after the read.
            for (LinkAction& next : Wrapped(session_->OnAnswer(true))) out.push_back(std::move(next));
            continue;
        }
        if (a.kind != LinkAction::Finished) {
            out.push_back(std::move(a));
            continue;
        }
        if (sessions_.size() == 1 && session_->HandshakeAnswered()) firstAnswered_ = true;
        if (a.shown && !Shows(a.message)) a.shown = false;
        LinkActions next = AfterStep(a);
        if (!running_) {
            out.push_back(std::move(a));
            continue;
        }
        // A step that is not the last still says what it has to say.
        if (a.shown) {
            LinkAction said(LinkAction::Message);
            said.message = a.message;
            out.push_back(std::move(said));
        }
        for (LinkAction& n : next) out.push_back(std::move(n));
    }
    return out;
}

// A read before the write is a step of the write, which is what the user
// asked for: its own ending goes unsaid.
bool RadioJob::Shows(LinkMessage message) const {
    switch (step_) {
        case JobStep::ReadFirst: return message != LinkMessage::ReadOk;
        case JobStep::BlockZero:
            return message != LinkMessage::ReadOk && message != LinkMessage::Verified &&
                   message != LinkMessage::VerifyFailed;
        default: return true;
    }
}

// A step is over (`finished` says how): the job ends with it, or goes on
// once the runner has carried out what is left of this step (a timer
// brings it back).
LinkActions RadioJob::AfterStep(LinkAction& finished) {
    const bool before = step_ == JobStep::ReadFirst || step_ == JobStep::BlockZero;
    const bool took = finished.outcome == LinkOutcome::Completed ||
                      (step_ == JobStep::BlockZero && finished.outcome == LinkOutcome::Mismatch);
    if (step_ == JobStep::Write && finished.outcome == LinkOutcome::Completed) written_ = true;
    if (took && !interrupted_ && (before || (step_ == JobStep::Write && options_.verify)))
        return Wait(Awaiting::Step, 0);
    if (took && interrupted_ && before) {
        // The stop came as the read ended: nothing is written.
        finished.outcome = LinkOutcome::Stopped;
        finished.shown = true;
        finished.message = LinkMessage::WriteStopped;
    }
    running_ = false;
    outcome_ = finished.outcome;
    step_ = JobStep::Done;
    return {};
}

LinkActions RadioJob::Wait(Awaiting what, int ms) {
    awaiting_ = what;
    return {Timer(LinkTimer::NextStep, ms)};
}

LinkActions RadioJob::OnTimer(LinkTimer timer) {
    if (timer != LinkTimer::NextStep) return session_ ? Wrapped(session_->OnTimer(timer)) : LinkActions{};
    const Awaiting was = std::exchange(awaiting_, Awaiting::Nothing);
    if (!running_) return {};
    switch (was) {
        case Awaiting::Step:
            if (step_ == JobStep::Write) return Begin(JobStep::Verify);
            return AfterRead();
        case Awaiting::Gap: return Begin(JobStep::Write);
        default: return {};
    }
}

LinkActions RadioJob::AfterRead() {
    if (step_ == JobStep::BlockZero) {
        const auto block = blockZero_->ReadBack();
        std::copy(block.begin(), block.begin() + Layout::BlockSize, doc_.Image.begin());
        return Wait(Awaiting::Gap, AfterReadGapMs);
    }
    radioRead_ = true;
    // What no write sends stays the radio's (its block 0, its serial number,
    // the blocks after the last one written): the changes list only what a
    // write changes.
    std::copy_n(radio_.Image.begin(), Layout::BlockSize, doc_.Image.begin());
    std::copy(radio_.Image.begin() + WriteSession::Blocks * Layout::BlockSize, radio_.Image.end(),
              doc_.Image.begin() + WriteSession::Blocks * Layout::BlockSize);
    otherModel_ = radio_.ModelCode != doc_.ModelCode;
    if (otherModel_ && kind_ == JobKind::Write) {
        awaiting_ = Awaiting::Force;
        return {Noting("the radio is another model: " + radio_.ModelCode), Asking(LinkMessage::Force)};
    }
    return Checked();
}

// The radio is the document's model, or the user took it all the same.
LinkActions RadioJob::Checked() {
    changes_ = CompareDocuments(radio_, doc_, options_.names);
    if (services_.changesKnown) services_.changesKnown();
    if (kind_ == JobKind::DryRun) return Finish(LinkOutcome::Completed);
    if (changes_.rows.empty()) {
        unchanged_ = true;
        return Finish(LinkOutcome::Completed);
    }
    if (services_.keepBackup) {
        try {
            backup_ = services_.keepBackup(radio_);
        } catch (const std::exception& e) {
            backupFailure_ = e.what();
            return Finish(LinkOutcome::Failed);
        }
    }
    if (options_.confirm) {
        awaiting_ = Awaiting::Confirm;
        return {Asking(LinkMessage::ConfirmWrite)};
    }
    return Wait(Awaiting::Gap, AfterReadGapMs);
}

LinkActions RadioJob::OnAnswer(bool yes) {
    const Awaiting was = awaiting_;
    if (was != Awaiting::Force && was != Awaiting::Confirm) return session_ ? Wrapped(session_->OnAnswer(yes)) : LinkActions{};
    awaiting_ = Awaiting::Nothing;
    if (!yes || interrupted_) return Finish(interrupted_ ? LinkOutcome::Stopped : LinkOutcome::Declined);
    if (was == Awaiting::Force) {
        forced_ = true;
        return Checked();
    }
    return Wait(Awaiting::Gap, AfterReadGapMs);
}

LinkActions RadioJob::Finish(LinkOutcome outcome, bool shown, LinkMessage message) {
    running_ = false;
    outcome_ = outcome;
    step_ = JobStep::Done;
    LinkAction end(LinkAction::Finished);
    end.outcome = outcome;
    end.shown = shown;
    end.message = message;
    return {end};
}

// Between two steps nothing runs on the line: the job ends at once, and
// the radio holds nothing new.
LinkActions RadioJob::Interrupt() {
    if (!running_) return {};
    interrupted_ = true;
    if (awaiting_ == Awaiting::Step || awaiting_ == Awaiting::Gap) {
        awaiting_ = Awaiting::Nothing;
        LinkActions out{Halt(LinkTimer::NextStep)};
        const bool write = kind_ != JobKind::Read;
        for (LinkAction& a : Finish(LinkOutcome::Stopped, true, write && !written_ ? LinkMessage::WriteStopped : LinkMessage::ReadStopped))
            out.push_back(std::move(a));
        return out;
    }
    if (awaiting_ != Awaiting::Nothing) return {};  // the answer ends it
    return Wrapped(session_->Interrupt());
}

LinkActions RadioJob::OnBytes(const std::uint8_t* data, std::size_t n) {
    return session_ ? Wrapped(session_->OnBytes(data, n)) : LinkActions{};
}

void RadioJob::OnFrameLeft() {
    if (session_) session_->OnFrameLeft();
}

LinkActions RadioJob::OnLineError() { return session_ ? Wrapped(session_->OnLineError()) : LinkActions{}; }

// The port could not be opened (before the start) or failed while sending.
LinkActions RadioJob::OnPortError() {
    if (!session_) Make(FirstStep());
    return Wrapped(session_->OnPortError());
}

void RadioJob::Commit() {
    if (session_) session_->Commit();
}
