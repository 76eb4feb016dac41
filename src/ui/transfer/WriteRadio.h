// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "link/ReadSession.h"
#include "TransferDialog.h"
#include "link/WriteSession.h"

class QCheckBox;
class QLabel;

// Writes the image into the radio; on request reads it back and compares.
// With "Read the radio first" the radio is read before: what it held is
// kept as a backup, what the write changes is shown and asked about once,
// and a radio of another model is found before anything is written.
class TfWriteRadio : public TransferDialog {
    Q_OBJECT

public:
    // `alwaysReadFirst`: a restore, which always shows what it changes.
    explicit TfWriteRadio(QWidget* parent = nullptr, bool alwaysReadFirst = false);
    QCheckBox* VerifyBox() const { return cxVerify; }
    QCheckBox* ReadFirstBox() const { return cxReadFirst; }
    QLabel* StepLabel() const { return lbStep; }
    // Cancel came while the radio held part of the write.
    bool CancelledPartWritten() const { return cancelledPartWritten_; }

protected:
    void OpenPort() override;
    Shown Message(LinkMessage message, const TransferSession& session) const override;
    void Started(const TransferSession& session) override;
    bool GoesOn(const TransferSession& session, LinkOutcome outcome) override;
    void BeforeStart() override;
    void StartTransfer() override;
    void done(int result) override;

private:
    void StartVerification();
    void ReadFirst();
    void AfterRead();

    QLabel* lbStep = nullptr;  // "Writing…", "Verifying…"
    QCheckBox* cxVerify = nullptr;
    QCheckBox* cxReadFirst = nullptr;
    bool verifyAfter_ = false;  // chosen when the write started
    bool cancelledPartWritten_ = false;
    std::unique_ptr<RadioDocument> radio_;  // what the radio held before the write
    std::unique_ptr<ReadSession> before_;
    std::unique_ptr<SessionRunner> beforeRunner_;
    std::unique_ptr<ReadSession> verify_;
    std::unique_ptr<SessionRunner> verifyRunner_;
};

// The write window, run modally; after a Cancel that left the radio with part
// of the write, the user is asked whether to write again.
void RunWriteRadio(QWidget* parent, bool alwaysReadFirst = false);
