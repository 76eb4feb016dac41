// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "TransferDialog.h"
#include "core/DocumentSession.h"

class QCheckBox;
class QLabel;

// Writes the session's document into the radio; on request reads it back
// and compares. With "Read the radio first" the radio is read before: what
// it held is kept as a backup, what the write changes is shown and asked
// about once, and a radio of another model is found before anything is
// written. Without it, only the radio's block 0 is read, which the write
// keeps as it is.
class TfWriteRadio : public TransferDialog {
    Q_OBJECT

public:
    // `alwaysReadFirst`: a restore, which always shows what it changes.
    explicit TfWriteRadio(DocumentSession& session, QWidget* parent = nullptr, bool alwaysReadFirst = false);
    QCheckBox* VerifyBox() const { return cxVerify; }
    QCheckBox* ReadFirstBox() const { return cxReadFirst; }
    QLabel* StepLabel() const { return lbStep; }
    // Cancel came while the radio held part of the write.
    bool CancelledPartWritten() const { return cancelledPartWritten_; }

protected:
    void OpenPort() override;
    std::unique_ptr<RadioJob> MakeJob() override;
    Shown Message(LinkMessage message) const override;
    bool Ask(LinkMessage message) override;
    bool Ended(LinkOutcome outcome) override;
    void done(int result) override;

private:
    DocumentSession& document_;
    QLabel* lbStep = nullptr;  // "Writing…", "Verifying…"
    QCheckBox* cxVerify = nullptr;
    QCheckBox* cxReadFirst = nullptr;
    JobStep step_ = JobStep::Idle;  // the step begun last
    bool verifying_ = false;        // the write under way is read back
    bool cancelledPartWritten_ = false;
};

// The write window, run modally; after a Cancel that left the radio with part
// of the write, the user is asked whether to write again.
void RunWriteRadio(DocumentSession& session, QWidget* parent, bool alwaysReadFirst = false);
