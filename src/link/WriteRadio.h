/*
 * Declares the write dialog, which keeps its own read session and runner for the optional check
 * after writing, next to the write session handed to the base dialog.
 */
#pragma once
#include <memory>

#include "ReadSession.h"
#include "TransferDialog.h"
#include "WriteSession.h"

class QCheckBox;

// Writes the image into the radio; on request reads it back and compares.
class TfWriteRadio : public TransferDialog {
    Q_OBJECT

public:
    explicit TfWriteRadio(QWidget* parent = nullptr);
    QCheckBox* VerifyBox() const { return cxVerify; }

protected:
    void OpenPort() override;
    void Finished(LinkOutcome outcome) override;
    std::string Text(LinkMessage message) const override;
    void BeforeStart() override;
    void done(int result) override;

private:
    void StartVerification();

    QCheckBox* cxVerify = nullptr;
    // Null until a verification starts and again after BeforeStart.
    std::unique_ptr<ReadSession> verify_;
    std::unique_ptr<SessionRunner> verifyRunner_;
};
