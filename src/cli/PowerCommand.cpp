// SPDX-License-Identifier: GPL-3.0-or-later
#include "PowerCommand.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <iomanip>
#include <iostream>

#include "ChannelEdits.h"
#include "JsonOutput.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/PowerSegments.h"
#include "link/PortMessages.h"
#include "link/PortNames.h"
#include "link/PowerSession.h"
#include "TransferLogFile.h"
#include "link/QtComPort.h"
#include "link/SessionRunner.h"

namespace {

// Milliseconds the event loop runs after the port opens, before any command list is sent.
constexpr int OpenSettleMs = 200;

// Runs one command list on an open port until it completes (true) or fails;
// `said` gets each message.
bool RunList(PowerSession& session, QtComPort& port, const std::string& name, LinkActions first, std::string& said) {
    // `finish` may be reached more than once; only the first result counts, and its exit ends the
    // event loop below.
    bool ok = false, finished = false;
    auto finish = [&](bool result) {
        if (finished) return;
        finished = true;
        ok = result;
        QCoreApplication::exit(0);
    };
    RunnerHooks hooks;
    hooks.message = [&](LinkMessage m) {
        said = PortMessageText(m, name, port.ErrorText());
        std::fprintf(stderr, "rk40cli: %s\n", said.c_str());
    };
    hooks.question = [&](LinkMessage m) {
        // Nobody to ask: the list is cancelled.
        said = PortMessageText(m, name, port.ErrorText());
        std::fprintf(stderr, "rk40cli: %s\nrk40cli: answered Cancel (nobody to ask)\n", said.c_str());
        return false;
    };
    // Only a Completed outcome counts as success; every other outcome makes RunList return false.
    hooks.finished = [&](LinkOutcome outcome) { finish(outcome == LinkOutcome::Completed); };
    hooks.closePort = [&] { port.Close(); };
    SessionRunner runner(session, port, hooks);
    runner.SetLog(CliTransferLog());
    runner.Execute(std::move(first));
    // If a hook already called finish during Execute, exec is skipped: QCoreApplication::exit does
    // nothing when no loop is running, so exec would otherwise wait forever.
    if (!finished) QCoreApplication::exec();
    // The transfer log is written after every list, whether it succeeded or not.
    WriteTransferLog();
    return ok;
}

// The port gets the radio's line settings at the configured baud rate and is opened. Then the
// event loop spins for OpenSettleMs so the port settles before the first list. On failure the
// message goes to `said` and stderr.
bool OpenPort(QtComPort& port, const std::string& name, std::string& said) {
    ApplyRadioLineSettings(port, name, All().BaudRate);
    if (!port.Open()) {
        said = PortMessageText(LinkMessage::PortError, name, port.ErrorText());
        std::fprintf(stderr, "rk40cli: %s\n", said.c_str());
        return false;
    }
    QTimer::singleShot(OpenSettleMs, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    return true;
}

}  // namespace

std::vector<PowerEdit> ParsePowerEdits(const std::vector<std::string>& words) {
    // Words come in triples; for example "3 high 200 10 low 5" gives two edits.
    if (words.size() % 3 != 0) throw UsageError("--set takes ROW low|high VALUE, three words for each value");
    std::vector<PowerEdit> edits;
    for (std::size_t i = 0; i < words.size(); i += 3) {
        PowerEdit e{};
        std::int64_t row = 0, value = 0;
        if (!TryParseInt64(words[i], row) || !TryParseInt64(words[i + 2], value))
            throw UsageError("--set takes numbers for ROW and VALUE: \"" + words[i] + " " + words[i + 1] + " " +
                             words[i + 2] + "\"");
        if (row < 0 || row >= PowerSession::Rows)
            throw UsageError("calibration rows are numbered 0 to 64: \"" + words[i] + "\"");
        if (words[i + 1] == "low")
            e.column = PowerSession::LowPowerColumn;
        else if (words[i + 1] == "high")
            e.column = PowerSession::HighPowerColumn;
        else
            throw UsageError("--set takes low or high, not \"" + words[i + 1] + "\"");
        e.row = static_cast<int>(row);
        // Out-of-range values are clamped, not refused: 300 becomes 255 and -4 becomes 0.
        e.value = static_cast<int>(std::clamp<std::int64_t>(value, 0, 255));
        edits.push_back(e);
    }
    return edits;
}

Json PowerReport(const std::string& port, bool setting) {
    // The list's key is "written" when setting and "rows" when reading; the rest of the document
    // is the same for both.
    return {{"port", port}, {"result", "failed"}, {"message", nullptr}, {setting ? "written" : "rows", Json::array()}};
}

// The segments shown are those of `doc`'s bands, as the window shows those of the image.
bool ReadPowerTable(const RadioDocument& doc, const std::string& portName, bool json) {
    QtComPort port;
    std::string said;
    Json report = PowerReport(portName, false);
    // Every failure path of the read returns through here. The last message said, if any, replaces
    // the null message, the result stays "failed", and the JSON is printed only in JSON mode.
    const auto failed = [&] {
        if (!said.empty()) report["message"] = said;
        if (json) PrintJson(report);
        return false;
    };
    if (!OpenPort(port, portName, said)) return failed();
    PowerSession session;
    // Online gets whether the port is open; the session's table values are read only after this
    // list completes.
    if (!RunList(session, port, portName, session.Online(port.IsOpen()), said)) return failed();
    // Only the rows of the document's band segments are shown, not every calibration row.
    const std::vector<PowerSegment> segments = PowerSegments(doc);
    if (json) {
        report["result"] = "ok";
        for (const PowerSegment& s : segments)
            report["rows"].push_back({{"segment", s.label},
                                      {"row", s.row},
                                      {"low", session.Value(s.row, PowerSession::LowPowerColumn)},
                                      {"high", session.Value(s.row, PowerSession::HighPowerColumn)}});
        PrintJson(report);
    } else {
        // Fixed widths of 24, 5 and 6 keep the columns aligned; the values are cast to int so they
        // print as numbers.
        std::cout << std::left << std::setw(24) << "Segment" << std::setw(5) << "Row" << std::setw(6) << "Low"
                  << "High\n";
        for (const PowerSegment& s : segments)
            std::cout << std::left << std::setw(24) << s.label << std::setw(5) << s.row << std::setw(6)
                      << int(session.Value(s.row, PowerSession::LowPowerColumn))
                      << int(session.Value(s.row, PowerSession::HighPowerColumn)) << "\n";
    }
    return true;
}

bool WritePowerValues(const std::string& portName, const std::vector<PowerEdit>& edits, bool json) {
    QtComPort port;
    std::string said;
    Json report = PowerReport(portName, true);
    // The result is set from `ok` and printed once. A failure part way through keeps the edits
    // already acknowledged in "written".
    const auto done = [&](bool ok) {
        report["result"] = ok ? "ok" : "failed";
        if (!said.empty()) report["message"] = said;
        if (json) PrintJson(report);
        return ok;
    };
    if (!OpenPort(port, portName, said)) return done(false);
    PowerSession session;
    // Edits are sent in the given order, one list each, through one session; the first failure
    // stops the rest.
    for (const PowerEdit& e : edits) {
        // A radio may hang up after a list's End: the next list opens the port again.
        if (!port.IsOpen() && !OpenPort(port, portName, said)) return done(false);
        if (!RunList(session, port, portName, session.SetPower(e.row, e.column, e.value, port.IsOpen()), said))
            return done(false);
        // An edit is recorded only after its list completed.
        report["written"].push_back({{"row", e.row},
                           {"power", e.column == PowerSession::LowPowerColumn ? "low" : "high"},
                           {"value", e.value}});
    }
    return done(true);
}
