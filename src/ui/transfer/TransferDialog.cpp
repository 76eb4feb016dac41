// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransferDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "files/SafeFile.h"
#include "link/PortMessages.h"
#include "ui/ApplyLanguage.h"
#include "ui/FileDialogs.h"
#include "ui/MsgBox.h"
#include "ui/Placement.h"
#include "ui/QtText.h"

// presenter_ greys or enables OK and accepts the dialog; the bar starts at 0 of progressMax until
// the runner announces its own maximum.
TransferDialog::TransferDialog(const char* name, const char* caption, TransferKind kind, int progressMax,
                               QWidget* parent)
    : QDialog(parent), presenter_(kind, [this](bool on) { btnOk->setEnabled(on); }, [this] { accept(); }) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // column_ is kept so subclasses can insert widgets through Column().
    auto* column = column_ = new QVBoxLayout(this);
    pBar = new QProgressBar(this);
    pBar->setObjectName("pBar");
    pBar->setFixedWidth(325);
    pBar->setRange(0, progressMax);
    pBar->setValue(0);
    column->addWidget(pBar);
    lbGuide = new QLabel(this);
    lbGuide->setObjectName("lbGuide");
    lbGuide->setWordWrap(true);
    lbGuide->setProperty(ListTagProperty, TagNeverTranslated);  // filled from the message table when shown
    column->addWidget(lbGuide);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton("&Ok", this);
    btnOk->setObjectName("btnOk");
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    // Enter means OK, also while OK is grey during a transfer; it never cancels.
    btnOk->setDefault(true);
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOk, &QPushButton::clicked, this, &TransferDialog::btnOkClick);
    // Cancel is safe at any moment: the port closes, nothing more is sent.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TransferDialog::Prepare() {
    // The runner is built on *job_, so it is dropped before the job it refers to is replaced.
    runner_.reset();
    job_ = MakeJob();
    runner_ = std::make_unique<SessionRunner>(*job_, myPort, Hooks());
    // The runner records every step into log_, which SaveLog writes out.
    runner_->SetLog(&log_);
}

TransferDialog::Shown TransferDialog::Message(LinkMessage message) const {
    // The default text comes from the job's session with the port name and the port's error text,
    // and has no details.
    return {TransferMessageText(message, job_->Session(), All().PortName, myPort.ErrorText()), {}};
}

bool TransferDialog::Ask(LinkMessage message) {
    return ShowMsgBox(Lang().Confirmation, MessageText(message), MsgYesNo) == MsgYes;
}

RunnerHooks TransferDialog::Hooks() {
    RunnerHooks hooks;
    hooks.message = [this](LinkMessage m) {
        const Shown shown = Message(m);
        // An empty text means this dialog does not show that message.
        if (shown.text.empty()) return;
        // Success messages, and failures with nothing logged, get a plain box; a failure with a
        // log also offers to save it.
        if (!ReportsFailure(m) || log_.Empty()) {
            ShowMsgBox(Lang().Confirmation, shown.text, ReportsFailure(m) ? MsgWarning : MsgInfo, shown.details);
            return;
        }
        // A failure offers what went over the line, for a report.
        if (ShowMsgBox(Lang().Confirmation, shown.text, MsgWarningSaveLog, shown.details) == MsgSaveLog) SaveLog();
    };
    hooks.question = [this](LinkMessage m) { return Ask(m); };
    hooks.progressMax = [this](int value) { pBar->setRange(0, value); };
    // Clamped because QProgressBar ignores a value above its maximum.
    hooks.progress = [this](int value) { pBar->setValue(std::min(value, pBar->maximum())); };
    hooks.started = [this] { presenter_.Started(); };
    hooks.finished = [this](LinkOutcome outcome) {
        // When a subclass's Ended returns true, it has already handled the outcome and the
        // presenter is skipped.
        if (!Ended(outcome)) presenter_.Present(outcome, job_->PartWritten());
    };
    return hooks;
}

void TransferDialog::Present(LinkOutcome outcome, TransferKind kind) {
    // Lets a subclass present under another kind, for example a verify failure rather than a
    // write.
    presenter_.SetKind(kind);
    presenter_.Present(outcome, job_->PartWritten());
}

void TransferDialog::SaveLog() {
    const QString path = ChooseLogToSave(this);
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty()) return;
    try {
        WriteFileSafely(S(path), log_.Text());
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    }
}

TransferDialog::~TransferDialog() {
    // The runner goes before the port it works on is closed.
    runner_.reset();
    myPort.Close();
}

void TransferDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Language, guidance, centring and opening the port happen on the first show only.
    if (shown_) return;
    shown_ = true;
    ApplyLanguage(this, false);
    lbGuide->setText(Q(TransferGuidance("GuideTransfer", All().PortName)));
    CentreOnMainWindow(this);
    OpenPort();
}

void TransferDialog::PortOpened(bool ok) {
    // Success does nothing here; the transfer waits for OK.
    if (!ok) runner_->Execute(job_->OnPortError());
}

// OK goes grey at once: a second click or Enter during the start-up pause
// must not start a second job on the same port.
void TransferDialog::btnOkClick() {
    btnOk->setEnabled(false);
    // Each OK starts from an empty log and a fresh job, built from what the window shows now.
    log_.Clear();
    Prepare();
    runner_->Execute(job_->Start());
}

void TransferDialog::done(int result) {
    presenter_.Stop();
    // runner_ may still be null if no job was ever prepared.
    if (runner_) runner_->Stop();
    myPort.Close();
    QDialog::done(result);
}
