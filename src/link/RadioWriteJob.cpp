// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioWriteJob.h"

#include <QCryptographicHash>
#include <QTimer>
#include <algorithm>

#include "OutcomeSteps.h"
#include "PortMessages.h"
#include "PortNames.h"
#include "QtComPort.h"
#include "ReadSession.h"
#include "SessionRunner.h"
#include "VerifyDifferences.h"
#include "WriteSession.h"
#include "core/Globals.h"
#include "core/ImageDifferences.h"
#include "core/NumberText.h"
#include "core/RadioInformation.h"
#include "files/Backups.h"

RadioWriteJob::RadioWriteJob(std::string port, const RadioDocument& image, RadioWriteOptions options, Hooks hooks)
    : port_(std::move(port)), doc_(image), radio_(image), options_(options), hooks_(std::move(hooks)),
      step_(FirstStep()) {}

RadioWriteJob::~RadioWriteJob() = default;

int RadioWriteJob::ProgressMax() const {
    return (step_ == Step::ReadFirst ? ReadSession::Blocks : WriteSession::Blocks) - 1;
}

void RadioWriteJob::Begin() {
    ok_ = written_ = absent_ = interrupted_ = false;
    message_.clear();
    verify_.clear();
    imageHash_.clear();
    Run(FirstStep());
}

// A step still to come never begins.
void RadioWriteJob::Interrupt() {
    interrupted_ = true;
    if (runner_) runner_->Execute(session_->Interrupt());
}

// Nothing answered the handshake of the first step on a port that was only found.
bool RadioWriteJob::NoRadio() const {
    return options_.probed && step_ == FirstStep() && !session_->HandshakeAnswered();
}

void RadioWriteJob::Note(RadioWriteNote note, const std::string& text) {
    if (note != RadioWriteNote::Difference && note != RadioWriteNote::BackupKept) message_ = text;
    if (hooks_.note) hooks_.note(note, text);
}

void RadioWriteJob::Run(Step step) {
    step_ = step;
    if (interrupted_) {
        Note(RadioWriteNote::Message,
             MessageText(step == Step::Write ? LinkMessage::WriteStopped : LinkMessage::ReadStopped));
        return Finish(false);
    }
    progress_ = 0;
    runner_.reset();
    session_.reset();
    com_ = std::make_unique<QtComPort>();
    ApplyRadioLineSettings(*com_, port_, All().BaudRate);
    if (!com_->Open()) {
        Note(RadioWriteNote::PortFailed, PortMessageText(LinkMessage::PortError, port_, com_->ErrorText()));
        return Finish(false);
    }
    const int number = PortNumber(port_);
    if (step == Step::ReadFirst) {
        session_ = std::make_unique<ReadSession>(number, radio_);
    } else if (step == Step::Write) {
        auto write = std::make_unique<WriteSession>(number, doc_);
        // Right after the read's session the radio may miss the first handshake.
        if (options_.readFirst) write->AllowHandshakeRetry();
        session_ = std::move(write);
    } else {
        const auto& image = doc_.Image;
        session_ = std::make_unique<ReadSession>(
            number, doc_, std::vector<std::uint8_t>(image.begin(), image.begin() + WriteSession::Blocks * Layout::BlockSize));
    }
    RunnerHooks hooks;
    hooks.message = [this](LinkMessage m) {
        if (NoRadio()) {
            absent_ = true;
            message_ = TransferMessageText(m, *session_, port_, com_->ErrorText());
            return;
        }
        if (m == LinkMessage::VerifyFailed)
            for (const std::string& line : VerifyDifferences(doc_, static_cast<const ReadSession&>(*session_)))
                Note(RadioWriteNote::Difference, line);
        Note(ReportsFailure(m) ? RadioWriteNote::Message : RadioWriteNote::WentWell,
             TransferMessageText(m, *session_, port_, com_->ErrorText()));
    };
    hooks.question = [this](LinkMessage m) {
        Note(RadioWriteNote::Question, MessageText(m));
        return options_.force;
    };
    hooks.progress = [this](int value) {
        progress_ = value;
        if (hooks_.changed) hooks_.changed();
    };
    // The next step begins once this runner has returned: it goes with the step.
    hooks.finished = [this](LinkOutcome outcome) {
        absent_ = absent_ || (outcome != LinkOutcome::Completed && NoRadio());
        if (!session_->ReportedModel().empty()) model_ = session_->ReportedModel();
        const int delay = outcome == LinkOutcome::Completed ? 0 : CloseDelayMs(outcome);
        QTimer::singleShot(delay, &context_, [this, outcome] { Ended(outcome == LinkOutcome::Completed); });
    };
    runner_ = std::make_unique<SessionRunner>(*session_, *com_, hooks);
    if (step != Step::Write) com_->Flush();
    if (hooks_.changed) hooks_.changed();
    runner_->Execute(session_->Start());
}

void RadioWriteJob::Ended(bool completed) {
    runner_.reset();
    com_->Close();
    if (step_ == Step::Verify) verify_ = completed ? "ok" : "failed";
    if (!completed || step_ == Step::Verify) return Finish(completed);
    if (step_ == Step::ReadFirst) return AfterRead();
    written_ = true;
    const auto* bytes = reinterpret_cast<const char*>(doc_.Image.data());
    imageHash_ = QCryptographicHash::hash(QByteArrayView(bytes, WriteSession::Blocks * Layout::BlockSize),
                                          QCryptographicHash::Sha256)
                     .toHex()
                     .toStdString();
    if (options_.verify) return Run(Step::Verify);
    Finish(true);
}

// As the write window does after its read: the model, the radio's block 0,
// the backup; then the write, once the radio has had its pause.
void RadioWriteJob::AfterRead() {
    serial_ = Trim(ReadRadioInformation(radio_).serial);
    if (radio_.ModelCode != doc_.ModelCode) {
        Note(RadioWriteNote::OtherModel, radio_.ModelName);
        if (!options_.force) return Finish(false);
    }
    // A file holds no block 0: the radio keeps its own.
    if (!doc_.BlockZeroRead) std::copy_n(radio_.Image.begin(), Layout::BlockSize, doc_.Image.begin());
    if (CompareDocuments(radio_, doc_, {"the radio", "the image", false}).rows.empty()) {
        Note(RadioWriteNote::Unchanged);
        return Finish(true);
    }
    try {
        Note(RadioWriteNote::BackupKept, SaveBackup(radio_, BackupFolder(), "before-write"));
    } catch (const std::exception& e) {
        Note(RadioWriteNote::NoBackup, e.what());
        return Finish(false);
    }
    QTimer::singleShot(TransferSession::AfterReadGapMs, &context_, [this] { Run(Step::Write); });
}

void RadioWriteJob::Finish(bool ok) {
    ok_ = ok;
    step_ = Step::Done;
    if (hooks_.changed) hooks_.changed();
}
