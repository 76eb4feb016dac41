// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeveralRadiosDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "PortNames.h"
#include "WriteRecord.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "ui/ApplyLanguage.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"

namespace {

// Status labels show one line, so line breaks in a message become spaces.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

// Builds one row for each serial port present when the window opens. The rows are never added to
// after this, which keeps the row references held by Start's hooks valid.
TfSeveralRadios::TfSeveralRadios(QWidget* parent) : QDialog(parent) {
    setObjectName("fSeveralRadios");
    setWindowTitle("Write To Several Radios");
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    for (const PresentPort& port : PresentSerialPorts()) {
        Row row;
        row.port = port.name;
        row.check = new QCheckBox(Q(port.name + "  " + port.device), this);
        row.check->setObjectName(Q("cx" + port.name));
        // Its text is the port name and device, so it is tagged never to be translated.
        row.check->setProperty(ListTagProperty, TagNeverTranslated);
        // A row starts checked only when its port reports Ready.
        row.check->setChecked(port.state == PresentPort::Ready);
        row.bar = new QProgressBar(this);
        row.bar->setObjectName(Q("pb" + port.name));
        row.status = new QLabel(this);
        row.status->setObjectName(Q("lb" + port.name));
        row.status->setProperty(ListTagProperty, TagNeverTranslated);
        row.status->setMinimumWidth(260);
        const int at = static_cast<int>(rows_.size());
        grid->addWidget(row.check, at, 0);
        grid->addWidget(row.bar, at, 1);
        grid->addWidget(row.status, at, 2);
        // Moved because the row owns its job through a unique_ptr.
        rows_.push_back(std::move(row));
    }
    // With no port present, this note is shown and Start stays disabled.
    if (rows_.empty()) {
        auto* none = new QLabel("No serial port is present: plug the cables in and open this window again.", this);
        none->setObjectName("lbNone");
        column->addWidget(none);
    }
    cxReadFirst = new QCheckBox("Read the radio first (about 31 s at 4800 baud)", this);
    cxReadFirst->setObjectName("cxReadFirst");
    // Both boxes start from the saved settings, and Start writes them back.
    cxReadFirst->setChecked(All().ReadBeforeWrite != 0);
    column->addWidget(cxReadFirst);
    cxVerify = new QCheckBox("Verify after writing", this);
    cxVerify->setObjectName("cxVerify");
    cxVerify->setChecked(All().VerifyWrite != 0);
    column->addWidget(cxVerify);
    auto* logLine = new QHBoxLayout;
    auto* lbLog = new QLabel("Log file (CSV, a row per radio):", this);
    lbLog->setObjectName("lbLog");
    edLog = new QLineEdit(this);
    edLog->setObjectName("edLog");
    lbLog->setBuddy(edLog);
    logLine->addWidget(lbLog);
    logLine->addWidget(edLog, 1);
    column->addLayout(logLine);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnStart = new QPushButton("&Start", this);
    btnStart->setObjectName("btnStart");
    btnStart->setEnabled(!rows_.empty());
    btnClose = new QPushButton("&Close", this);
    btnClose->setObjectName("btnClose");
    buttons->addWidget(btnStart);
    buttons->addWidget(btnClose);
    column->addLayout(buttons);
    connect(btnStart, &QPushButton::clicked, this, &TfSeveralRadios::Start);
    // Close goes through reject, which does nothing while radios are being written.
    connect(btnClose, &QPushButton::clicked, this, &TfSeveralRadios::reject);
    ApplyLanguage(this, false);
}

TfSeveralRadios::~TfSeveralRadios() = default;

bool TfSeveralRadios::Running() const { return running_; }

void TfSeveralRadios::reject() {
    // Esc and the title bar's close button also end up here, so the window and the jobs its rows
    // own stay open while running.
    if (!running_) QDialog::reject();
}

// The checked rows, each with a job of its own on a copy of the image.
void TfSeveralRadios::Start() {
    // The settings are saved even when no row turns out to be checked.
    All().ReadBeforeWrite = cxReadFirst->isChecked() ? 1 : 0;
    All().VerifyWrite = cxVerify->isChecked() ? 1 : 0;
    const RadioWriteOptions options{.readFirst = cxReadFirst->isChecked(), .verify = cxVerify->isChecked()};
    bool any = false;
    for (Row& row : rows_) {
        // Every row's earlier job is dropped, so a row left unchecked this time has no job and is
        // left out of the all-done check and the log.
        row.job.reset();
        if (!row.check->isChecked()) continue;
        RadioWriteJob::Hooks hooks;
        // The hooks hold a reference to the row, so they depend on rows_ never growing while jobs
        // live.
        hooks.note = [this, &row](RadioWriteNote note, const std::string& text) {
            // Difference and BackupKept notes are not shown, and Unchanged leaves the status as it
            // was. OtherModel fills its text into the RadioModel template.
            if (note == RadioWriteNote::Difference || note == RadioWriteNote::BackupKept) return;
            if (note == RadioWriteNote::OtherModel)
                row.status->setText(Q(Filled(ExtraText("RadioModel"), text)));
            else if (note == RadioWriteNote::NoBackup)
                row.status->setText(Q(text));
            else if (note != RadioWriteNote::Unchanged)
                row.status->setText(Q(OneLine(text)));
        };
        hooks.changed = [this, &row] { Show(row); };
        row.job = std::make_unique<RadioWriteJob>(row.port, All().Doc, options, hooks);
        any = true;
    }
    // If nothing is checked, the buttons stay enabled and running_ stays false.
    if (!any) return;
    running_ = true;
    btnStart->setEnabled(false);
    btnClose->setEnabled(false);
    for (Row& row : rows_) row.check->setEnabled(false);
    // All jobs are created before any begins, so Show's all-done check counts every job of this
    // run.
    for (Row& row : rows_)
        if (row.job) row.job->Begin();
}

void TfSeveralRadios::Show(Row& row) {
    const RadioWriteJob& job = *row.job;
    // Indexed by the step's value, so the array follows the order of the steps before Done.
    static const char* steps[] = {"StepReading", "StepWriting", "StepVerifying"};
    if (job.CurrentStep() != RadioWriteJob::Step::Done) {
        row.bar->setMaximum(job.ProgressMax());
        // The value is clamped to the maximum: a progress of 130 against a maximum of 128 shows
        // 128.
        row.bar->setValue(std::min(job.Progress(), job.ProgressMax()));
        row.status->setText(Q(ExtraText(steps[static_cast<int>(job.CurrentStep())])));
        return;
    }
    if (job.Ok()) {
        row.bar->setValue(row.bar->maximum());
        // A job that wrote nothing shows Unchanged. One whose verification answered "ok" shows
        // Verified, and any other written job shows Written.
        row.status->setText(Q(ExtraText(!job.Written()                 ? "RadioUnchanged"
                                         : job.Verification() == "ok" ? "RadioVerified"
                                                                      : "RadioWritten")));
    } else {
        // On failure the bar stays where the job stopped, and the status carries the last message
        // on one line.
        row.status->setText(Q(Filled(ExtraText("RadioFailed"), OneLine(job.LastMessage()))));
    }
    // The run is over once no row holds a job that is not yet Done. Rows without a job do not
    // count.
    if (std::none_of(rows_.begin(), rows_.end(), [](const Row& r) {
            return r.job && r.job->CurrentStep() != RadioWriteJob::Step::Done;
        }))
        AllOver();
}

// The log, and the rows that went well unchecked: Start again retries the others alone.
void TfSeveralRadios::AllOver() {
    // The jobs are collected in row order for the record. Rows whose job went well are unchecked,
    // so Start again retries only the others.
    running_ = false;
    std::vector<const RadioWriteJob*> jobs;
    for (Row& row : rows_) {
        row.check->setEnabled(true);
        if (!row.job) continue;
        jobs.push_back(row.job.get());
        if (row.job->Ok()) row.check->setChecked(false);
    }
    btnStart->setEnabled(true);
    btnClose->setEnabled(true);
    const std::string log = S(edLog->text().trimmed());
    // An empty log field writes no record. The record gets one empty string per job, and if
    // appending fails, an error box names the file.
    if (!log.empty() && !AppendWriteRecord(log, jobs, std::vector<std::string>(jobs.size())))
        ShowErrorBox(Filled(ExtraText("RecordFailed"), log));
}
