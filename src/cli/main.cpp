// SPDX-License-Identifier: GPL-3.0-or-later
// rk40cli: RK-40 data files and radios from the command line, on the same
// core and link code as the desktop program.

#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <cstdio>
#include <iomanip>
#include <iostream>

#include "BatchCommand.h"
#include "BuildVersion.h"
#include "ChannelEdits.h"
#include "ChannelListCommand.h"
#include "FileDiff.h"
#include "FindCommand.h"
#include "PowerCommand.h"
#include "PrintJob.h"
#include "StartUp.h"
#include "ImageDump.h"
#include "RadioTransfer.h"
#include "TransferLogFile.h"
#include "SetCommand.h"
#include "SeveralRadios.h"
#include "SortCommand.h"
#include "StandardOutput.h"
#include "WriteCommand.h"
#include "DocumentFiles.h"
#include "Notes.h"
#include "core/BitCodec.h"
#include "core/SettingsTable.h"
#include "link/PowerSession.h"
#include "core/DataModule.h"
#include "core/Derivation.h"
#include "core/Globals.h"
#include "files/Backups.h"
#include "files/DataFile.h"
#include "files/FileError.h"
#include "files/SafeFile.h"
#include "files/SetLanguage.h"
#include "files/SettingsFile.h"

namespace {

// ExitUsage and ExitTrouble are both 2: a bad argument everywhere, and files that cannot be
// compared for diff.
constexpr int ExitOk = 0, ExitFailure = 1, ExitUsage = 2;
constexpr int ExitTrouble = 2;  // diff: the files could not be compared

// Every field comes from DumpImage's JSON. channelsInUse counts the entries of its "channels"
// array, and channelCount is the image's capacity.
int Info(const std::string& file, bool json) {
    RadioDocument doc = OpenDocument(file);
    const Json d = DumpImage(doc);
    if (json) {
        const Json info = {{"file", ShownName(file)},         {"model", d["model"]},
                           {"bandText", d["bandText"]},       {"writeTime", d["writeTime"]},
                           {"serialNumber", d["serialNumber"]}, {"channelsInUse", d["channels"].size()},
                           {"channelCount", doc.ChannelCount}};
        PrintJson(info);
        return ExitOk;
    }
    std::cout << "Model:          " << d["model"]["name"].get<std::string>() << " (" << d["model"]["code"].get<std::string>()
              << ")\n"
              << "Bands:          " << d["bandText"].get<std::string>() << "\n"
              << "Write time:     " << d["writeTime"].get<std::string>() << "\n"
              << "Serial number:  " << d["serialNumber"].get<std::string>() << "\n"
              << "Channels:       " << d["channels"].size() << " of " << doc.ChannelCount << " in use\n";
    return ExitOk;
}

// Every value stored otherwise than given is said; with `strict` that fails
// the command before anything is written.
int Set(const std::string& file, const std::string& out, const std::vector<std::string>& args, bool strict) {
    // Every edit is applied before anything is decided. Any UsageError leaves the file as it was,
    // because saving comes last.
    RadioDocument doc = OpenDocument(file);
    const std::vector<std::string> replaced = ApplySetArguments(doc, args);
    for (const std::string& line : replaced) std::cerr << "rk40cli: " << line << "\n";
    if (strict && !replaced.empty()) {
        std::cerr << "rk40cli: nothing written (--strict)\n";
        return ExitFailure;
    }
    // Without -o the edited document replaces FILE.
    SaveDocument(doc, out.empty() ? file : out);
    return ExitOk;
}

// The keys of the settings groups, their labels, what they hold now and what they take.
int Settings(const std::string& group, const std::string& file, bool json) {
    // Without --file the values shown are those of a new image.
    RadioDocument doc = file.empty() ? NewDocument() : OpenDocument(file);
    const auto& windows = SettingWindows();
    // The group is checked against SettingWindows(), though the message lists the five names
    // itself.
    if (!group.empty() && std::find(windows.begin(), windows.end(), group) == windows.end())
        throw UsageError("unknown settings group \"" + group + "\"; groups: opt, vox, fm, scan, dtmf");
    Json groups = Json::object();
    for (const std::string& window : windows) {
        if (!group.empty() && window != group) continue;
        const SettingValues values = DecodeSettings(doc, window);
        if (json) {
            Json fields = Json::array();
            for (const SettingField* f : WindowFields(window))
                fields.push_back({{"key", f->control},
                                  {"label", f->label.empty() ? Json(nullptr) : Json(PlainLabel(*f))},
                                  {"value", f->kind == SettingField::Check ? Json(values.at(f->control).item == 1)
                                                                           : Json(SettingText(*f, values.at(f->control)))},
                                  {"takes", SettingTakes(doc, *f)},
                                  {"items", f->kind == SettingField::List ? Json(f->items) : Json::array()}});
            groups[window] = {{"title", SettingWindowTitle(window)}, {"fields", fields}};
            continue;
        }
        std::cout << window << ": " << SettingWindowTitle(window) << "\n";
        for (const SettingField* f : WindowFields(window)) {
            const std::string label = f->label.empty() ? "(not shown)" : PlainLabel(*f);
            // Columns: the key padded to 12 characters, the label to 38, and the quoted current
            // value to 12, then what the field takes.
            std::cout << "  " << std::left << std::setw(12) << f->control << std::setw(38) << label << "= "
                      << std::setw(12) << ("\"" + SettingText(*f, values.at(f->control)) + "\"") << "  "
                      << SettingTakes(doc, *f) << "\n";
        }
    }
    // The JSON is printed once, after every selected group has been added.
    if (json) PrintJson(groups);
    return ExitOk;
}

// As cmp and diff: 1 only for files that differ, 2 when they cannot be compared.
int Diff(const std::string& a, const std::string& b, const DiffFlags& flags) {
    // Any exception, an unreadable file included, gives 2. With --json, a document with result
    // "failed" and the message is still printed.
    try {
        // Both arguments are checked together before either file is opened.
        CheckOneStandardInput({a, b});
        return DiffDataFiles(a, b, OpenDocument, flags) == 0 ? ExitOk : ExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "rk40cli: " << e.what() << "\n";
        if (flags.json) PrintJson({{"a", a}, {"b", b}, {"result", "failed"}, {"message", e.what()}});
        return ExitTrouble;
    }
}

// Every key is present from the start; Read fills in what it learns.
Json ReadReport(const std::string& port, const std::string& out) {
    return {{"port", port}, {"file", out}, {"result", "failed"}, {"message", nullptr}, {"model", nullptr}, {"backup", nullptr}};
}

// With `json`: port, file, result ("ok" or "failed"), message, model (the
// radio's code, null when none came), backup (null when none was kept).
int Read(const std::string& port, const std::string& out, bool json) {
    // The report and the data file would both go to standard output, so the pair is refused before
    // the port is opened.
    if (json && out == StandardStream) throw UsageError("--json and -o - would both write to standard output");
    // A result that cannot be saved must not cost the user a read.
    if (out != StandardStream) CheckWritable(out);
    RadioDocument doc = NewDocument();
    const TransferReport read = ReadFromRadio(doc, port);
    Json report = ReadReport(port, out);
    if (!read.message.empty()) report["message"] = read.message;
    if (!read.model.empty()) report["model"] = read.model;
    // Only ExitOk turns the result to "ok". Every return after the read goes through here, so
    // --json always prints the report.
    const auto done = [&](int status) {
        if (status == ExitOk) report["result"] = "ok";
        if (json) PrintJson(report);
        return status;
    };
    // A failed read saves neither a backup nor the output file.
    if (!read.ok) return done(ExitFailure);
    // A failed backup is said but does not stop saving the read into the output file.
    try {
        report["backup"] = SaveBackup(doc, BackupFolder());
        Inform("rk40cli: a copy is kept as " + report["backup"].get<std::string>());
    } catch (const FileError& e) {
        std::cerr << "rk40cli: no backup: " << e.what() << "\n";
    }
    try {
        // A save failure returns 1 and replaces the report's message with the file error.
        SaveDocument(doc, out);
    } catch (const FileError& e) {
        std::cerr << "rk40cli: " << e.what() << "\n";
        report["message"] = e.what();
        return done(ExitFailure);
    }
    return done(ExitOk);
}

int Write(const std::string& file, const std::string& port, const WriteFlags& flags) {
    RadioDocument doc = OpenDocument(file);
    RadioDocument radio = NewDocument();
    // ShownName(file) is the name the messages and report use for the file.
    return WriteThroughPort(doc, radio, ShownName(file), port, flags);
}

// Qt's own warnings (no runtime folder, say) are said as the program's, and
// not at all under --quiet.
void SayQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    // --quiet is applied only after parsing, so warnings raised before that are still said.
    if (!Quiet()) std::fprintf(stderr, "rk40cli: %s\n", qPrintable(text));
}

// The parser's complaint, each line as the program's own.
void SayParseError(const CLI::ParseError& e) {
    // Each non-empty line of the parser's text gets the program's prefix. For example, "a\n\nb"
    // gives two lines, and the hint to --help follows.
    std::string text = e.what();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) std::cerr << "rk40cli: " << text.substr(start, end - start) << "\n";
        start = end + 1;
    }
    std::cerr << "rk40cli: see rk40cli --help\n";
}

// The first word that is no option names the command; an unknown one is
// said as such, not as a missing subcommand.
void CheckCommandName(const CLI::App& cli, int argc, char** argv) {
    // The empty std::function selects every subcommand.
    const std::vector<const CLI::App*> commands = cli.get_subcommands(std::function<bool(const CLI::App*)>());
    for (int i = 1; i < argc; ++i) {
        // Words starting with '-' are options and are skipped.
        if (argv[i][0] == '-') continue;
        for (const CLI::App* command : commands)
            if (command->check_name(argv[i])) return;
        std::string names;
        for (const CLI::App* command : commands) names += (names.empty() ? "" : ", ") + command->get_name();
        throw UsageError("unknown command \"" + std::string(argv[i]) + "\"; commands: " + names);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Set first, before anything can write to a pipe.
    EndQuietlyOnAClosedPipe();
    // Static: an interrupted transfer ends the program with std::exit, which
    // still writes out what is waiting.
    static StandardOutput output;
    // Installed before QCoreApplication is made, so warnings from its start-up also get the
    // prefix.
    qInstallMessageHandler(SayQtMessage);
    // The event loop that WriteSeveralRadios runs, and applicationDirPath for StartUp, need this
    // object.
    QCoreApplication app(argc, argv);
    // The system's own texts (a file error's reason) in English, as the lines
    // they end: a line is in one language.
    std::setlocale(LC_MESSAGES, "C");
    CLI::App cli{"RK-40 data files and radios from the command line.", "rk40cli"};
    // Exactly one command is required; none, or a second, is a parse error.
    cli.require_subcommand(1);
    const std::string notice = VersionNotice;
    cli.set_version_flag("--version", std::string("rk40cli ") + ProgramVersion + "\n" + notice.substr(0, notice.size() - 1));
    bool quiet = false;
    cli.add_flag("-q,--quiet", quiet, "no progress and no lines that only inform; errors and warnings are still said");
    // Options of the program itself, such as -q, are also taken after the command's name.
    cli.fallthrough();
    cli.footer("A file argument \"-\" reads standard input, and \"-o -\" writes to standard output; a command "
               "that edits FILE \"-\" writes the result to standard output.");

    // Each invocation runs one command, so these variables are shared by every command that has a
    // file, output or port.
    std::string file, fileB, out, port;
    bool json = false;
    std::vector<std::string> edits;

    auto* info = cli.add_subcommand("info", "Model, bands, write time, serial number and channels in use of a file.");
    info->add_option("FILE", file, "data file")->required();
    info->add_flag("--json", json, "one JSON document: file, model, bandText, writeTime, serialNumber, channelsInUse, "
                                   "channelCount");
    auto* create = cli.add_subcommand("new", "A new data file, as New makes it.");
    create->add_option("-o,--output", out, "the file to write")->required();
    auto* dump = cli.add_subcommand("dump", "Everything a user can see of a file.");
    dump->add_option("FILE", file, "data file")->required();
    dump->add_flag("--json", json, "one JSON document instead of a table");
    auto* set = cli.add_subcommand(
        "set", "Edit as the windows do, e.g. 5 rx=145.0 1-16 power=Low vfo-a step=12.50 duplex=+Dup.");
    set->add_option("FILE", file, "data file")->required();
    set->add_option("-o,--output", out, "write here instead of FILE");
    bool strict = false;
    // Without --strict the replaced values are still said but the file is written.
    set->add_flag("--strict", strict,
                  "fail (exit 1, nothing written) when a value would be stored otherwise than given; such values "
                  "are always reported");
    set->add_option("EDITS", edits,
                    "groups: a CHANNEL or FIRST-LAST, vfo-a / vfo-b, or a settings group (opt, vox, fm, scan, dtmf), "
                    "each followed by its FIELD=VALUE pairs; channel fields: " + FieldNames() +
                    "; the keys of vfo-a/vfo-b are the frequency mode editor's, of a settings group "
                    "those that rk40cli settings lists")
        ->required();
    std::string group;
    auto* settings = cli.add_subcommand("settings", "The keys of the function settings for set, with what they hold and take.");
    settings->add_option("GROUP", group, "opt, vox, fm, scan or dtmf (default: all)");
    settings->add_option("-f,--file", file, "show a data file's values (default: a new image's)");
    settings->add_flag("--json", json, "one JSON document: by group its title and fields (key, label, value, takes, "
                                       "items)");
    std::vector<std::string> powerSet;
    auto* power = cli.add_subcommand("power", "The radio's transmit power calibration, as the power test window has it.");
    power->add_option("-p,--port", port, "COMn (as the program maps it), a device path, or auto (the only port where a radio answers)")->required();
    // Each edit is a triple ROW, low|high, VALUE, so 3 values at least and at most one triple per
    // row for each of low and high.
    power->add_option("--set", powerSet, "ROW low|high VALUE ...: write these values (0 to 255), one exchange each")
        ->expected(3, 3 * PowerSession::Rows * 2);
    std::string logPath;
    // The same help text serves every command that takes --log.
    const char* logHelp = "write what went over the line (frames, times, decisions) to this text file, for a report";
    power->add_option("--log", logPath, logHelp);
    power->add_flag("--json", json,
                    "the table as JSON (segment, row, low, high); with --set: port, result, message, written");
    BatchFlags batchFlags;
    auto* batch = cli.add_subcommand("batch", "Fill or clear a range of channels as the batch window does.");
    batch->add_option("FILE", file, "data file")->required();
    batch->add_option("-o,--output", out, "write here instead of FILE");
    AddBatchFlags(*batch, batchFlags);
    std::string format = "native", list;
    auto* exportList = cli.add_subcommand("export", "The channels of a file as a CSV channel list.");
    exportList->add_option("FILE", file, "data file")->required();
    exportList->add_option("--format", format,
                           "native (the grid's columns, every channel) or interchange (the columns other radio "
                           "programs exchange, the channels in use)")
        ->capture_default_str();
    exportList->add_option("-o,--output", out, "write here instead of to stdout");
    ImportFlags importFlags;
    auto* importList = cli.add_subcommand(
        "import", "Channels from a CSV channel list (either layout, found from its header) into a file.");
    importList->add_option("FILE", file, "data file")->required();
    importList->add_option("LIST", list, "CSV channel list")->required();
    auto* at = importList->add_option("--at", importFlags.at, "the rows in file order from this channel on");
    // --append and --at cannot be given together.
    importList->add_flag("--append", importFlags.append, "the rows into the first free channels")->excludes(at);
    importList->add_flag("--skip-bad", importFlags.skipBad, "import the other rows when some are refused");
    importList->add_flag("--strict", importFlags.strict, "fail (exit 1, nothing written) when a row is repaired");
    importList->add_option("-o,--output", out, "write here instead of FILE");
    importList->footer("By default each row goes to the channel its No. or Location names (a list numbered from 0 "
                       "starts at channel 1). Every repair and refusal, and every column not used, is reported "
                       "on stderr; when a row is refused nothing is written unless --skip-bad is given.");
    SortFlags sortFlags;
    auto* sort = cli.add_subcommand("sort", "Sort channels by one field, as the grid's Sort Channels does.");
    sort->add_option("FILE", file, "data file")->required();
    sort->add_option("--by", sortFlags.by, "the field: no, " + FieldNames())->required();
    sort->add_option("--range", sortFlags.range, "FIRST-LAST: only these channels (default: all)");
    sort->add_flag("--desc", sortFlags.descending, "descending");
    sort->add_option("-o,--output", out, "write here instead of FILE");
    sort->footer("Frequencies sort by value, tones in the tone list's order, names alphabetically; equal values "
                 "keep their order and empty channels go to the end of the range.");
    auto* print = cli.add_subcommand(
        "print", "The printout of a file as the program's Export PDF writes it: the channels in use and the settings.");
    print->add_option("FILE", file, "data file")->required();
    print->add_option("-o,--output", out, "the PDF file to write")->required();
    auto* diff = cli.add_subcommand(
        "diff", "What differs between two data files, by channel, field and setting (exit 0 equal, 1 different, 2 "
                "not comparable).");
    diff->add_option("A", file, "first data file")->required();
    diff->add_option("B", fileB, "second data file")->required();
    DiffFlags diffFlags;
    diff->add_flag("--json", diffFlags.json, "the differences as one JSON document");
    diff->add_flag("--write-time", diffFlags.writeTime,
                   "count a differing write time (every write stamps it; by default it is shown apart)");
    auto* find = cli.add_subcommand("find", "Probe every present port for a radio (nothing is read or written).");
    find->add_flag("--json", json, "one JSON document: ports, each with port, device, adapter, result, model, holder");
    find->add_option("--log", logPath, logHelp);
    auto* read = cli.add_subcommand("read", "Read the radio into a data file.");
    read->add_option("-p,--port", port, "COMn (as the program maps it), a device path, or auto (the only port where a radio answers)")->required();
    read->add_option("-o,--output", out, "the file to write")->required();
    read->add_flag("--json", json, "the outcome as one JSON document: port, file, result, message, model, backup");
    read->add_option("--log", logPath, logHelp);
    auto* write = cli.add_subcommand("write", "Write a data file into the radio.");
    write->add_option("FILE", file, "data file")->required();
    std::vector<std::string> writePorts;
    // Each -p adds one port; allow_extra_args(false) keeps one value per -p so a following word is
    // not taken as a port.
    write->add_option("-p,--port", writePorts,
                      "COMn (as the program maps it) or a device path; given again, every radio is written at "
                      "the same time; \"auto\" for every present port where a radio answers")
        ->required()
        ->allow_extra_args(false);
    SeveralRadiosFlags several;
    write->add_option("--per-radio", several.perRadio,
                      "CSV list of what differs per radio: a port column (a port or \"next\") and columns titled "
                      "as set takes them, as \"opt cxOpenMsg\" or \"dtmf cxIdSv\"");
    write->add_option("--record", several.record,
                      "append a row per radio to this CSV log: time, port, serial, model, image hash, fields, "
                      "result, verify");
    WriteFlags writeFlags;
    write->add_flag("--force", writeFlags.force, "answer Yes when the radio is another model with as many channels");
    // The radio keeps no checksum: a block stored wrong is found only by reading it back.
    bool noVerify = false;
    auto* verify = write->add_flag("--verify", writeFlags.verify,
                                   "read the written blocks back and compare them, exit 1 when they differ (the "
                                   "default; about 31 s at 4800 baud)");
    // Giving both --verify and --no-verify is a parse error.
    write->add_flag("--no-verify", noVerify, "write without reading the written blocks back")->excludes(verify);
    bool noBackupFirst = false;
    auto* backupFirst = write->add_flag("--backup-first", writeFlags.backupFirst,
                                        "read the radio first (about 31 s at 4800 baud), keep it as a backup and "
                                        "list what the write changes (the default)");
    // Giving both --backup-first and --no-backup-first is a parse error.
    write->add_flag("--no-backup-first", noBackupFirst, "write at once, without reading the radio first")
        ->excludes(backupFirst);
    write->add_option("--log", logPath, logHelp);
    write->add_flag("--json", writeFlags.json,
                    "the outcome as one JSON document: port, file, result, message, model, backup, changes, written, "
                    "verification");
    write->add_flag("--dry-run", writeFlags.dryRun,
                    "read the radio and list what a write would change, writing nothing (exit 0 when nothing would "
                    "change, 1 when something would)");
    auto* restore = cli.add_subcommand(
        "restore", "Write a backup back into the radio, block 0 included, after listing what it changes.");
    restore->add_option("BACKUP", file, "a backup data file (its whole read .bin beside it gives block 0)")->required();
    restore->add_option("-p,--port", port, "COMn (as the program maps it), a device path, or auto (the only port where a radio answers)")->required();
    restore->add_flag("--force", writeFlags.force, "answer Yes when the radio is another model with as many channels");
    auto* restoreVerify = restore->add_flag("--verify", writeFlags.verify,
                                            "read the written blocks back and compare them, exit 1 when they "
                                            "differ (the default; about 31 s at 4800 baud)");
    restore->add_flag("--no-verify", noVerify, "write without reading the written blocks back")->excludes(restoreVerify);
    restore->add_flag("--dry-run", writeFlags.dryRun, "list what the restore would change, writing nothing");
    restore->add_flag("--json", writeFlags.json, "the outcome as one JSON document, as write gives it");
    restore->add_option("--log", logPath, logHelp);

    try {
        // Run before parsing so a mistyped command is reported as unknown instead of as a missing
        // subcommand.
        CheckCommandName(cli, argc, argv);
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        // --help or --version: CLI11 prints its text and gives the status. If that text did not
        // reach standard output, the exit code is 1.
        const int status = cli.exit(e);
        return output.Written() ? status : ExitFailure;
    } catch (const CLI::ParseError& e) {
        SayParseError(e);
        return ExitUsage;
    } catch (const UsageError& e) {
        std::cerr << "rk40cli: " << e.what() << "\n";
        return ExitUsage;
    }

    // The quiet flag and the transfer log take effect only once parsing has succeeded.
    SetQuiet(quiet);
    if (!logPath.empty()) KeepTransferLog(logPath);
    // A --json command that fails before its outcome is known still gives its
    // document: the keys it always has, result "failed" and the message.
    const auto sayAsJson = [&](const std::string& message) {
        if (!json && !writeFlags.json) return;
        Json doc;
        if (*read)
            doc = ReadReport(port, out);
        else if (*write || *restore)
            doc = WriteReport(*restore || writePorts.empty() ? port : writePorts.front(), ShownName(file));
        else if (*power)
            doc = PowerReport(port, !powerSet.empty());
        else if (*find)
            doc = {{"ports", Json::array()}, {"result", "failed"}};
        else
            doc = {{"file", ShownName(file)}, {"result", "failed"}};
        doc["message"] = message;
        PrintJson(doc);
    };
    // An immediately called lambda, so every command's exception goes through the same two
    // handlers.
    const int status = [&]() -> int {
        try {
            // StartUp receives the program's directory with a trailing '/'.
            StartUp(QCoreApplication::applicationDirPath().toStdString() + "/");
            // find probes every port itself, so it runs before "auto" is resolved to a single
            // port.
            if (*find) return FindRadios(json);
            // --port auto: the only port where a radio answers.
            if (port == "auto") port = AutoPort();
            if (*info) return Info(file, json);
            if (*create) {
                RadioDocument doc = NewDocument();
                // new writes a fresh image to -o without opening any file.
                SaveDocument(doc, out);
                return ExitOk;
            }
            if (*dump) {
                RadioDocument doc = OpenDocument(file);
                const Json d = DumpImage(doc);
                if (json)
                    PrintJson(d);
                else
                    std::cout << DumpText(doc, d);
                return ExitOk;
            }
            if (*set) return Set(file, out, edits, strict);
            if (*batch) {
                RadioDocument doc = OpenDocument(file);
                RunBatchCommand(doc, batchFlags);
                // The batch result replaces FILE unless -o was given.
                SaveDocument(doc, out.empty() ? file : out);
                return ExitOk;
            }
            if (*sort) {
                RadioDocument doc = OpenDocument(file);
                // Without a change the file is left alone; a stream always gets the result.
                if (SortChannelsCommand(doc, sortFlags) || !out.empty() || file == StandardStream)
                    SaveDocument(doc, out.empty() ? file : out);
                return ExitOk;
            }
            if (*print) return RunPrintJob(file, out);
            if (*diff) return Diff(file, fileB, diffFlags);
            if (*exportList) {
                RadioDocument doc = OpenDocument(file);
                ExportChannelList(doc, format, out);
                return ExitOk;
            }
            if (*importList) {
                // FILE and LIST are checked together before either is read.
                CheckOneStandardInput({file, list});
                RadioDocument doc = OpenDocument(file);
                // A refused import returns 1 before anything is saved.
                if (!ImportChannelList(doc, list, importFlags)) return ExitFailure;
                SaveDocument(doc, out.empty() ? file : out);
                return ExitOk;
            }
            if (*settings) return Settings(group, file, json);
            if (*power) {
                // With --set, values are written; without it, the power table is read into a new
                // image and shown.
                if (!powerSet.empty()) return WritePowerValues(port, ParsePowerEdits(powerSet), json) ? ExitOk : ExitFailure;
                return ReadPowerTable(NewDocument(), port, json) ? ExitOk : ExitFailure;
            }
            if (*read) return Read(port, out, json);
            // Set for write and restore alike, from --no-verify.
            writeFlags.verify = !noVerify;
            if (*write) {
                writeFlags.backupFirst = !noBackupFirst;
                // One named port, not "auto", with no per-radio list and no record, takes the
                // single-radio path, which supports --json and --dry-run.
                if (writePorts.size() == 1 && writePorts.front() != AllPorts && several.perRadio.empty() &&
                    several.record.empty())
                    return Write(file, writePorts.front(), writeFlags);
                if (writeFlags.json || writeFlags.dryRun)
                    throw UsageError("--json and --dry-run write one radio; not with several ports, --per-radio or --record");
                several.write = writeFlags;
                // Any other combination writes through the several-radio path, with one result
                // line per port.
                return WriteSeveralRadios(OpenDocument(file), ShownName(file), writePorts, several);
            }
            if (*restore) {
                writeFlags.backupFirst = true;  // a restore always shows what it changes
                return Write(file, port, writeFlags);
            }
        } catch (const UsageError& e) {
            std::cerr << "rk40cli: " << e.what() << "\n";
            // With --json, the document still goes out, with result "failed" and the message.
            sayAsJson(e.what());
            return ExitUsage;
        } catch (const std::exception& e) {
            std::cerr << "rk40cli: " << e.what() << "\n";
            sayAsJson(e.what());
            // Any other exception gives 1, after the same message and JSON document.
            return ExitFailure;
        }
        return ExitUsage;
    }();
    // What a script reads on standard output is the command's result: lost, it fails the command.
    if (!output.Written()) return *diff ? ExitTrouble : std::max(status, int(ExitFailure));
    return status;
}
