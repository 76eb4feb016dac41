// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The read and write dialogs: a progress bar, OK and Cancel, a port opened
// when the dialog is shown, and a transfer job (link/RadioJob.h) run by a
// SessionRunner. The dialog only presents what the job reports.

#include <QDialog>
#include <memory>

#include "OutcomePresenter.h"
#include "link/QtComPort.h"
#include "link/RadioJob.h"
#include "link/SessionRunner.h"
#include "link/TransferLog.h"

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
    const RadioJob& Job() const { return *job_; }
    const TransferSession& Session() const { return job_->Session(); }

protected:
    TransferDialog(const char* name, const char* caption, TransferKind kind, int progressMax, QWidget* parent);
    ~TransferDialog() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    // Opens the port as this transfer does, then reports through PortOpened.
    virtual void OpenPort() = 0;
    void PortOpened(bool ok);  // a failure shows PortError once and closes the dialog
    // The job OK starts, with what the window asks for now.
    virtual std::unique_ptr<RadioJob> MakeJob() = 0;
    // A message as this dialog shows it; no text: not shown.
    struct Shown {
        std::string text;
        std::string details;  // behind the box's details
    };
    virtual Shown Message(LinkMessage message) const;
    // The job's questions: Yes is true.
    virtual bool Ask(LinkMessage message);
    // The job is over: true when the dialog took care of what follows itself.
    virtual bool Ended(LinkOutcome) { return false; }
    QVBoxLayout* Column() const { return column_; }
    // The window's step after the job, as the step it ended in had it.
    void Present(LinkOutcome outcome, TransferKind kind);
    // A job of the dialog's: made at once (a port that cannot be opened reports through it) and anew for each OK.
    void Prepare();

    QtComPort myPort;
    TransferLog log_;  // this window's last transfer, every step of it
    std::unique_ptr<RadioJob> job_;
    OutcomePresenter presenter_;

private:
    void btnOkClick();
    void SaveLog();  // asks where, then writes the log as text
    RunnerHooks Hooks();

    QProgressBar* pBar = nullptr;
    QLabel* lbGuide = nullptr;  // what to do before OK, and the port
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QVBoxLayout* column_ = nullptr;
    std::unique_ptr<SessionRunner> runner_;
    bool shown_ = false;
};
