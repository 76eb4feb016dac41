// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioWriteJob.h"

#include <QCryptographicHash>
#include <QTimer>
#include <algorithm>

#include "OutcomeSteps.h"
#include "PortMessages.h"
#include "PortNames.h"
#include "QtComPort.h"
#include "SessionRunner.h"
#include "VerifyDifferences.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/RadioInformation.h"
#include "files/Backups.h"

// Copies the image into doc_, so fields set through Image() go to this radio only; nothing opens
// or runs until Begin.
RadioWriteJob::RadioWriteJob(std::string port, const RadioDocument& image, RadioWriteOptions options, Hooks hooks)
    : port_(std::move(port)), doc_(image), options_(options), hooks_(std::move(hooks)) {}

RadioWriteJob::~RadioWriteJob() = default;

// Starts (or, after Done, starts again from the first step).
void RadioWriteJob::Begin() {
    // Clears every result of an earlier run, so a job that is begun again after Done reports only
    // the new transfer.
    ok_ = written_ = absent_ = false;
    message_.clear();
    verify_.clear();
    imageHash_.clear();
    progress_ = 0;
    // The runner holds references to the old job and port, and its destructor detaches the port's
    // callbacks. Dropping it first keeps it from touching them after job_ and com_ are replaced
    // below.
    runner_.reset();
    RadioJobOptions jobOptions;
    jobOptions.readFirst = options_.readFirst;
    jobOptions.verify = options_.verify;
    RadioJob::Services services;
    services.keepBackup = [this](const RadioDocument& radio) {
        // The path goes back to RadioJob and is also reported as a BackupKept note.
        std::string path = SaveBackup(radio, BackupFolder(), "before-write");
        Note(RadioWriteNote::BackupKept, path);
        return path;
    };
    services.stepBegins = [this](JobStep step) {
        // Any step other than Write or Verify shows as ReadFirst, and progress restarts at 0 for
        // each step.
        step_ = step == JobStep::Write ? Step::Write : step == JobStep::Verify ? Step::Verify : Step::ReadFirst;
        progress_ = 0;
        if (hooks_.changed) hooks_.changed();
    };
    job_ = std::make_unique<RadioJob>(JobKind::Write, PortNumber(port_), doc_, jobOptions, services);
    step_ = Step::ReadFirst;
    com_ = std::make_unique<QtComPort>();
    ApplyRadioLineSettings(*com_, port_, All().BaudRate);
    // If the port does not open, the job goes straight to Done with ok false, and no runner is
    // created.
    if (!com_->Open()) {
        Note(RadioWriteNote::PortFailed, PortMessageText(LinkMessage::PortError, port_, com_->ErrorText()));
        return Finish(false);
    }
    RunnerHooks hooks;
    hooks.message = [this](LinkMessage m) {
        const std::string text = TransferMessageText(m, job_->Session(), port_, com_->ErrorText());
        // On a probed port with no answer, the text is kept as the last message but no note goes
        // out.
        if (NoRadio()) {
            absent_ = true;
            message_ = text;
            return;
        }
        // After a failed verification, each differing block is noted before the failure message
        // itself.
        if (m == LinkMessage::VerifyFailed && job_->Verification())
            for (const std::string& line : VerifyDifferences(job_->Document(), *job_->Verification()))
                Note(RadioWriteNote::Difference, line);
        Note(ReportsFailure(m) ? RadioWriteNote::Message : RadioWriteNote::WentWell, text);
    };
    hooks.question = [this](LinkMessage m) {
        if (m == LinkMessage::Force && job_->OtherModel())
            Note(RadioWriteNote::OtherModel, job_->Radio().ModelName);
        else
            Note(RadioWriteNote::Question, MessageText(m));
        // Every question gets the same answer, the force option, so a write never waits on a
        // person.
        return options_.force;
    };
    // A maximum of 0 or less is stored as 1.
    hooks.progressMax = [this](int value) { progressMax_ = std::max(value, 1); };
    hooks.progress = [this](int value) {
        progress_ = value;
        if (hooks_.changed) hooks_.changed();
    };
    // What comes after the job waits until this runner has returned.
    hooks.finished = [this](LinkOutcome outcome) {
        absent_ = absent_ || (outcome != LinkOutcome::Completed && NoRadio());
        // A completed transfer goes on at once; any other outcome waits CloseDelayMs first.
        const int delay = outcome == LinkOutcome::Completed ? 0 : CloseDelayMs(outcome);
        QTimer::singleShot(delay, &context_, [this, outcome] { Ended(outcome); });
    };
    runner_ = std::make_unique<SessionRunner>(*job_, *com_, hooks);
    com_->Flush();
    if (hooks_.changed) hooks_.changed();
    runner_->Execute(job_->Start());
}

// Ctrl+C: the transfer stops where the protocol allows it.
void RadioWriteJob::Interrupt() {
    // Without a runner (the port failed, or the job has ended), there is nothing to interrupt.
    if (runner_) runner_->Execute(job_->Interrupt());
}

// Nothing answered the handshake of the first step on a port that was only found.
bool RadioWriteJob::NoRadio() const {
    // Only a probed port can count as empty, and only before anything was written and while
    // neither the job nor its session has seen the handshake answered.
    return options_.probed && job_->Step() != JobStep::Write && job_->Step() != JobStep::Verify &&
           !job_->Written() && !job_->HandshakeAnswered() && !job_->Session().HandshakeAnswered();
}

void RadioWriteJob::Note(RadioWriteNote note, const std::string& text) {
    // Differences and backup paths are side reports, so they do not replace the last message.
    if (note != RadioWriteNote::Difference && note != RadioWriteNote::BackupKept) message_ = text;
    if (hooks_.note) hooks_.note(note, text);
}

void RadioWriteJob::Ended(LinkOutcome outcome) {
    // The runner goes first, so the port's callbacks are detached before it closes.
    runner_.reset();
    com_->Close();
    const RadioJob& job = *job_;
    if (job.RadioRead()) serial_ = Trim(ReadRadioInformation(job.Radio()).serial);
    if (!job.Session().ReportedModel().empty()) model_ = job.Session().ReportedModel();
    if (job.Verification())
        verify_ = outcome == LinkOutcome::Completed ? "ok" : outcome == LinkOutcome::Stopped ? "stopped" : "failed";
    written_ = job.Written();
    if (written_) {
        // The hash covers WriteSession::Blocks times BlockSize bytes from the start of the written
        // image.
        const auto* bytes = reinterpret_cast<const char*>(job.Document().Image.data());
        imageHash_ = QCryptographicHash::hash(QByteArrayView(bytes, WriteSession::Blocks * Layout::BlockSize),
                                              QCryptographicHash::Sha256)
                         .toHex()
                         .toStdString();
    }
    // These notes come before Finish, so the changed hook that reports Done follows them.
    if (job.Unchanged()) Note(RadioWriteNote::Unchanged);
    if (!job.BackupFailure().empty()) Note(RadioWriteNote::NoBackup, job.BackupFailure());
    Finish(outcome == LinkOutcome::Completed);
}

void RadioWriteJob::Finish(bool ok) {
    ok_ = ok;
    step_ = Step::Done;
    if (hooks_.changed) hooks_.changed();
}
