// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteRadio.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTimer>

#include "core/Globals.h"
#include "core/ImageDifferences.h"
#include "files/Backups.h"
#include "files/SetLanguage.h"
#include "link/PortNames.h"
#include "link/VerifyDifferences.h"
#include "ui/ApplyLanguage.h"
#include "ui/ModalRunner.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"

// The progress range is WriteSession::Blocks - 1. Insertions into the base column (bar, guidance,
// buttons): lbStep at 0 goes above the bar; cxVerify at 2, then cxReadFirst at 2, gives step, bar,
// read-first, verify, guidance, buttons.
TfWriteRadio::TfWriteRadio(DocumentSession& session, QWidget* parent, bool alwaysReadFirst)
    : TransferDialog("fWriteRadio", "Write data to radio", TransferKind::Write, WriteSession::Blocks - 1, parent),
      document_(session) {
    lbStep = new QLabel(this);
    lbStep->setObjectName("lbStep");
    lbStep->setProperty(ListTagProperty, TagNeverTranslated);  // the step, from the message table
    Column()->insertWidget(0, lbStep);
    cxVerify = new QCheckBox("Verify after writing (about 31 s at 4800 baud)", this);
    cxVerify->setObjectName("cxVerify");
    cxVerify->setChecked(All().VerifyWrite != 0);
    Column()->insertWidget(2, cxVerify);
    // A toggle is stored in the global settings at once.
    connect(cxVerify, &QCheckBox::toggled, this, [](bool on) { All().VerifyWrite = on ? 1 : 0; });
    cxReadFirst = new QCheckBox("Read the radio first (about 31 s at 4800 baud)", this);
    cxReadFirst->setObjectName("cxReadFirst");
    // A restore forces the box on and locks it, without changing the saved setting.
    cxReadFirst->setChecked(alwaysReadFirst || All().ReadBeforeWrite != 0);
    cxReadFirst->setEnabled(!alwaysReadFirst);
    Column()->insertWidget(2, cxReadFirst);
    connect(cxReadFirst, &QCheckBox::toggled, this, [](bool on) { All().ReadBeforeWrite = on ? 1 : 0; });
    // Called here because MakeJob reads the check boxes; the base constructor could not reach this
    // override.
    Prepare();
}

std::unique_ptr<RadioJob> TfWriteRadio::MakeJob() {
    RadioJobOptions options;
    options.readFirst = cxReadFirst->isChecked();
    // verifying_ is kept for Message, which then holds back WriteOk until the verification
    // reports.
    options.verify = verifying_ = cxVerify->isChecked();
    options.confirm = true;
    options.names = {ExtraText("TheRadio"), ExtraText("CompareCurrent"), false};
    RadioJob::Services services;
    // No write without the radio's contents kept.
    services.keepBackup = [](const RadioDocument& radio) { return SaveBackup(radio, BackupFolder(), "before-write"); };
    services.stepBegins = [this](JobStep step) {
        // step_ is read by Ended to tell a Declined before the write from one after it, and to
        // choose Verify or Write for Present.
        step_ = step;
        const char* text = step == JobStep::Write ? "StepWriting" : step == JobStep::Verify ? "StepVerifying" : "StepReading";
        lbStep->setText(Q(ExtraText(text)));
    };
    return std::make_unique<RadioJob>(JobKind::Write, PortNumber(All().PortName), document_.Doc(), options, services);
}

// Wait 50 ms, set the line up, open; no close and no flush first.
void TfWriteRadio::OpenPort() {
    QTimer::singleShot(TransferSession::FlushPauseMs, this, [this] {
        ApplyRadioLineSettings(myPort, All().PortName, All().BaudRate);
        PortOpened(myPort.Open());
    });
}

TransferDialog::Shown TfWriteRadio::Message(LinkMessage message) const {
    // A write to be verified reports once, with the verification.
    if (message == LinkMessage::WriteOk && verifying_) return {};
    // Other messages, or a failed verify with no verification data, take the base text.
    if (message != LinkMessage::VerifyFailed || !Job().Verification()) return TransferDialog::Message(message);
    // The first ten differences go into the text and all of them into the details; with 13
    // differences the box lists 10 and adds the "MoreNotes" line with 3.
    const std::vector<std::string> lines = VerifyDifferences(Job().Document(), *Job().Verification());
    constexpr std::size_t Listed = 10;
    Shown shown{MessageText(message), {}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < Listed) shown.text += "\n" + lines[i];
        shown.details += lines[i] + "\n";
    }
    if (lines.size() > Listed) shown.text += "\n" + S(Q(ExtraText("MoreNotes")).arg(lines.size() - Listed));
    return shown;
}

// What the write changes: the count and the question, the list itself behind the box's details.
bool TfWriteRadio::Ask(LinkMessage message) {
    if (message != LinkMessage::ConfirmWrite) return TransferDialog::Ask(message);
    // Each changed row goes into the list behind the box's details; the text holds the summary and
    // the backup path.
    std::string list;
    for (const ImageDifference& row : Job().Changes().rows) list += DifferenceText(row) + "\n";
    const std::string text =
        WriteSummary(Job().Changes()) + "\n\n" + S(Q(ExtraText("WriteAsk")).arg(Q(Job().Backup())));
    return ShowMsgBox(Lang().Confirmation, text, MsgYesNo, list) == MsgYes;
}

bool TfWriteRadio::Ended(LinkOutcome outcome) {
    // The write time went into the radio with the blocks, and the radio kept
    // its block 0: the document holds both now.
    if (Job().Written()) {
        RadioDocument& doc = document_.Doc();
        const auto& written = Job().Document().Image;
        std::copy_n(written.begin() + Layout::WriteTime, Layout::WriteTimeLength, doc.Image.begin() + Layout::WriteTime);
        if (Job().RadioRead()) {
            std::copy_n(written.begin(), Layout::BlockSize, doc.Image.begin());
            doc.BlockZeroRead = true;
        }
    }
    // Nothing was written: the user may go again.
    const bool stays = Job().Unchanged() || !Job().BackupFailure().empty() ||
                       (outcome == LinkOutcome::Declined && step_ != JobStep::Write);
    if (Job().Unchanged()) ShowMsgBox(Lang().Confirmation, ExtraText("WriteChangesNothing"), MsgInfo);
    if (!Job().BackupFailure().empty()) ShowErrorBox(Job().BackupFailure());
    if (stays) {
        OkButton()->setEnabled(true);
        // Both branches return true, so the base hook never presents the outcome as well.
        return true;
    }
    Present(outcome, step_ == JobStep::Verify ? TransferKind::Verify : TransferKind::Write);
    return true;
}

void TfWriteRadio::done(int result) {
    // Read before the base done stops the job, while Running and PartWritten still describe the
    // cancelled write.
    cancelledPartWritten_ = Job().Running() && Job().PartWritten();
    TransferDialog::done(result);
}

void RunWriteRadio(DocumentSession& session, QWidget* parent, bool alwaysReadFirst) {
    // A new dialog each round, so the job, log and options start fresh; the loop ends unless a
    // Cancel left part of the write and the user answers Yes.
    for (;;) {
        TfWriteRadio dialog(session, parent, alwaysReadFirst);
        RunModal(dialog);
        if (!dialog.CancelledPartWritten()) return;
        if (ShowMsgBox(Lang().Confirmation, ExtraText("WriteAgain"), MsgYesNo) != MsgYes) return;
    }
}
