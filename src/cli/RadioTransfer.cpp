// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioTransfer.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "Notes.h"
#include "TransferLogFile.h"
#include "core/Globals.h"
#include "link/OutcomeSteps.h"
#include "link/PortMessages.h"
#include "link/PortNames.h"
#include "link/QtComPort.h"
#include "link/SessionRunner.h"
#include "link/SignalWatch.h"
#include "link/VerifyDifferences.h"

namespace {

// Draws a 40-character bar and a percentage on one line, returning to the line's start with \r.
// For example, 30 of 120 gives 10 '#' and 25%; with no maximum yet, both are zero.
void DrawProgress(int value, int maximum) {
    if (!ShowsProgress()) return;
    const int width = 40;
    const int done = maximum > 0 ? std::min(width, value * width / maximum) : 0;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(done, '#').c_str(), std::string(width - done, '.').c_str(),
                 maximum > 0 ? std::min(100, value * 100 / maximum) : 0);
    std::fflush(stderr);
}

}  // namespace

TransferReport RunRadioJob(RadioJob& job, const std::string& port, bool force,
                           const std::function<std::optional<bool>(LinkMessage)>& answer) {
    QtComPort com;
    TransferReport report;
    bool finished = false;
    int progressMax = 0;
    // Only the first call counts: it records the result, ends the bar's line on a terminal and
    // stops the event loop.
    auto finish = [&](bool result) {
        if (finished) return;
        finished = true;
        report.ok = result;
        if (ShowsProgress()) std::fprintf(stderr, "\n");
        QCoreApplication::exit(0);
    };
    RunnerHooks hooks;
    hooks.message = [&](LinkMessage m) {
        report.message = TransferMessageText(m, job.Session(), port, com.ErrorText());
        // On a failed verification the report keeps the differing blocks and their named
        // differences, which are also printed below.
        if (m == LinkMessage::VerifyFailed && job.Verification()) {
            report.differingBlocks = job.Verification()->DifferingBlocks();
            report.differences = VerifyDifferences(job.Document(), *job.Verification());
        }
        // Under quiet, only messages that report a failure are printed; the report still keeps
        // every message.
        if (!ReportsFailure(m) && Quiet()) return;
        // The leading newline moves off the progress bar's line before the message.
        std::fprintf(stderr, "%srk40cli: %s\n", ShowsProgress() ? "\n" : "", report.message.c_str());
        for (const std::string& line : report.differences) std::fprintf(stderr, "  %s\n", line.c_str());
    };
    // Whatever the outcome, the job is over; a failed one leaves the radio
    // the moment the windows would before closing.
    hooks.finished = [&](LinkOutcome outcome) {
        if (outcome == LinkOutcome::Completed)
            finish(true);
        else
            QTimer::singleShot(CloseDelayMs(outcome), [&] { finish(false); });
    };
    hooks.question = [&](LinkMessage m) {
        // The caller's answer comes first; an empty optional falls through to the force rule.
        if (answer)
            if (const std::optional<bool> given = answer(m)) return *given;
        // With force under quiet, Yes is given without a word.
        if (force && Quiet()) return true;
        // The question in the messages' language, the answer on a line of its own.
        std::fprintf(stderr, "%srk40cli: %s\nrk40cli: %s\n", ShowsProgress() ? "\n" : "", MessageText(m).c_str(),
                     force ? "answered Yes (--force)" : "answered No (no --force)");
        return force;
    };
    hooks.progressMax = [&](int value) { progressMax = value; };
    hooks.progress = [&](int value) {
        // Updates after the finish are dropped so they do not redraw a finished bar.
        if (!finished) DrawProgress(value, progressMax);
    };
    SessionRunner runner(job, com, hooks);
    runner.SetLog(CliTransferLog());

    ApplyRadioLineSettings(com, port, All().BaudRate);
    if (!com.Open()) {
        report.message = PortMessageText(LinkMessage::PortError, port, com.ErrorText());
        std::fprintf(stderr, "rk40cli: %s\n", report.message.c_str());
        return report;
    }
    com.Flush();
    // Ctrl+C or SIGTERM: stopped where the protocol allows, the job says what the radio holds.
    SignalWatch interrupt({SIGINT, SIGTERM}, [&] { runner.Execute(job.Interrupt()); });
    runner.Execute(job.Start());
    QCoreApplication::exec();
    com.Close();
    WriteTransferLog();
    // An interrupted transfer ends the program as the signal would, once the radio is left in order.
    if (interrupt.Signal() != 0 && !report.ok) std::exit(128 + interrupt.Signal());
    report.model = job.Session().ReportedModel();
    return report;
}

TransferReport ReadFromRadio(RadioDocument& doc, const std::string& port) {
    RadioJob job(JobKind::Read, PortNumber(port), doc, {});
    const TransferReport report = RunRadioJob(job, port, false);
    // Only a successful read moves the job's document into `doc`.
    if (report.ok) doc = std::move(job.Document());
    return report;
}
