// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeveralRadiosDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "link/PortNames.h"
#include "link/TransferSession.h"
#include "link/WriteRecord.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "ui/ApplyLanguage.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"

namespace {

// Writes one image to every checked serial port, and each row holds its port's checkbox, progress
// bar, status label and its own RadioWriteJob. In plain mode Start makes a job for each checked
// row and begins them; Show updates a row on every job change, and AllOver ends the run once no
// job is still going and appends the CSV log. In next-radio mode a one-second timer probes the
// waiting and written ports through search_: a radio found on a waiting port starts a write, and a
// written port goes back to waiting after two silent probes. running_ blocks Close while writes
// run, and watching_ marks the watch.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

TfSeveralRadios::TfSeveralRadios(const RadioDocument& doc, QWidget* parent)
    : QDialog(parent), search_(All().BaudRate), doc_(doc) {
    setObjectName("fSeveralRadios");
    setWindowTitle("Write To Several Radios");
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    // Rows are made once, from the ports present now, and ports that are ready start checked.
    for (const PresentPort& port : PresentSerialPorts()) {
        Row row;
        row.port = port.name;
        row.check = new QCheckBox(Q(port.name + "  " + port.device), this);
        row.check->setObjectName(Q("cx" + port.name));
        row.check->setProperty(ListTagProperty, TagNeverTranslated);
        row.check->setChecked(port.state == PresentPort::Ready);
        row.bar = new QProgressBar(this);
        row.bar->setObjectName(Q("pb" + port.name));
        row.status = new QLabel(this);
        row.status->setObjectName(Q("lb" + port.name));
        row.status->setProperty(ListTagProperty, TagNeverTranslated);
        row.status->setMinimumWidth(260);
        // `at` is the row's index before the push, used as its grid row.
        const int at = static_cast<int>(rows_.size());
        grid->addWidget(row.check, at, 0);
        grid->addWidget(row.bar, at, 1);
        grid->addWidget(row.status, at, 2);
        // JobHooks captures references to these rows, so rows_ must not grow after construction,
        // or those references would dangle.
        rows_.push_back(std::move(row));
    }
    if (rows_.empty()) {
        auto* none = new QLabel("No serial port is present: plug the cables in and open this window again.", this);
        none->setObjectName("lbNone");
        column->addWidget(none);
    }
    cxReadFirst = new QCheckBox("Read the radio first (about 31 s at 4800 baud)", this);
    cxReadFirst->setObjectName("cxReadFirst");
    // Both checkboxes start from the global settings, and Options writes them back.
    cxReadFirst->setChecked(All().ReadBeforeWrite != 0);
    column->addWidget(cxReadFirst);
    cxVerify = new QCheckBox("Verify after writing (about 31 s at 4800 baud)", this);
    cxVerify->setObjectName("cxVerify");
    cxVerify->setChecked(All().VerifyWrite != 0);
    column->addWidget(cxVerify);
    cxNextRadio = new QCheckBox("Next radio: write each radio that answers on a checked port, one after another", this);
    cxNextRadio->setObjectName("cxNextRadio");
    column->addWidget(cxNextRadio);
    watch_ = new QTimer(this);
    watch_->setInterval(1000);
    connect(watch_, &QTimer::timeout, this, &TfSeveralRadios::Watch);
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
    // With no port present, Start stays disabled.
    btnStart->setEnabled(!rows_.empty());
    btnClose = new QPushButton("&Close", this);
    btnClose->setObjectName("btnClose");
    buttons->addWidget(btnStart);
    buttons->addWidget(btnClose);
    column->addLayout(buttons);
    connect(btnStart, &QPushButton::clicked, this, &TfSeveralRadios::Start);
    connect(btnClose, &QPushButton::clicked, this, &TfSeveralRadios::reject);
    ApplyLanguage(this, false);
}

TfSeveralRadios::~TfSeveralRadios() = default;

bool TfSeveralRadios::Running() const { return running_; }

void TfSeveralRadios::reject() {
    // Close first ends a next-radio watch, which StopWatching refuses while a radio is being
    // written; the dialog closes only once running_ is false.
    if (watching_) StopWatching();
    if (!running_) QDialog::reject();
}

RadioWriteOptions TfSeveralRadios::Options() {
    // The choices are saved in the global settings each time a job is made, so the next dialog
    // starts with them.
    All().ReadBeforeWrite = cxReadFirst->isChecked() ? 1 : 0;
    All().VerifyWrite = cxVerify->isChecked() ? 1 : 0;
    return {.readFirst = cxReadFirst->isChecked(), .verify = cxVerify->isChecked()};
}

RadioWriteJob::Hooks TfSeveralRadios::JobHooks(Row& row) {
    RadioWriteJob::Hooks hooks;
    // The note handler ignores differences and kept backups; for an other-model note it fills the
    // text into RadioModel, shows a no-backup note as it is, and puts every other note except
    // Unchanged on one line.
    hooks.note = [&row](RadioWriteNote note, const std::string& text) {
        if (note == RadioWriteNote::Difference || note == RadioWriteNote::BackupKept) return;
        if (note == RadioWriteNote::OtherModel)
            row.status->setText(Q(Filled(ExtraText("RadioModel"), text)));
        else if (note == RadioWriteNote::NoBackup)
            row.status->setText(Q(text));
        else if (note != RadioWriteNote::Unchanged)
            row.status->setText(Q(OneLine(text)));
    };
    // Every change of the job redraws its row through Show.
    hooks.changed = [this, &row] { Show(row); };
    return hooks;
}

// The checked rows, each with a job of its own on a copy of the image; in
// the next-radio mode, the watch over the checked ports begins.
void TfSeveralRadios::Start() {
    const RadioWriteOptions options = Options();
    bool any = false;
    for (Row& row : rows_) {
        // Every row drops its old job and watch state, unchecked rows included, so each run starts
        // afresh.
        row.job.reset();
        row.watch = Row::Watch::Off;
        if (!row.check->isChecked()) continue;
        any = true;
        if (cxNextRadio->isChecked()) {
            row.watch = Row::Watch::Waiting;
            row.status->setText(Q(ExtraText("WaitingForRadio")));
            continue;
        }
        // The job is built on the document and given hooks that reference this row.
        row.job = std::make_unique<RadioWriteJob>(row.port, doc_, options, JobHooks(row));
    }
    // With nothing checked nothing changes, and Start stays enabled.
    if (!any) return;
    running_ = true;
    btnStart->setEnabled(false);
    btnClose->setEnabled(false);
    cxNextRadio->setEnabled(false);
    for (Row& row : rows_) row.check->setEnabled(false);
    if (cxNextRadio->isChecked()) {
        // Close ends the watch once no radio is being written.
        watching_ = true;
        // Close stays enabled here, so that reject can end the watch.
        btnClose->setEnabled(true);
        // The first probe runs at once, not one second later.
        Watch();
        watch_->start();
        return;
    }
    // Only checked rows have a job here, and each is begun in row order.
    for (Row& row : rows_)
        if (row.job) row.job->Begin();
}

// Every port that waits for a radio, or whose radio is written and may have
// been taken away, is asked whether a radio is there; nothing is written.
void TfSeveralRadios::Watch() {
    // A tick that comes while the last probe still runs is skipped, so probes never overlap.
    if (!watching_ || search_.Running()) return;
    std::vector<PresentPort> ports;
    for (const Row& row : rows_)
        if (row.watch == Row::Watch::Waiting || row.watch == Row::Watch::Written)
            ports.push_back({row.port, PortDevicePath(row.port), PresentPort::Ready});
    if (!ports.empty()) search_.Start([this](const std::vector<PortProbe>& results) { Watched(results); }, ports);
}

void TfSeveralRadios::Watched(const std::vector<PortProbe>& results) {
    // Results that arrive after the watch stopped are dropped.
    if (!watching_) return;
    for (const PortProbe& probe : results) {
        auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.port == probe.name; });
        if (row == rows_.end()) continue;
        const bool radio = probe.result == PortProbe::Radio;
        if (row->watch == Row::Watch::Waiting && radio) {
            row->watch = Row::Watch::Writing;
            row->job = std::make_unique<RadioWriteJob>(row->port, doc_, Options(), JobHooks(*row));
            row->status->setText(Q(ExtraText("StepReading")));
            // The radio leaves the probe's session before the write's handshake.
            QTimer::singleShot(TransferSession::AfterReadGapMs, this, [job = row->job.get()] { job->Begin(); });
        } else if (row->watch == Row::Watch::Written) {
            // Twice silent: taken away, not just slow to answer after its write.
            row->silentProbes = radio ? 0 : row->silentProbes + 1;
            // Silent, then silent gives 2, and the row waits again; silent, answer, silent counts
            // 1, 0, 1, and the row stays written.
            if (row->silentProbes >= 2) {
                row->watch = Row::Watch::Waiting;
                // The bar is cleared for the next radio.
                row->bar->setValue(0);
                row->status->setText(Q(ExtraText("WaitingForRadio")));
            }
        }
    }
}

void TfSeveralRadios::StopWatching() {
    // While any radio is being written the watch stays on, and reject then leaves the dialog open.
    if (std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.watch == Row::Watch::Writing; })) return;
    watching_ = false;
    watch_->stop();
    running_ = false;
    for (Row& row : rows_) {
        row.watch = Row::Watch::Off;
        // The checkboxes are enabled again so that the ports can be re-chosen for the next Start.
        row.check->setEnabled(true);
    }
    cxNextRadio->setEnabled(true);
    btnStart->setEnabled(true);
}

void TfSeveralRadios::Show(Row& row) {
    // Called on each job change, and it needs the row to have a job.
    const RadioWriteJob& job = *row.job;
    // The step's numeric value indexes this table, so Step's first three values must stay in this
    // order.
    static const char* steps[] = {"StepReading", "StepWriting", "StepVerifying"};
    if (job.CurrentStep() != RadioWriteJob::Step::Done) {
        row.bar->setMaximum(job.ProgressMax());
        // Progress is clamped, so the bar never passes its maximum.
        row.bar->setValue(std::min(job.Progress(), job.ProgressMax()));
        row.status->setText(Q(ExtraText(steps[static_cast<int>(job.CurrentStep())])));
        return;
    }
    if (job.Ok()) {
        row.bar->setValue(row.bar->maximum());
        // The text is Unchanged when nothing was written, Verified when the verification reported
        // "ok", and Written otherwise.
        row.status->setText(Q(ExtraText(!job.Written()                 ? "RadioUnchanged"
                                         : job.Verification() == "ok" ? "RadioVerified"
                                                                      : "RadioWritten")));
    } else {
        row.status->setText(Q(Filled(ExtraText("RadioFailed"), OneLine(job.LastMessage()))));
    }
    if (row.watch == Row::Watch::Writing) {
        // Next radio: this one is logged now, and the port waits for it to be taken away.
        row.watch = Row::Watch::Written;
        row.silentProbes = 0;
        row.status->setText(row.status->text() + " " + Q(ExtraText("TakeRadioAway")));
        const std::string log = S(edLog->text().trimmed());
        // This radio is logged on its own, with one empty extra string; if the append fails an
        // error box shows, but the watch goes on.
        if (!log.empty() && !AppendWriteRecord(log, {row.job.get()}, {std::string()}))
            ShowErrorBox(Filled(ExtraText("RecordFailed"), log));
        return;
    }
    // In plain mode the run ends once every row that has a job is done.
    if (std::none_of(rows_.begin(), rows_.end(), [](const Row& r) {
            return r.job && r.job->CurrentStep() != RadioWriteJob::Step::Done;
        }))
        AllOver();
}

// The log, and the rows that went well unchecked: Start again retries the others alone.
void TfSeveralRadios::AllOver() {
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
    // All the jobs of the run go into one append, each with an empty extra string.
    if (!log.empty() && !AppendWriteRecord(log, jobs, std::vector<std::string>(jobs.size())))
        ShowErrorBox(Filled(ExtraText("RecordFailed"), log));
}
