// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteRadio.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "link/PortNames.h"
#include "link/VerifyDifferences.h"
#include "core/Globals.h"
#include "core/ImageDifferences.h"
#include "files/Backups.h"
#include "files/SetLanguage.h"
#include "ui/ApplyLanguage.h"
#include "ui/ModalRunner.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"

TfWriteRadio::TfWriteRadio(QWidget* parent, bool alwaysReadFirst)
    : TransferDialog("fWriteRadio", "Write data to radio", TransferKind::Write, WriteSession::Blocks - 1,
                     std::make_unique<WriteSession>(PortNumber(All().PortName), All().Doc), parent) {
    lbStep = new QLabel(this);
    lbStep->setObjectName("lbStep");
    lbStep->setProperty(ListTagProperty, TagNeverTranslated);  // the step, from the message table
    Column()->insertWidget(0, lbStep);
    cxVerify = new QCheckBox("Verify after writing (about 31 s at 4800 baud)", this);
    cxVerify->setObjectName("cxVerify");
    cxVerify->setChecked(All().VerifyWrite != 0);
    Column()->insertWidget(2, cxVerify);
    connect(cxVerify, &QCheckBox::toggled, this, [](bool on) { All().VerifyWrite = on ? 1 : 0; });
    cxReadFirst = new QCheckBox("Read the radio first (about 31 s at 4800 baud)", this);
    cxReadFirst->setObjectName("cxReadFirst");
    cxReadFirst->setChecked(alwaysReadFirst || All().ReadBeforeWrite != 0);
    cxReadFirst->setEnabled(!alwaysReadFirst);
    Column()->insertWidget(2, cxReadFirst);
    connect(cxReadFirst, &QCheckBox::toggled, this, [](bool on) { All().ReadBeforeWrite = on ? 1 : 0; });
}

void TfWriteRadio::StartTransfer() {
    if (cxReadFirst->isChecked())
        ReadFirst();
    else
        TransferDialog::StartTransfer();
}

// The read session into a document of its own; its failures end the write
// as the write's own would (a radio of another model among them).
void TfWriteRadio::ReadFirst() {
    radio_ = std::make_unique<RadioDocument>(All().Doc);
    before_ = std::make_unique<ReadSession>(PortNumber(All().PortName), *radio_);
    beforeRunner_ = std::make_unique<SessionRunner>(*before_, myPort, Hooks(*before_));
    beforeRunner_->SetLog(&log_);
    beforeRunner_->Execute(before_->Start());
}

void TfWriteRadio::AfterRead() {
    beforeRunner_.reset();
    if (!isVisible()) return;  // cancelled as the read ended
    RadioDocument& doc = All().Doc;
    // A file holds no block 0: the radio keeps its own.
    if (!doc.BlockZeroRead) {
        std::copy_n(radio_->Image.begin(), Layout::BlockSize, doc.Image.begin());
        doc.BlockZeroRead = true;
    }
    std::string backup;
    try {
        backup = SaveBackup(*radio_, BackupFolder(), "before-write");
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());  // no write without the radio's contents kept
        OkButton()->setEnabled(true);
        return;
    }
    const ImageDifferences changes =
        CompareDocuments(*radio_, doc, {ExtraText("TheRadio"), ExtraText("CompareCurrent"), false});
    if (changes.rows.empty()) {
        ShowMsgBox(Lang().Confirmation, ExtraText("WriteChangesNothing"), MsgInfo);
        OkButton()->setEnabled(true);
        return;
    }
    // The count and the question; the list itself behind the box's details.
    std::string list;
    for (const ImageDifference& row : changes.rows) list += DifferenceText(row) + "\n";
    const std::string text = WriteSummary(changes) + "\n\n" + S(Q(ExtraText("WriteAsk")).arg(Q(backup)));
    if (ShowMsgBox(Lang().Confirmation, text, MsgYesNo, list) != MsgYes) {
        OkButton()->setEnabled(true);
        return;
    }
    QTimer::singleShot(TransferSession::AfterReadGapMs, this, [this] {
        if (!isVisible()) return;
        runner_->Attach();
        session_->AllowHandshakeRetry();
        TransferDialog::StartTransfer();
    });
}

// Wait 50 ms, set the line up, open; no close and no flush first.
void TfWriteRadio::OpenPort() {
    QTimer::singleShot(TransferSession::FlushPauseMs, this, [this] {
        ApplyRadioLineSettings(myPort, All().PortName, All().BaudRate);
        PortOpened(myPort.Open());
    });
}

// What was written goes through the read session again, compared instead
// of taken: the image in the program stays as it is.
void TfWriteRadio::StartVerification() {
    const auto& image = All().Doc.Image;
    verify_ = std::make_unique<ReadSession>(
        PortNumber(All().PortName), All().Doc,
        std::vector<std::uint8_t>(image.begin(), image.begin() + WriteSession::Blocks * Layout::BlockSize));
    presenter_.SetKind(TransferKind::Verify);
    verifyRunner_ = std::make_unique<SessionRunner>(*verify_, myPort, Hooks(*verify_));
    verifyRunner_->SetLog(&log_);
    verifyRunner_->Execute(verify_->Start());
}

TransferDialog::Shown TfWriteRadio::Message(LinkMessage message, const TransferSession& session) const {
    // The read before is a step of the write, which is what the user asked for;
    // a write to be verified reports once, with the verification.
    if ((message == LinkMessage::ReadOk && &session == before_.get()) ||
        (message == LinkMessage::WriteOk && verifyAfter_))
        return {};
    if (message != LinkMessage::VerifyFailed || &session != verify_.get())
        return TransferDialog::Message(message, session);
    const std::vector<std::string> lines = VerifyDifferences(All().Doc, *verify_);
    constexpr std::size_t Listed = 10;
    Shown shown{MessageText(message), {}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < Listed) shown.text += "\n" + lines[i];
        shown.details += lines[i] + "\n";
    }
    if (lines.size() > Listed) shown.text += "\n" + S(Q(ExtraText("MoreNotes")).arg(lines.size() - Listed));
    return shown;
}

void TfWriteRadio::Started(const TransferSession& session) {
    const char* step = &session == before_.get() ? "StepReading" : &session == verify_.get() ? "StepVerifying" : "StepWriting";
    lbStep->setText(Q(ExtraText(step)));
}

bool TfWriteRadio::GoesOn(const TransferSession& session, LinkOutcome outcome) {
    if (&session == before_.get()) {
        if (outcome != LinkOutcome::Completed) return false;
        QTimer::singleShot(0, this, &TfWriteRadio::AfterRead);  // once the runner is done with this list
        return true;
    }
    if (&session != session_.get() || outcome != LinkOutcome::Completed || !verifyAfter_) return false;
    StartVerification();
    return true;
}

void TfWriteRadio::BeforeStart() {
    verifyRunner_.reset();
    verify_.reset();
    verifyAfter_ = cxVerify->isChecked();
    presenter_.SetKind(TransferKind::Write);
    runner_->Attach();
}

void TfWriteRadio::done(int result) {
    cancelledPartWritten_ = session_->AttemptRunning() && session_->LeftPartWritten();
    if (beforeRunner_) beforeRunner_->Stop();
    if (verifyRunner_) verifyRunner_->Stop();
    TransferDialog::done(result);
}

void RunWriteRadio(QWidget* parent, bool alwaysReadFirst) {
    for (;;) {
        TfWriteRadio dialog(parent, alwaysReadFirst);
        RunModal(dialog);
        if (!dialog.CancelledPartWritten()) return;
        if (ShowMsgBox(Lang().Confirmation, ExtraText("WriteAgain"), MsgYesNo) != MsgYes) return;
    }
}
