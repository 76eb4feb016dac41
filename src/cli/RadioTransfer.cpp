// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioTransfer.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Notes.h"
#include "link/PortMessages.h"
#include "link/OutcomeSteps.h"
#include "link/PortNames.h"
#include "link/QtComPort.h"
#include "link/ReadSession.h"
#include "link/SessionRunner.h"
#include "link/VerifyDifferences.h"
#include "TransferLogFile.h"
#include "link/SignalWatch.h"
#include "link/WriteSession.h"
#include "core/Globals.h"

namespace {

void DrawProgress(int value, int maximum) {
    if (!ShowsProgress()) return;
    const int width = 40;
    const int done = maximum > 0 ? std::min(width, value * width / maximum) : 0;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(done, '#').c_str(), std::string(width - done, '.').c_str(),
                 maximum > 0 ? std::min(100, value * 100 / maximum) : 0);
    std::fflush(stderr);
}

// Runs one attempt; a verification names what differs from `written`.
TransferReport Run(TransferSession& session, const std::string& port, int progressMax, bool force, bool flushFirst,
                   const RadioDocument* written = nullptr) {
    QtComPort com;
    TransferReport report;
    bool finished = false;
    auto finish = [&](bool result) {
        if (finished) return;
        finished = true;
        report.ok = result;
        if (ShowsProgress()) std::fprintf(stderr, "\n");
        QCoreApplication::exit(0);
    };
    RunnerHooks hooks;
    hooks.message = [&](LinkMessage m) {
        report.message = TransferMessageText(m, session, port, com.ErrorText());
        if (m == LinkMessage::VerifyFailed) {
            const auto& verify = static_cast<ReadSession&>(session);
            report.differingBlocks = verify.DifferingBlocks();
            if (written) report.differences = VerifyDifferences(*written, verify);
        }
        if (!ReportsFailure(m) && Quiet()) return;
        std::fprintf(stderr, "%srk40cli: %s\n", ShowsProgress() ? "\n" : "", report.message.c_str());
        for (const std::string& line : report.differences) std::fprintf(stderr, "  %s\n", line.c_str());
    };
    // Whatever the outcome, the attempt is over; a failed one leaves the radio
    // the moment the windows would before closing.
    hooks.finished = [&](LinkOutcome outcome) {
        if (outcome == LinkOutcome::Completed)
            finish(true);
        else
            QTimer::singleShot(CloseDelayMs(outcome), [&] { finish(false); });
    };
    hooks.question = [&](LinkMessage m) {
        if (force && Quiet()) return true;
        // The question in the messages' language, the answer on a line of its own.
        std::fprintf(stderr, "rk40cli: %s\nrk40cli: %s\n", MessageText(m).c_str(),
                     force ? "answered Yes (--force)" : "answered No (no --force)");
        return force;
    };
    hooks.progress = [&](int value) {
        if (!finished) DrawProgress(value, progressMax);
    };
    SessionRunner runner(session, com, hooks);
    runner.SetLog(CliTransferLog());

    ApplyRadioLineSettings(com, port, All().BaudRate);
    if (!com.Open()) {
        report.message = PortMessageText(LinkMessage::PortError, port, com.ErrorText());
        std::fprintf(stderr, "rk40cli: %s\n", report.message.c_str());
        return report;
    }
    if (flushFirst) com.Flush();
    // Ctrl+C or SIGTERM: stopped where the protocol allows, the session says what the radio holds.
    SignalWatch interrupt({SIGINT, SIGTERM}, [&] { runner.Execute(session.Interrupt()); });
    runner.Execute(session.Start());
    QCoreApplication::exec();
    com.Close();
    WriteTransferLog();
    // An interrupted transfer ends the program as the signal would, once the radio is left in order.
    if (interrupt.Signal() != 0 && !report.ok) std::exit(128 + interrupt.Signal());
    report.model = session.ReportedModel();
    return report;
}

}  // namespace

TransferReport ReadFromRadio(RadioDocument& doc, const std::string& port) {
    ReadSession session(PortNumber(port), doc);
    return Run(session, port, ReadSession::Blocks - 1, false, true);
}

TransferReport WriteToRadio(RadioDocument& doc, const std::string& port, bool force) {
    WriteSession session(PortNumber(port), doc);
    return Run(session, port, WriteSession::Blocks - 1, force, false);
}

TransferReport WriteAfterRead(RadioDocument& doc, const std::string& port, bool force) {
    std::this_thread::sleep_for(std::chrono::milliseconds(TransferSession::AfterReadGapMs));
    WriteSession session(PortNumber(port), doc);
    session.AllowHandshakeRetry();
    return Run(session, port, WriteSession::Blocks - 1, force, false);
}

TransferReport VerifyRadio(RadioDocument& doc, const std::string& port) {
    const auto& image = doc.Image;
    ReadSession session(PortNumber(port), doc,
                        {image.begin(), image.begin() + WriteSession::Blocks * Layout::BlockSize});
    return Run(session, port, WriteSession::Blocks - 1, false, true, &doc);
}
