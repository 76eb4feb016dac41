/*
 * The write dialog runs a WriteSession on the chosen port over the program's document, with a
 * check box tied to the global VerifyWrite setting. When a write ends as Completed and the box is
 * ticked, Finished starts a ReadSession and its own SessionRunner on the same port, through the
 * same hooks. That session compares the radio against a copy of the written part of the image.
 * BeforeStart drops any earlier verification before a new write, and done stops a running one
 * before the dialog closes.
 */
#include "WriteRadio.h"

#include <QCheckBox>
#include <QTimer>
#include <QVBoxLayout>

#include "PortNames.h"
#include "core/Globals.h"

TfWriteRadio::TfWriteRadio(QWidget* parent)
    : TransferDialog("fWriteRadio", "Write data to radio", TransferKind::Write, WriteSession::Blocks - 1,
                     std::make_unique<WriteSession>(PortNumber(All().PortName), All().Doc), parent) {
    cxVerify = new QCheckBox("Verify after writing", this);
    cxVerify->setObjectName("cxVerify");
    cxVerify->setChecked(All().VerifyWrite != 0);
    Column()->insertWidget(1, cxVerify);
    connect(cxVerify, &QCheckBox::toggled, this, [](bool on) { All().VerifyWrite = on ? 1 : 0; });
}

// Wait 50 ms, set the line up, open; no close and no flush first.
void TfWriteRadio::OpenPort() {
    QTimer::singleShot(TransferSession::FlushPauseMs, this, [this] {
        ApplyRadioLineSettings(myPort, All().PortName, All().BaudRate);
        PortOpened(myPort.Open());
    });
}

void TfWriteRadio::Finished(LinkOutcome outcome) {
    // verify_ is set as soon as a verification starts, so a Finished that arrives while it exists
    // starts no second one.
    if (outcome == LinkOutcome::Completed && !verify_ && cxVerify->isChecked()) StartVerification();
}

// What was written goes through the read session again, compared instead
// of taken: the image in the program stays as it is.
void TfWriteRadio::StartVerification() {
    const auto& image = All().Doc.Image;
    // The expected bytes are blocks 0 to Blocks - 1, the part the write session sends, copied into
    // a vector of their own.
    verify_ = std::make_unique<ReadSession>(
        PortNumber(All().PortName), All().Doc,
        std::vector<std::uint8_t>(image.begin(), image.begin() + WriteSession::Blocks * Layout::BlockSize));
    presenter_.SetKind(TransferKind::Verify);
    verifyRunner_ = std::make_unique<SessionRunner>(*verify_, myPort, Hooks());
    verifyRunner_->Execute(verify_->Start());
}

std::string TfWriteRadio::Text(LinkMessage message) const {
    std::string text = TransferDialog::Text(message);
    if (message == LinkMessage::VerifyFailed && verify_)
        for (int block : verify_->DifferingBlocks()) text += " " + std::to_string(block);
    return text;
}

void TfWriteRadio::BeforeStart() {
    // The runner goes first: it holds a reference to *verify_, and resetting the session first
    // would leave it pointing at a destroyed session.
    verifyRunner_.reset();
    verify_.reset();
    presenter_.SetKind(TransferKind::Write);
    runner_->Attach();
}

void TfWriteRadio::done(int result) {
    // A verification still running is stopped before the base dialog closes.
    if (verifyRunner_) verifyRunner_->Stop();
    TransferDialog::done(result);
}
