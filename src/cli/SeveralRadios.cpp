// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeveralRadios.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "ChannelEdits.h"
#include "Notes.h"
#include "PerRadioFields.h"
#include "SetCommand.h"
#include "link/PortNames.h"
#include "link/SignalWatch.h"
#include "link/RadioWriteJob.h"
#include "link/WriteRecord.h"

namespace {

// The progress lines on the terminal, one per radio, below what was said.
int progressLines = 0;

// Moves the cursor up over the lines last drawn (ESC[nA) and erases from there to the end of the
// screen (ESC[J). The next text therefore starts where the progress block was. With nothing drawn
// it writes nothing, and the count is reset so that a second call does not move up again.
void ClearProgress() {
    if (progressLines > 0) std::fprintf(stderr, "\033[%dA\033[J", progressLines);
    progressLines = 0;
}

// Replaces every newline with a space. A job's message then stays on the one line that carries the
// port in front of it, and the progress block below keeps the line count that ClearProgress
// erases.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The unique_ptr keeps each job at one address while the vector grows and moves its Radio entries;
// the record later collects these addresses with job.get().
struct Radio {
    RadioFields fields;
    std::unique_ptr<RadioWriteJob> job;
};

// "/dev/ttyUSB0  write   [#####.....]  45%", a line per radio, redrawn.
void DrawProgress(const std::vector<Radio>& radios) {
    // Indexed by the integer value of CurrentStep(), so these names must follow the order of
    // RadioWriteJob::Step.
    static const char* steps[] = {"read", "write", "verify", "done"};
    // The previous block is erased first, so the block is redrawn in place rather than stacked
    // below the old one.
    ClearProgress();
    std::size_t width = 0;
    // Pads every port to the longest name so the step column lines up; with "/dev/ttyUSB0" and
    // "COM3", COM3 is padded to 12 characters.
    for (const Radio& r : radios) width = std::max(width, r.fields.port.size());
    for (const Radio& r : radios) {
        const RadioWriteJob& job = *r.job;
        const bool done = job.CurrentStep() == RadioWriteJob::Step::Done;
        // A finished job shows 100 whatever its counters say; otherwise the value is integer
        // percent capped at 100, e.g. Progress 450 of ProgressMax 1000 gives 45.
        const int percent = done ? 100 : std::min(100, job.Progress() * 100 / job.ProgressMax());
        // The bar has 30 cells: 45% gives 45*30/100 = 13 '#' followed by 17 '.'.
        const int bar = percent * 30 / 100;
        // The trailing verdict appears only once the job is Done: "no radio" when none answered,
        // else "ok" or "failed".
        std::fprintf(stderr, "%-*s  %-6s  [%s%s] %3d%%%s\n", static_cast<int>(width), r.fields.port.c_str(),
                     steps[static_cast<int>(job.CurrentStep())], std::string(bar, '#').c_str(),
                     std::string(30 - bar, '.').c_str(), percent,
                     !done ? "" : job.Absent() ? "  no radio" : job.Ok() ? "  ok" : "  failed");
    }
    // Remembers how many lines were drawn so ClearProgress erases exactly these on the next redraw
    // or note.
    progressLines = static_cast<int>(radios.size());
    std::fflush(stderr);
}

// A job's note on stderr, the port in front: several radios speak at a time.
void Say(const std::string& port, RadioWriteNote note, const std::string& text, bool force) {
    std::string line;
    switch (note) {
        case RadioWriteNote::Message:
        case RadioWriteNote::WentWell:
        // These notes go out as the job gave them; the cases below add wording around the text.
        case RadioWriteNote::PortFailed: line = text; break;
        // Indented so each difference reads as part of the note that announced the list.
        case RadioWriteNote::Difference: line = "  " + text; break;
        case RadioWriteNote::Question:
            // No one is asked: the answer is fixed by --force and said after the question.
            line = text + (force ? " Answered Yes (--force)." : " Answered No (no --force).");
            break;
        case RadioWriteNote::OtherModel:
            // Without --force the job writes nothing to a radio of another model, and the line
            // says so.
            line = "the radio is a " + text +
                   (force ? "." : ": nothing was written (--force writes it all the same).");
            break;
        case RadioWriteNote::Unchanged: line = "the radio holds this already; nothing was written."; break;
        case RadioWriteNote::BackupKept: line = "the radio's contents are kept as " + text; break;
        case RadioWriteNote::NoBackup: line = "no backup: " + text + "; nothing was written."; break;
    }
    // The progress block is erased before the note so the note does not land among the bars; the
    // next redraw puts the block under it.
    ClearProgress();
    std::fprintf(stderr, "rk40cli: %s: %s\n", port.c_str(), OneLine(line).c_str());
}

// The checks run in order. Absent comes first. A verification that "stopped" reads "written, not
// verified" even when Ok() is false. Then a failure shows its last message. A job that wrote
// nothing reads "unchanged". Last, "ok" with or without "verified", depending on the verification
// result.
std::string ResultText(const RadioWriteJob& job) {
    if (job.Absent()) return "no radio";
    if (job.Verification() == "stopped") return "written, not verified";
    if (!job.Ok()) return "failed: " + OneLine(job.LastMessage());
    if (!job.Written()) return "ok, unchanged";
    return job.Verification() == "ok" ? "ok, written and verified" : "ok, written";
}

// The ports named, "auto" in its place given as every present port; each
// once. `probed`: found by "auto", not named.
std::vector<std::string> ExpandPorts(const std::vector<std::string>& ports, std::vector<bool>& probed) {
    // For example, {"auto", "/dev/ttyUSB1"}, where auto finds ttyUSB0 and ttyUSB1, gives {ttyUSB0,
    // ttyUSB1} with probed {true, true}; the named ttyUSB1 is dropped as a repeat.
    std::vector<std::string> expanded;
    for (const std::string& port : ports) {
        std::vector<std::string> found;
        if (port == AllPorts)
            ListSerialPorts(&found);
        else
            found.push_back(port);
        for (const std::string& f : found) {
            // A port already listed is skipped, so the first occurrence keeps its place and its
            // probed flag.
            if (std::find(expanded.begin(), expanded.end(), f) != expanded.end()) continue;
            expanded.push_back(f);
            // `probed` grows in step with `expanded`, so probed[i] belongs to expanded[i].
            probed.push_back(port == AllPorts);
        }
    }
    return expanded;
}

}  // namespace

int WriteSeveralRadios(const RadioDocument& doc, const std::string& name, const std::vector<std::string>& named,
                       const SeveralRadiosFlags& flags) {
    std::vector<bool> probed;
    const std::vector<std::string> ports = ExpandPorts(named, probed);
    // Each named port adds at least itself, so the list is empty only when "auto" listed no port
    // and nothing else was named.
    if (ports.empty()) throw UsageError("no port to write to: no serial port is present");
    // fields[i] is used below for ports[i], so this list runs parallel to `ports`; without
    // --per-radio an empty list is passed in.
    const std::vector<RadioFields> fields =
        FieldsByPort(flags.perRadio.empty() ? std::vector<RadioFields>{} : ReadPerRadioList(flags.perRadio), ports);
    // A log that cannot be kept must not cost a pile of radios their record.
    if (!flags.record.empty() && !std::ofstream(flags.record, std::ios::binary | std::ios::app))
        throw UsageError("cannot append to the record " + flags.record);

    std::vector<Radio> radios;
    // True once every job has reached Step::Done; both the change hook and the check before exec
    // use it.
    const auto allDone = [&radios] {
        return std::all_of(radios.begin(), radios.end(),
                           [](const Radio& r) { return r.job->CurrentStep() == RadioWriteJob::Step::Done; });
    };
    // The hooks ignore changes until every job is built and stored, so no drawing or loop exit
    // happens while `radios` is still being filled.
    bool started = false;
    // Every radio's fields go through the rules of `set` before any radio is touched.
    for (std::size_t i = 0; i < ports.size(); ++i) {
        RadioWriteJob::Hooks hooks;
        const std::string port = ports[i];
        // The port is captured by value because the loop's string ends with each pass. Only
        // BackupKept and WentWell notes are silenced by --quiet; all the others are always said.
        hooks.note = [port, &flags](RadioWriteNote note, const std::string& text) {
            const bool informs = note == RadioWriteNote::BackupKept || note == RadioWriteNote::WentWell;
            if (!(informs && Quiet())) Say(port, note, text, flags.write.force);
        };
        // Every hook refers to the same `radios`, so any job's change redraws all bars and can end
        // the loop once the last job is done.
        hooks.changed = [&radios, &started, allDone] {
            if (!started) return;
            if (ShowsProgress()) DrawProgress(radios);
            if (allDone()) QCoreApplication::exit(0);
        };
        RadioWriteOptions options{.readFirst = flags.write.backupFirst, .verify = flags.write.verify,
                                  .force = flags.write.force, .probed = probed[i]};
        // The job takes the shared document; `doc` is const here, so per-radio fields can only go
        // into the job's own Image().
        Radio radio{fields[i], std::make_unique<RadioWriteJob>(port, doc, options, hooks)};
        // A bad per-radio value throws UsageError here, before any job is begun, so no radio has
        // been touched.
        if (!fields[i].values.empty())
            for (const std::string& line : ApplySetArguments(radio.job->Image(), SetArgumentsFor(fields[i])))
                std::cerr << "rk40cli: " << port << ": " << line << "\n";
        radios.push_back(std::move(radio));
    }
    Inform("rk40cli: writing " + name + " to " + std::to_string(radios.size()) + " radios");
    // From here on, job changes redraw the progress and can end the event loop.
    started = true;
    // Ctrl+C stops every radio where its protocol allows; each says what it holds.
    const SignalWatch interrupt({SIGINT, SIGTERM}, [&radios] {
        for (Radio& r : radios) r.job->Interrupt();
    });
    // Every job is started before the loop runs, so the radios work at the same time.
    for (Radio& r : radios) r.job->Begin();
    // The loop runs only when some job is still busy: QCoreApplication::exit does nothing while no
    // loop runs, so jobs that all finished inside Begin would otherwise leave exec waiting.
    if (!allDone()) QCoreApplication::exec();
    // Erases the last bars so the result lines below are not mixed with them on a terminal.
    ClearProgress();

    // Success starts true only when at least one radio answered; then each radio must be ok or
    // absent. For example, three ports with one absent and two ok give 0, while three absent give
    // 1.
    bool allOk = std::any_of(radios.begin(), radios.end(), [](const Radio& r) { return !r.job->Absent(); });
    if (!allOk) std::cerr << "rk40cli: no radio answered on any port\n";
    for (const Radio& r : radios) {
        std::cout << r.fields.port << "\t" << (r.job->Serial().empty() ? "-" : r.job->Serial()) << "\t"
                  << ResultText(*r.job) << "\n";
        allOk = allOk && (r.job->Ok() || r.job->Absent());
    }
    if (!flags.record.empty()) {
        // `jobs` and `texts` run parallel: one entry per radio, in port order.
        std::vector<const RadioWriteJob*> jobs;
        std::vector<std::string> texts;
        for (const Radio& r : radios) {
            jobs.push_back(r.job.get());
            texts.push_back(FieldsText(r.fields));
        }
        // An audit log that lost its rows fails the command, once the radios' results are out.
        if (!AppendWriteRecord(flags.record, jobs, texts)) {
            std::cerr << "rk40cli: cannot append to the record " << flags.record << "\n";
            // The lost log makes the exit code 1 even when every radio succeeded.
            allOk = false;
        }
    }
    // Interrupted: ends as the signal would, once every radio is left in order.
    if (interrupt.Signal() != 0) return 128 + interrupt.Signal();
    return allOk ? 0 : 1;
}
