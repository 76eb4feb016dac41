// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The read and write dialogs: a progress bar, OK and Cancel, a port opened
// when the dialog is shown, and a session run by a SessionRunner.

#include <QDialog>
#include <memory>

#include "OutcomePresenter.h"
#include "link/QtComPort.h"
#include "link/SessionRunner.h"
#include "link/TransferLog.h"
#include "link/TransferSession.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class TransferDialog : public QDialog {
    Q_OBJECT

public:
    QProgressBar* ProgressBar() const { return pBar; }
    QPushButton* OkButton() const { return btnOk; }
    QPushButton* CancelButton() const { return btnCancel; }
    QLabel* Guidance() const { return lbGuide; }
    const TransferLog& Log() const { return log_; }
    bool PortOpen() const { return myPort.IsOpen(); }
    const TransferSession& Session() const { return *session_; }

protected:
    TransferDialog(const char* name, const char* caption, TransferKind kind, int progressMax,
                   std::unique_ptr<TransferSession> session, QWidget* parent);
    ~TransferDialog() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    // Opens the port as this transfer does, then reports through PortOpened.
    virtual void OpenPort() = 0;
    void PortOpened(bool ok);  // a failure shows PortError once and closes the dialog
    // A message as this dialog shows it; no text: not shown.
    struct Shown {
        std::string text;
        std::string details;  // behind the box's details
    };
    virtual Shown Message(LinkMessage message, const TransferSession& session) const;
    // An attempt of `session` began.
    virtual void Started(const TransferSession&) {}
    // An attempt of `session` is over: true when the dialog goes on with
    // another session (a verification), and the outcome is not presented.
    virtual bool GoesOn(const TransferSession&, LinkOutcome) { return false; }
    QVBoxLayout* Column() const { return column_; }
    // What the dialog does for the actions of `session`.
    RunnerHooks Hooks(const TransferSession& session);
    // OK starts a session; a dialog that ran another one takes the port back.
    virtual void BeforeStart() {}
    // What OK starts: the dialog's session.
    virtual void StartTransfer();

    QtComPort myPort;
    TransferLog log_;  // this window's last transfer, every session of it
    std::unique_ptr<TransferSession> session_;
    OutcomePresenter presenter_;

private:
    void btnOkClick();
    void SaveLog();  // asks where, then writes the log as text

    QProgressBar* pBar = nullptr;
    QLabel* lbGuide = nullptr;  // what to do before OK, and the port
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QVBoxLayout* column_ = nullptr;

protected:
    std::unique_ptr<SessionRunner> runner_;

private:
    bool shown_ = false;
};
