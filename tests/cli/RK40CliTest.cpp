// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTest>

#include "support/FileBytes.h"
#include "support/MainWindowFixture.h"
#include "support/PseudoTerminal.h"
#include "support/SimulatedRadio.h"
#include "ui/CommandTags.h"

// Drives the built rk40cli as a user's script would.
class RK40CliTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // What one run of rk40cli gave. status is its exit code, or -1 when it did not end normally;
    // RunInto also gives -1 when the shell printed no status and -2 when no pipe could be made.
    // err is stderr as text, and out is stdout as text.
    struct Result {
        int status;
        QString out, err;
        // The same stdout as raw bytes, which a text round trip could alter; data files written to
        // "-" and JSON parsed by Object() are compared on these.
        QByteArray bytes;  // stdout as written
    };

    // Nothing is given on stdin and it is closed at once, so a command reading "-" meets end of
    // input straight away; no variables are added beyond the English locale.
    Result Run(const QStringList& args, int timeoutMs = 60000) { return RunWith(args, {}, {}, timeoutMs); }
    // With `input` on stdin and `environment` added to the test's (which is
    // made English first: the messages checked are).
    Result RunWith(const QStringList& args, const QByteArray& input, const QStringList& environment = {},
                   int timeoutMs = 60000) {
        // The QProcess lives only in this call. The environment is the test's own, so XDG paths
        // not set here stay as they are.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both are removed because they outrank LANG in choosing the language (LC_ALL, then
        // LC_MESSAGES, then LANG). Leaving either set would let the test machine's locale change
        // the checked messages.
        env.remove("LC_ALL");
        env.remove("LC_MESSAGES");
        env.insert("LANG", "C.UTF-8");
        // Each entry is split at its first '=' only, so a value may itself hold '='.
        // "XDG_RUNTIME_DIR=" inserts an empty value rather than removing the variable. Entries
        // come after LANG, so a row may set LANG or LC_ALL back.
        for (const QString& e : environment) env.insert(e.section('=', 0, 0), e.section('=', 1));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + "/rk40cli", args);
        // All of the input is queued before the channel is closed, so the program sees the whole
        // input and then end of file, with no waiting on a terminal.
        p.write(input);
        p.closeWriteChannel();
        // The event loop runs meanwhile: a simulator's log must not fill its pipe and stall it.
        QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, timeoutMs);
        // stdout is read once into bytes and then decoded from that copy, so the text and the raw
        // bytes are the same output.
        const QByteArray out = p.readAllStandardOutput();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(out),
                QString::fromUtf8(p.readAllStandardError()), out};
    }
    // With standard output going to `device` (/dev/full), or, with `closedPipe`,
    // into a pipe whose reading end is closed before the program starts.
    Result RunInto(const QStringList& args, const QString& device, bool closedPipe = false) {
        // Used for output that must fail: stdout on /dev/full, or a pipe nobody reads. stdout is
        // never captured here, so out and bytes stay empty.
        QProcess p;
        // Both ends start at -1; they are only used when closedPipe is set.
        int fds[2] = {-1, -1};
        if (closedPipe) {
            // A pipe that cannot be made gives -2, a status no shell run can give, so the caller's
            // comparison fails visibly.
            if (::pipe(fds) != 0) return {-2, {}, {}, {}};
            ::close(fds[0]);
            // Runs in the child after fork and before exec, putting the pipe's write end on stdout
            // in place of the channel QProcess set up. fds is captured by reference, which holds
            // because start() returns within this scope.
            p.setChildProcessModifier([&fds] { ::dup2(fds[1], STDOUT_FILENO); });
        } else {
            // Every write to /dev/full fails with ENOSPC, so a program that ignores write errors
            // would still exit 0 and fail the test.
            p.setStandardOutputFile(device);
        }
        // Through the shell, which says how the program ended: 141 for a closed pipe.
        p.start("bash", QStringList{"-c", "\"$0\" \"$@\"; echo \"status $?\" >&2",
                                    QCoreApplication::applicationDirPath() + "/rk40cli"} + args);
        // Blocking is fine here: no simulator runs, so no frame log waits on this test's event
        // loop.
        p.waitForFinished(60000);
        // The parent's copy of the write end is closed only now, after the child has finished with
        // it.
        if (closedPipe) ::close(fds[1]);
        QString err = QString::fromUtf8(p.readAllStandardError());
        // The pattern is anchored at the end of stderr, so only the shell's final line counts, not
        // anything the tool printed earlier.
        const QRegularExpressionMatch status = QRegularExpression("status (\\d+)\n$").match(err);
        // The status line is cut away so err holds only what rk40cli wrote. Without a match
        // capturedLength() is 0 and nothing is cut.
        err.chop(status.capturedLength());
        return {status.hasMatch() ? status.captured(1).toInt() : -1, {}, err, {}};
    }
    // Every file lives in one temporary folder shared by all the tests. Names such as "a.dat" or
    // "s.dat" are reused, each test making its file afresh with new first.
    QString Path(const QString& name) { return dir.filePath(name); }
    // Parses dump --json. Output that is not valid JSON gives an empty object, so the lookups that
    // follow find nothing and the comparisons fail instead of crashing.
    QJsonObject Dump(const QString& file) {
        const Result r = Run({"dump", "--json", file});
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }
    // Searches the dump's channels array by number. An empty object means the channel is not
    // listed; a fresh image lists none, so isEmpty() is how the tests say a channel is unused.
    QJsonObject Channel(const QJsonObject& dump, int n) {
        for (const QJsonValue& c : dump["channels"].toArray())
            if (c["channel"].toInt() == n) return c.toObject();
        return {};
    }

private slots:
    // A fresh image is 4768 bytes long, begins with the model header, and holds no channels and 25
    // empty FM presets.
    void newGivesAFreshImage() {
        QCOMPARE(Run({"new", "-o", Path("new.dat")}).status, 0);
        QCOMPARE(Bytes(Path("new.dat")).size(), 4768);
        // The first 13 bytes are compared literally, trailing spaces included.
        QCOMPARE(Bytes(Path("new.dat")).left(13), QByteArray("PRK40PZ35    "));
        const QJsonObject d = Dump(Path("new.dat"));
        QCOMPARE(d["model"]["code"].toString(), QString("RK40"));
        QCOMPARE(d["bandText"].toString(), QString("430.00000 - 440.00000/144.00000 - 146.00000MHz"));
        QCOMPARE(d["channels"].toArray().size(), 0);
        // Each of the 25 presets is listed; an unset one is JSON null rather than a missing entry.
        QCOMPARE(d["fm"]["presets"].toArray().size(), 25);
        QVERIFY(d["fm"]["presets"].toArray().at(0).isNull());
        // Compared sorted through Keys(), so the order dump writes them in does not matter.
        QCOMPARE(Keys(d["frequencyModes"].toObject()), QStringList({"step", "vfo-a", "vfo-b"}));
        QStringList keys = d.keys();
        QVERIFY(keys.contains("writeTime"));
        // info reads the same file and reports the model and channel use in text.
        const Result info = Run({"info", Path("new.dat")});
        QCOMPARE(info.status, 0);
        QVERIFY(info.out.contains("RK-40 (RK40)"));
        QVERIFY(info.out.contains("0 of 128 in use"));
    }

    // The same image byte for byte as the main window's New, apart from the time stamp.
    void newIsTheWindowsNew() {
        // The CLI's image is made first; the window's follows in the same test process.
        QCOMPARE(Run({"new", "-o", Path("cli.dat")}).status, 0);
        // These fixtures answer in place of dialogs: files.paths, set before Save, is the path the
        // window saves to.
        ScriptedMessages messages;
        ScriptedFiles files;
        // Builds the real main window, which is why this program needs a GUI application
        // (QTEST_MAIN below).
        MainWindowFixture app;
        app.main->ExecuteCommand(CmdNew);
        // Set after New and before Save, so the save finds window.dat waiting.
        files.paths = {Path("window.dat")};
        app.main->ExecuteCommand(CmdSave);
        QByteArray cli = Bytes(Path("cli.dat")), window = Bytes(Path("window.dat"));
        QCOMPARE(window.size(), 4768);
        QCOMPARE(cli.size(), 4768);
        // The CLI image must hold 0x05 at byte 4606.
        QCOMPARE(int(static_cast<unsigned char>(cli[4606])), 0x05);
        QCOMPARE(cli.mid(4624, 16), QByteArray(16, '\0'));  // bands 3 and 4 unused
        // Each image holds its creation time in 7 bytes at 4704. The two were made moments apart,
        // so both stamps are overwritten with the same filler before the whole files are compared.
        constexpr int stamp = 4704, stampSize = 7;
        cli.replace(stamp, stampSize, QByteArray(stampSize, 'T'));
        window.replace(stamp, stampSize, QByteArray(stampSize, 'T'));
        QCOMPARE(cli, window);
    }

    // One set call may hold several groups: a channel number or a range such as "1-3" selects
    // channels, and the key=value edits after it apply to each selected channel.
    void setFollowsTheGrid() {
        Run({"new", "-o", Path("s.dat")});
        // "tx=" on channel 8 empties its transmit frequency; channel 5 gives no tx at all.
        Result r = Run({"set", Path("s.dat"), "5", "rx=145.025", "rxtone=d23", "id=5", "name=HOME",
                        "1-3", "rx=435", "TX Power=Low", "8", "rx=146", "tx="});
        QCOMPARE(r.status, 0);
        const QJsonObject d = Dump(Path("s.dat"));
        const QJsonObject c5 = Channel(d, 5);
        // 145.025 is shown with five decimals, and with no tx given the transmit frequency follows
        // rx: 145.02500 on both.
        QCOMPARE(c5["rx"].toString(), QString("145.02500"));
        QCOMPARE(c5["tx"].toString(), QString("145.02500"));
        // Tone and ID inputs are completed to their stored forms: d23 becomes D230N and 5 becomes
        // 500.
        QCOMPARE(c5["rxtone"].toString(), QString("D230N"));
        QCOMPARE(c5["txtone"].toString(), QString("None"));
        QCOMPARE(c5["id"].toString(), QString("500"));
        QCOMPARE(c5["name"].toString(), QString("HOME"));
        QCOMPARE(c5["power"].toString(), QString("High"));  // the new-channel defaults
        QCOMPARE(c5["bw"].toString(), QString("Wide"));
        QCOMPARE(c5["scan"], QJsonValue(false));  // check boxes as booleans: Scan Add is "Del"
        QCOMPARE(c5["tail"], QJsonValue(true));
        QCOMPARE(c5["voice_mode"].toString(), QString("None"));
        // Channels 1 to 3 all took TX Power=Low; channel 2 stands for the range. The edit key is a
        // column title, while the dump's key is "power".
        QCOMPARE(Channel(d, 2)["power"].toString(), QString("Low"));
        // An emptied transmit frequency reads back as an empty string or no key; either gives an
        // empty QString.
        QCOMPARE(Channel(d, 8)["tx"].toString(), QString());

        // A frequency outside the bands is refused, naming them: a bad value, exit 2, nothing written.
        const QByteArray held = Bytes(Path("s.dat"));
        // Each refused edit follows a valid "1 rx=145.5" in the same call, so the check also shows
        // that a valid edit is not saved when a later one is refused.
        for (const QStringList& edit : {QStringList{"7", "rx=50"}, QStringList{"5", "tx=146.94"}}) {
            const Result refused = Run(QStringList{"set", Path("s.dat"), "1", "rx=145.5"} + edit);
            // 2, a usage error, not 1: the value was wrong, not the file or the port.
            QCOMPARE(refused.status, 2);
            // The message starts with the channel named in the edit, edit[0], then lists both
            // bands with their limits.
            QVERIFY2(refused.err.contains("Channel " + edit[0] + ": Caution: " + QString("The frequecy number come amiss!\nBands: 144.00000\u2013146.00000, 430.00000\u2013440.00000 MHz")), qPrintable(refused.err));
            QCOMPARE(Bytes(Path("s.dat")), held);
        }
        // So is a batch's begin.
        for (const QString& flag : {QString("--rx-begin"), QString("--tx-begin")}) {
            const Result refused = Run({"batch", Path("s.dat"), flag, "150", "--use-channel"});
            QCOMPARE(refused.status, 2);
            QVERIFY2(refused.err.contains(flag + ": Caution: The frequecy number come amiss!\nBands: "), qPrintable(refused.err));
            QCOMPARE(Bytes(Path("s.dat")), held);
        }

        // With -o the result goes to t.dat: "5 rx=" clears channel 5 there, and channel 6 gets 145
        // MHz.
        QCOMPARE(Run({"set", Path("s.dat"), "-o", Path("t.dat"), "5", "rx=", "6", "rx=145"}).status, 0);
        QVERIFY(Channel(Dump(Path("t.dat")), 5).isEmpty());
        QVERIFY(!Channel(Dump(Path("s.dat")), 5).isEmpty());  // -o leaves FILE alone
        // The stored tone for this input reads back as "30.0".
        QCOMPARE(Run({"set", Path("s.dat"), "5", "txtone=8"}).status, 0);
        QCOMPARE(Channel(Dump(Path("s.dat")), 5)["txtone"].toString(), QString("30.0"));
        // "none" is taken whatever its case and stored as None.
        QCOMPARE(Run({"set", Path("s.dat"), "5", "rxtone=none"}).status, 0);
        QCOMPARE(Channel(Dump(Path("s.dat")), 5)["rxtone"].toString(), QString("None"));
    }

    // Channels and the frequency-mode records in one call, through the editor's commit rules.
    void setEditsTheFrequencyModeRecords() {
        // A selector word, vfo-a or vfo-b, turns the following edits onto that frequency-mode
        // record; "1-2" turns them back onto channels in the same call.
        Run({"new", "-o", Path("v.dat")});
        const Result r = Run({"set", Path("v.dat"), "5", "rx=145", "vfo-a", "rx=145.5", "step=12.50", "duplex=+Dup",
                              "busy=on", "cxTail=off", "vfo-b", "offset=120", "1-2", "rx=145.1", "power=Low"});
        QCOMPARE(r.status, 0);
        const QJsonObject d = Dump(Path("v.dat"));
        const QJsonObject modes = d["frequencyModes"].toObject();
        // step is kept once for both records and dumped at the frequencyModes level, not under
        // vfo-a.
        QCOMPARE(modes["step"].toString(), QString("12.50"));
        const QJsonObject a = modes["vfo-a"].toObject();
        const QJsonObject b = modes["vfo-b"].toObject();
        // The record's name as the dump shows it for vfo-a.
        QCOMPARE(a["record"].toString(), QString("Freq_Down"));
        QCOMPARE(a["rx"].toString(), QString("145.50000"));
        QCOMPARE(a["duplex"].toString(), QString("+Dup"));
        QCOMPARE(a["busy"], QJsonValue(true));
        QCOMPARE(a["tail"], QJsonValue(false));
        // An offset of 120 is beyond what the record holds and is stored as 99.99500, its upper
        // limit (reported by the replaced-values test).
        QCOMPARE(b["offset"].toString(), QString("99.99500"));
        // vfo-b got only an offset, so its rx is still the one the new image holds.
        QCOMPARE(b["rx"].toString(), QString("430.00000"));  // the new image's
        const QByteArray held = Bytes(Path("v.dat"));
        // Unlike a channel, a frequency-mode record cannot be emptied: "rx=" is refused as out of
        // the bands.
        const Result refused = Run({"set", Path("v.dat"), "vfo-b", "rx="});
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains("vfo-b: Caution: " + QString("The frequecy number come amiss!\nBands: 144.00000\u2013146.00000, 430.00000\u2013440.00000 MHz")), qPrintable(refused.err));
        QCOMPARE(Bytes(Path("v.dat")), held);
        // d was dumped before the refused run; these two checks cover the channel edits of the
        // first call.
        QCOMPARE(Channel(d, 1)["power"].toString(), QString("Low"));
        QCOMPARE(Channel(d, 5)["rx"].toString(), QString("145.00000"));

        // A value the editor does not offer: refused, naming the field and its items; nothing written.
        const QByteArray before = Bytes(Path("v.dat"));
        // duplex=+Dup is valid, but the invalid step spoils the whole call: exit 2 and the file
        // unchanged.
        const Result bad = Run({"set", Path("v.dat"), "vfo-a", "duplex=+Dup", "step=11"});
        QCOMPARE(bad.status, 2);
        // The message gives the key, its label in parentheses, and the items the editor offers.
        QVERIFY2(bad.err.contains("cxStep (Freq. Step[KHz]) takes one of 0.50, 2.50, 5.00"), qPrintable(bad.err));
        QCOMPARE(Bytes(Path("v.dat")), before);
        // An unknown key is refused as a usage error too.
        QCOMPARE(Run({"set", Path("v.dat"), "vfo-a", "colour=red"}).status, 2);
    }

    // Edits name their window (opt, vox, fm, scan, dtmf); a field is given by its label ("Squelch
    // level") or its key (cxSqlLv), and the fm window also takes preset1 to preset25.
    void functionSettingsInDumpSetAndSettings() {
        Run({"new", "-o", Path("f.dat")});
        // The trailing "3 rx=145" shows that channel edits may follow setting edits in the same
        // call.
        const Result r = Run({"set", Path("f.dat"), "opt", "Squelch level=3", "cxModeSw=Chs.", "cxOpenMsg=ab", "cxRxSav=1:3",
                              "vox", "cxVoxDv=2.0", "fm", "preset7=101.5", "cxFmDw=on", "scan", "cxScanPris=128",
                              "dtmf", "cxEntv=12a", "cxIdSv=12", "3", "rx=145"});
        QCOMPARE(r.status, 0);
        const QJsonObject settings = Dump(Path("f.dat"))["settings"].toObject();
        // QJsonObject keeps its keys sorted, so this fixed order holds without Keys().
        QCOMPARE(settings.keys(), QStringList({"dtmf", "fm", "opt", "scan", "vox"}));
        QCOMPARE(settings["opt"]["cxSqlLv"].toString(), QString("3"));
        QCOMPARE(settings["opt"]["cxModeSw"].toString(), QString("Chs."));
        QCOMPARE(settings["opt"]["cxOpenMsg"].toString(), QString("ab"));
        QCOMPARE(settings["opt"]["cxRxSav"].toString(), QString("1:3"));
        // cxMenuSet was not edited; it is a check box, which the dump gives as a boolean.
        QCOMPARE(settings["opt"]["cxMenuSet"].toBool(), true);
        QCOMPARE(settings["vox"]["cxVoxDv"].toString(), QString("2.0"));
        QCOMPARE(settings["fm"]["preset7"].toString(), QString("101.50000"));
        QCOMPARE(settings["fm"]["cxFmDw"].toBool(), true);
        QCOMPARE(settings["scan"]["cxScanPris"].toString(), QString("128"));
        // Hex letters are stored upper case, and a short code is padded: "12" becomes "120".
        QCOMPARE(settings["dtmf"]["cxEntv"].toString(), QString("12A"));
        QCOMPARE(settings["dtmf"]["cxIdSv"].toString(), QString("120"));
        // The plain dump names each window by title with its key in parentheses.
        const Result text = Run({"dump", Path("f.dat")});
        QVERIFY(text.out.contains("Optional Function (opt)"));
        QVERIFY(text.out.contains("Cross-band setting"));

        const QByteArray before = Bytes(Path("f.dat"));
        // cxSqlLv=4 alone would be fine; the refused cxTotSv makes the call write nothing.
        const Result bad = Run({"set", Path("f.dat"), "opt", "cxSqlLv=4", "cxTotSv=45"});
        QCOMPARE(bad.status, 2);
        QVERIFY2(bad.err.contains("cxTotSv (TX Time Out) takes one of Off, 30, 60"), qPrintable(bad.err));
        QCOMPARE(Bytes(Path("f.dat")), before);
        // A DTMF code of 11 digits is too long and is refused.
        QCOMPARE(Run({"set", Path("f.dat"), "dtmf", "cxStunSv=12345678901"}).status, 2);
        // "volume" is not a key of the vox window.
        QCOMPARE(Run({"set", Path("f.dat"), "vox", "volume=3"}).status, 2);

        // Lists one window's fields against a file: keys, labels and current values in quotes, and
        // nothing from the other windows.
        const Result keys = Run({"settings", "scan", "--file", Path("f.dat")});
        QCOMPARE(keys.status, 0);
        QVERIFY(keys.out.contains("cxScanPris"));
        QVERIFY(keys.out.contains("Priority Channel"));
        QVERIFY(keys.out.contains("\"128\""));
        QVERIFY(!keys.out.contains("cxSqlLv"));
    }

    // A value the rules store otherwise than given is said on stderr; with
    // --strict the command fails and writes nothing.
    void replacedValuesAreReported_data() {
        QTest::addColumn<QStringList>("edits");
        // An empty report means every value was stored exactly as given.
        QTest::addColumn<QString>("report");  // "": nothing was replaced
        QTest::newRow("a name shortened") << QStringList{"3", "rx=145", "name=ABCDEFGHIJ"}
                                          << "rk40cli: channel 3 name: \"ABCDEFGHIJ\" stored as \"ABCDEFG\"\n";
        // A range edit is reported in one line for the range, not once a channel; channel 9's edit
        // needs no change, so it adds nothing.
        QTest::newRow("a range said once") << QStringList{"1-4", "rx=145", "name=LONGNAME", "9", "rx=435"}
                                           << "rk40cli: channels 1-4 name: \"LONGNAME\" stored as \"LONGNAM\"\n";
        QTest::newRow("a tone normalised") << QStringList{"3", "rx=145", "rxtone=d23"}
                                           << "rk40cli: channel 3 rxtone: \"d23\" stored as \"D230N\"\n";
        QTest::newRow("an ID code completed") << QStringList{"3", "rx=145", "id=5"}
                                              << "rk40cli: channel 3 id: \"5\" stored as \"500\"\n";
        QTest::newRow("a frequency on the radio's steps") << QStringList{"3", "rx=145.0001"}
                                                          << "rk40cli: channel 3 rx: \"145.0001\" stored as \"145.00000\"\n";
        // 120 is beyond what the record holds, so it is stored as 99.99500.
        QTest::newRow("an offset at its limit") << QStringList{"vfo-b", "offset=120"}
                                                << "rk40cli: vfo-b offset: \"120\" stored as \"99.99500\"\n";
        QTest::newRow("a DTMF code completed") << QStringList{"dtmf", "cxIdSv=12"}
                                               << "rk40cli: dtmf cxIdSv: \"12\" stored as \"120\"\n";
        // A preset above the FM band is stored as the band's upper edge, 107 MHz.
        QTest::newRow("an FM preset out of its band") << QStringList{"fm", "preset8=200"}
                                                      << "rk40cli: fm preset8: \"200\" stored as \"107.00000\"\n";
        // Every value here has a different spelling, comma, case, or a tone given as a number, yet
        // stores as given, so even --strict passes and says nothing.
        QTest::newRow("the same value written otherwise")
            << QStringList{"3", "rx=145,525", "power=low", "rxtone=NONE", "txtone=67", "name=Home", "vfo-a", "busy=yes",
                           "step=12.50", "rx=145.5", "opt", "cxSqlLv=3", "cxOpenMsg=ab", "dtmf", "cxEntv=12a"}
            << "";
    }
    // The --strict run comes first, while the file is still fresh: if it wrote anyway, the plain
    // run after it would have nothing to change and its file check would fail.
    void replacedValuesAreReported() {
        QFETCH(QStringList, edits);
        QFETCH(QString, report);
        Run({"new", "-o", Path("replaced.dat")});
        const QByteArray before = Bytes(Path("replaced.dat"));
        const Result strict = Run(QStringList{"set", Path("replaced.dat"), "--strict"} + edits);
        // Under --strict each replacement is still reported, then one line saying nothing was
        // written.
        QCOMPARE(strict.err, report.isEmpty() ? QString() : report + "rk40cli: nothing written (--strict)\n");
        QCOMPARE(strict.status, report.isEmpty() ? 0 : 1);
        // The strict run succeeded here and has written the file, so there is nothing more to
        // compare.
        if (report.isEmpty()) return;
        QCOMPARE(Bytes(Path("replaced.dat")), before);
        // Without --strict the same edits are saved with the same report on stderr and exit 0.
        const Result r = Run(QStringList{"set", Path("replaced.dat")} + edits);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, report);
        QVERIFY(Bytes(Path("replaced.dat")) != before);
    }

    // What no window lets a user change is refused, and nothing is written.
    void setRefusesWhatTheWindowsCannotChange_data() {
        // Each row is an edit of a field no window offers on this model, or a value no window
        // field accepts.
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("message");
        // Keys the windows hide for this model are refused by their key.
        QTest::newRow("manual frequency of a model without it") << QStringList{"opt", "cxFrq_Use=Yes"} << "cxFrq_Use";
        QTest::newRow("hidden band 4 switch") << QStringList{"opt", "cx3xxM=Can Rx & Tx"} << "cx3xxM";
        QTest::newRow("hidden PTT ID mode") << QStringList{"dtmf", "cxPtts=OFF"} << "cxPtts";
        QTest::newRow("hidden transpond") << QStringList{"dtmf", "cxAcks=Off"} << "cxAcks";
        QTest::newRow("hidden VOX inhibit") << QStringList{"vox", "cxVoxRs=No"} << "cxVoxRs";
        // A frequency with a letter is refused by the column's label and what it takes, not
        // replaced.
        QTest::newRow("a letter in a frequency") << QStringList{"7", "rx=145x5"} << "RX Frequency takes a frequency";
        QTest::newRow("a letter in an FM preset") << QStringList{"fm", "preset1=101x5"} << "preset1";
    }
    // Each row expects exit 2, the message named, and the file unchanged.
    void setRefusesWhatTheWindowsCannotChange() {
        QFETCH(QStringList, edits);
        QFETCH(QString, message);
        Run({"new", "-o", Path("w.dat")});
        const QByteArray before = Bytes(Path("w.dat"));
        const Result r = Run(QStringList{"set", Path("w.dat")} + edits);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(Bytes(Path("w.dat")), before);
    }

    // A comma enters the decimal point, as in the windows' frequency fields.
    void setTakesADecimalComma_data() {
        // where[0] picks the part of the dump and where[1] the field within it.
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("where");  // a path into the dump
        QTest::addColumn<QString>("shown");
        // 145,525 is read as 145.525 and shown as 145.52500.
        QTest::newRow("channel") << QStringList{"7", "rx=145,525"} << QStringList{"channel", "rx"} << "145.52500";
        QTest::newRow("channel transmit") << QStringList{"7", "rx=145", "tx=144,8"} << QStringList{"channel", "tx"}
                                          << "144.80000";
        QTest::newRow("frequency mode") << QStringList{"vfo-a", "rx=145,5"} << QStringList{"vfo-a", "rx"}
                                        << "145.50000";
        QTest::newRow("frequency mode offset") << QStringList{"vfo-a", "offset=0,6"}
                                               << QStringList{"vfo-a", "offset"} << "0.60000";
        QTest::newRow("FM preset") << QStringList{"fm", "preset1=101,5"} << QStringList{"fm", "preset1"} << "101.50000";
    }
    // Every row edits a fresh c.dat and then reads one field back from the dump.
    void setTakesADecimalComma() {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, where);
        QFETCH(QString, shown);
        Run({"new", "-o", Path("c.dat")});
        const Result r = Run(QStringList{"set", Path("c.dat")} + edits);
        QCOMPARE(r.status, 0);
        // A comma in place of the decimal point is no replacement: nothing is reported.
        QCOMPARE(r.err, QString());
        const QJsonObject d = Dump(Path("c.dat"));
        QJsonValue v;
        // "channel" rows all edit channel 7; vfo-a reads from frequencyModes; any other row reads
        // from the fm settings.
        if (where[0] == "channel") v = Channel(d, 7)[where[1]];
        else if (where[0] == "vfo-a") v = d["frequencyModes"]["vfo-a"][where[1]];
        else v = d["settings"]["fm"][where[1]];
        QCOMPARE(v.toString(), shown);
    }

    // A record the radio left erased is edited as the frequency mode editor
    // edits it: decoded (and so repaired) first.
    void setOnAnErasedFrequencyModeRecord() {
        // The record at recordB is filled with 0xFF, as an erased record reads.
        Run({"new", "-o", Path("e.dat")});
        QByteArray bytes = Bytes(Path("e.dat"));
        // 32 * 130 - 16 = 4144, the record's byte offset in the file.
        constexpr int recordB = 32 * 130 - 16;
        // All 32 bytes of the record are overwritten, not only the fields the set will touch.
        bytes.replace(recordB, 32, QByteArray(32, char(0xFF)));
        QFile f(Path("e.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // Only the offset is edited, yet the call must succeed on the erased record.
        QCOMPARE(Run({"set", Path("e.dat"), "vfo-b", "offset=120"}).status, 0);
        // The record as the set saved it; its rx was rebuilt as well as the edited offset.
        const QByteArray record = Bytes(Path("e.dat")).mid(recordB, 32);
        // 430.00000 MHz (the first band's lower edge) and 99.995 MHz, in 10 Hz units
        QCOMPARE(record.left(7).toHex(), QByteArray("c02090028c9498"));
    }

    // Any change of an optional function writes the radio name as the window does.
    void aChangedOptionalFunctionWritesTheRadioName() {
        // The radio name is 7 bytes at offset 4552.
        Run({"new", "-o", Path("n.dat")});
        constexpr int name = 4552;
        // A fresh image leaves them all 0xFF.
        QCOMPARE(Bytes(Path("n.dat")).mid(name, 7), QByteArray(7, char(0xFF)));
        // An optional-function edit that has nothing to do with the name still rewrites it, to
        // zeros.
        QCOMPARE(Run({"set", Path("n.dat"), "opt", "cxLamp=On"}).status, 0);
        QCOMPARE(Bytes(Path("n.dat")).mid(name, 7), QByteArray(7, '\0'));
    }

    // b.dat starts as a copy of a.dat, so every difference later found is one of the edits made to
    // b.dat.
    void diffNamesTheChangedChannelAndField() {
        Run({"new", "-o", Path("a.dat")});
        Run({"set", Path("a.dat"), "1", "rx=145.5", "2", "rx=435"});
        QFile::copy(Path("a.dat"), Path("b.dat"));
        // A file compared with itself: exit 0 and nothing printed.
        Result same = Run({"diff", Path("a.dat"), Path("a.dat")});
        QCOMPARE(same.status, 0);
        QCOMPARE(same.out, QString());
        Run({"set", Path("b.dat"), "2", "name=X", "3", "rx=145"});
        Result d = Run({"diff", Path("a.dat"), Path("b.dat")});
        // 1 means the files differ, as with cmp and diff.
        QCOMPARE(d.status, 1);
        // One line for each difference: an edited field with its old and new value, where an empty
        // name shows as "(none)"; a channel used in only one file is named with that file's path.
        QCOMPARE(d.out, QString("Channel 2, NAME: (none) \u2192 X\nChannel 3: only in %1\n").arg(Path("b.dat")));
    }

    // The same differences as one JSON document; the write time counts only when asked.
    void diffAsJsonAndTheWriteTime() {
        // Copied so j-b.dat differs only by the squelch edit.
        Run({"new", "-o", Path("j-a.dat")});
        QFile::copy(Path("j-a.dat"), Path("j-b.dat"));
        Run({"set", Path("j-b.dat"), "opt", "cxSqlLv=3"});
        const Result j = Run({"diff", "--json", Path("j-a.dat"), Path("j-b.dat")});
        QCOMPARE(j.status, 1);
        const QJsonArray rows = QJsonDocument::fromJson(j.out.toUtf8()).object()["differences"].toArray();
        QVERIFY2(!rows.isEmpty(), qPrintable(j.out));
        // The squelch change is expected as the first row.
        const QJsonObject squelch = rows[0].toObject();
        QCOMPARE(squelch["kind"].toString(), QString("setting"));
        QCOMPARE(squelch["window"].toString(), QString("opt"));
        QCOMPARE(squelch["field"].toString(), QString("Squelch level"));
        QCOMPARE(squelch["before"].toString(), QString("5"));
        QCOMPARE(squelch["after"].toString(), QString("3"));

        // j-c.dat differs from j-a.dat only in the write time.
        QByteArray stamped = Bytes(Path("j-a.dat"));
        // The lowest bit of the stamp's first byte is flipped, so the files differ there and
        // nowhere else.
        stamped[4704] = char(stamped[4704] ^ 1);  // the write time
        QFile f(Path("j-c.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(stamped);
        f.close();
        // By default the write time is listed as "(not counted)" and the exit stays 0.
        const Result quiet = Run({"diff", Path("j-a.dat"), Path("j-c.dat")});
        QCOMPARE(quiet.status, 0);
        QVERIFY2(quiet.out.startsWith("(not counted) Write time: "), qPrintable(quiet.out));
        // --write-time counts it as a difference: exit 1.
        const Result counted = Run({"diff", "--write-time", Path("j-a.dat"), Path("j-c.dat")});
        QCOMPARE(counted.status, 1);
        QVERIFY2(counted.out.startsWith("Write time: "), qPrintable(counted.out));
    }

    // As cmp and diff have it: 1 only for files that differ, 2 when there is nothing to compare.
    void diffThatCannotCompare_data() {
        // second names the file that cannot be compared; message is a part of the error expected.
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "nowhere.dat" << "nowhere.dat";
        // foreign.dat has another model code in its header.
        QTest::newRow("another model's file") << "foreign.dat" << "Model Type Wrong.";
        // short.dat holds only the first 100 bytes of a whole image.
        QTest::newRow("a file cut short") << "short.dat" << "not a complete data file";
        QTest::newRow("a folder") << "folder.dat" << "folder.dat";
    }
    void diffThatCannotCompare() {
        QFETCH(QString, second);
        QFETCH(QString, message);
        // a.dat is a whole image; foreign.dat and short.dat are made from it.
        Run({"new", "-o", Path("a.dat")});
        const QByteArray whole = Bytes(Path("a.dat"));
        QByteArray foreign = whole;
        // Bytes 1 to 4 of the header are the model code, RK40 in a fresh image; ZZ99 replaces it.
        foreign.replace(1, 4, "ZZ99");
        for (const auto& [name, bytes] : {std::pair{"foreign.dat", foreign}, std::pair{"short.dat", whole.left(100)}}) {
            QFile f(Path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // A folder with a data file's name.
        QDir(dir.path()).mkdir("folder.dat");
        // Each bad file is tried first and second, so either side refuses alike: exit 2 and
        // nothing on stdout.
        for (const QStringList& args : {QStringList{Path("a.dat"), Path(second)}, QStringList{Path(second), Path("a.dat")}}) {
            const Result r = Run(QStringList{"diff"} + args);
            QCOMPARE(r.status, 2);
            QVERIFY2(r.err.contains(message), qPrintable(r.err));
            QCOMPARE(r.out, QString());
        }
    }

    // Bytes no field shows still go into a radio: any differing byte is a
    // difference, named by the field that stores it or by its region.
    void diffComparesTheRawBytes_data() {
        // offset and value are the byte changed in the second file; line is part of what diff must
        // print.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("line");
        // channel 1 lives at 16; byte 14 of its record is not interpreted
        QTest::newRow("pass-through byte") << 16 + 14 << 0x5A << "Channel 1 record 0x0010\u20130x002F: 1 byte";
        // With the CTCSS code made unreadable both sides show None, yet 2 bytes differ and diff
        // must still say so.
        QTest::newRow("unreadable tone") << 16 + 8 << 0x7A
                                         << "Channel 1, QT/DQT Dec: None on both sides, stored differently (2 bytes)";
        // 16 + 32 * 9 = 304 = 0x130, the first byte of channel 10's record; channel 10 is unused,
        // and its byte is still compared.
        QTest::newRow("absent channel") << 16 + 32 * 9 + 3 << 0x12 << "Channel 10 record 0x0130\u20130x014F: 1 byte";
        // 4300 = 0x10CC, inside the unused area 0x10C0–0x10CF.
        QTest::newRow("uninterpreted area") << 4300 << 0x01 << "unused area 0x10C0\u20130x10CF: 1 byte";
    }
    void diffComparesTheRawBytes() {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(QString, line);
        // Channel 1 is filled so its record holds a channel for the first two rows.
        Run({"new", "-o", Path("raw-a.dat")});
        Run({"set", Path("raw-a.dat"), "1", "rx=145.5"});
        QByteArray bytes = Bytes(Path("raw-a.dat"));
        // Only the tone row changes byte 25 as well, so it changes two bytes in all.
        if (offset == 16 + 8) bytes[16 + 9] = 0x06;  // a CTCSS code with a non-decimal digit
        bytes[offset] = char(value);
        QFile b(Path("raw-b.dat"));
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write(bytes);
        b.close();
        const Result d = Run({"diff", Path("raw-a.dat"), Path("raw-b.dat")});
        // Whatever the byte, the files differ: exit 1.
        QCOMPARE(d.status, 1);
        QVERIFY2(d.out.contains(line), qPrintable(d.out));
    }

    // A list out of one file and into another gives the same channels, in either layout.
    void exportAndImportChannelLists() {
        // The source spans both bands and channel 128, the last, with tones, power and bandwidth
        // set.
        Run({"new", "-o", Path("src.dat")});
        // The name "A,B" holds the CSV separator, so the export must quote it.
        Run({"set", Path("src.dat"), "1", "rx=145.5", "tx=145.0", "name=A,B", "rxtone=D023I", "txtone=88.5", "2",
             "rx=435.0", "power=Low", "bw=Narrow", "128", "rx=438.0"});
        // With no -o the export goes to stdout, in the program's own layout by default.
        const Result native = Run({"export", Path("src.dat")});
        QCOMPARE(native.status, 0);
        QVERIFY(native.out.startsWith("No.,RX Frequency,TX Frequency,"));
        QVERIFY2(native.out.contains("1,145.50000,145.00000,D023I,88.5,High,Wide,"), qPrintable(native.out));
        QVERIFY(native.out.contains("\"A,B\""));
        // The interchange layout, to a file; its header differs from the native one.
        QCOMPARE(Run({"export", Path("src.dat"), "--format", "interchange", "-o", Path("list.csv")}).status, 0);
        QVERIFY(Bytes(Path("list.csv")).startsWith("Location,Name,Frequency,Duplex,Offset,Tone,"));

        Run({"new", "-o", Path("dst.dat")});
        // Imported from the interchange file into a fresh image and saved as dst2.dat.
        const Result in = Run({"import", Path("dst.dat"), Path("list.csv"), "-o", Path("dst2.dat")});
        QCOMPARE(in.status, 0);
        // One channel for each of the three used in the source: 1, 2 and 128.
        QVERIFY2(in.err.contains("3 channels imported."), qPrintable(in.err));
        const QJsonObject was = Dump(Path("src.dat")), now = Dump(Path("dst2.dat"));
        // Every column of each channel survives export and import alike.
        for (int n : {1, 2, 128})
            for (const char* field : {"rx", "tx", "rxtone", "txtone", "power", "bw", "name"})
                QCOMPARE(Channel(now, n)[field], Channel(was, n)[field]);

        // The rows in file order from channel 10, and into the first free channels.
        QCOMPARE(Run({"import", Path("dst2.dat"), Path("list.csv"), "--at", "10"}).status, 0);
        QCOMPARE(Channel(Dump(Path("dst2.dat")), 12)["rx"].toString(), QString("438.00000"));
        // --append fills the first free channels: 1 and 2 are used, so the first row, 145.5 MHz,
        // goes to channel 3.
        QCOMPARE(Run({"import", Path("dst2.dat"), Path("list.csv"), "--append"}).status, 0);
        QCOMPARE(Channel(Dump(Path("dst2.dat")), 3)["rx"].toString(), QString("145.50000"));
        // Appending at a given channel is contradictory and refused as a usage error.
        QCOMPARE(Run({"import", Path("dst2.dat"), Path("list.csv"), "--append", "--at", "3"}).status, 2);
    }

    // As the grid sorts: by value, stable, empty channels last, within the range given.
    void sortByAFieldWithinARange() {
        // Channels 1, 3, 4 and 6 are used; 3 and 6 share 145.0 MHz.
        Run({"new", "-o", Path("s.dat")});
        QCOMPARE(Run({"set", Path("s.dat"), "1", "rx=438.5", "name=A", "3", "rx=145.0", "name=B", "4", "rx=144.9",
                      "name=C", "6", "rx=145.0", "name=D"})
                     .status,
                 0);
        // Within 1-5 by rx: C (144.9), B (145.0), A (438.5), then the empty channels 4 and 5; D on
        // channel 6 stays outside the range.
        QCOMPARE(Run({"sort", Path("s.dat"), "--by", "rx", "--range", "1-5", "-o", Path("s2.dat")}).status, 0);
        QJsonObject d = Dump(Path("s2.dat"));
        QCOMPARE(Channel(d, 1)["name"].toString(), QString("C"));
        QCOMPARE(Channel(d, 2)["name"].toString(), QString("B"));
        QCOMPARE(Channel(d, 3)["name"].toString(), QString("A"));
        QVERIFY(Channel(d, 4).isEmpty());
        QCOMPARE(Channel(d, 6)["name"].toString(), QString("D"));  // outside the range
        // No -o: the file is sorted in place, over all channels, by name (matched whatever its
        // case) and descending.
        QCOMPARE(Run({"sort", Path("s.dat"), "--by", "NAME", "--desc"}).status, 0);
        // D, C, B and A now fill channels 1 to 4.
        d = Dump(Path("s.dat"));
        QCOMPARE(Channel(d, 1)["name"].toString(), QString("D"));
        QCOMPARE(Channel(d, 4)["name"].toString(), QString("A"));
        const Result bad = Run({"sort", Path("s.dat"), "--by", "colour"});
        QCOMPARE(bad.status, 2);
        QVERIFY2(bad.err.contains("unknown field"), qPrintable(bad.err));
        // A range past channel 128 is a usage error.
        QCOMPARE(Run({"sort", Path("s.dat"), "--by", "rx", "--range", "5-200"}).status, 2);
    }

    // A refused row stops the whole import unless --skip-bad is given; a repaired row is taken
    // with a warning unless --strict refuses it.
    void aRefusedRowWritesNothingUnlessSkipped() {
        Run({"new", "-o", Path("imp.dat")});
        QFile list(Path("bad.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // Semicolons and decimal commas with CRLF endings. Location 0 (30 MHz) is in no band,
        // location 1's name is too long, and location 2 asks for AM.
        list.write("Location;Frequency;Name;Mode\r\n0;30,0;LOW;FM\r\n1;145,5;Too long;NFM\r\n2;435.0;AM;AM\r\n");
        list.close();
        const QByteArray before = Bytes(Path("imp.dat"));
        // Rows are numbered from the header, so the three data rows are rows 2, 3 and 4.
        const Result refused = Run({"import", Path("imp.dat"), Path("bad.csv")});
        // 1, not 2: the list's content was refused, not the command line.
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains("Row 2, Frequency: 30,0 is in no band of the radio (row refused)"),
                 qPrintable(refused.err));
        QVERIFY(refused.err.contains("Row 3, Name: \"Too long\" taken as \"Too lon\""));
        QVERIFY(refused.err.contains("Row 4, Mode: the radio cannot work in mode AM (row refused)"));
        QVERIFY(refused.err.contains("2 rows refused; nothing written"));
        // Nothing was written although one row was good.
        QCOMPARE(Bytes(Path("imp.dat")), before);

        // --strict refuses the repair as well.
        const Result strict = Run({"import", Path("imp.dat"), Path("bad.csv"), "--skip-bad", "--strict"});
        QCOMPARE(strict.status, 1);
        QVERIFY2(strict.err.contains("1 row repaired; nothing written (--strict)"), qPrintable(strict.err));
        QCOMPARE(Bytes(Path("imp.dat")), before);

        // With only --skip-bad the repaired row is imported and the other two are dropped.
        const Result skipped = Run({"import", Path("imp.dat"), Path("bad.csv"), "--skip-bad"});
        QCOMPARE(skipped.status, 0);
        QVERIFY2(skipped.err.contains("1 channel imported, 1 of them repaired, 2 rows refused."), qPrintable(skipped.err));
        const QJsonObject d = Dump(Path("imp.dat"));
        // Only one channel is in use afterwards.
        QCOMPARE(d["channels"].toArray().size(), 1);
        // Location is numbered from 0, so location 1 is channel 2.
        QCOMPARE(Channel(d, 2)["name"].toString(), QString("Too lon"));  // numbered from 0: location 1 is channel 2
        // The list's NFM mode is stored as narrow bandwidth.
        QCOMPARE(Channel(d, 2)["bw"].toString(), QString("Narrow"));

        // A list file that cannot be opened is a file error: 1.
        QCOMPARE(Run({"import", Path("imp.dat"), Path("nowhere.csv")}).status, 1);
        // An unknown export format is a usage error: 2.
        QCOMPARE(Run({"export", Path("imp.dat"), "--format", "xml"}).status, 2);
    }

    // Every column the import does not use is named; a header it knows nothing of is refused.
    void importNamesTheColumnsItIgnores() {
        // The header holds two known columns and two the program does not know.
        Run({"new", "-o", Path("cols.dat")});
        QFile list(Path("cols.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("No.,RX Frequency,NAMEE,TX Pwr\r\n1,145.5,HOME,Low\r\n");
        list.close();
        const Result r = Run({"import", Path("cols.dat"), Path("cols.csv")});
        QCOMPARE(r.status, 0);
        // Each ignored column is named once for each row it holds a value in.
        QVERIFY2(r.err.contains("Row 1, NAMEE: ") && r.err.contains("Row 1, TX Pwr: "), qPrintable(r.err));
        QVERIFY2(r.err.contains("1 channel imported, 2 columns ignored."), qPrintable(r.err));

        // The same file is reopened and emptied for a header with no known column.
        QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write("Freq,Nam\r\n145.5,HOME\r\n");
        list.close();
        const QByteArray before = Bytes(Path("cols.dat"));
        // Nothing could be taken from this list: exit 1 and the data file unchanged.
        const Result none = Run({"import", Path("cols.dat"), Path("cols.csv")});
        QCOMPARE(none.status, 1);
        // The message lists the unknown headers as found.
        QVERIFY2(none.err.contains("the header names no column the program knows (Freq, Nam)"), qPrintable(none.err));
        QCOMPARE(Bytes(Path("cols.dat")), before);
    }

    // The simulator keeps its calibration table in calibration.bin, which this test reads back
    // after the set.
    void powerReadsAndWritesTheCalibration() {
        const QString calibration = Path("calibration.bin");
        SimulatedRadio radio({"--calibration", calibration});
        // The read's JSON report holds the table rows and the outcome.
        const Result read = Run({"power", "--port", radio.Path(), "--json"});
        QCOMPARE(read.status, 0);
        const QJsonObject table = QJsonDocument::fromJson(read.out.toUtf8()).object();
        QCOMPARE(Keys(table), QStringList({"message", "port", "result", "rows"}));
        QCOMPARE(table["result"].toString(), QString("ok"));
        const QJsonArray rows = table["rows"].toArray();
        // One row for each band segment shown.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]["segment"].toString(), QString("144.000 -- 146.000MHz"));
        QCOMPARE(rows[0]["row"].toInt(), 14);
        // Row and high value as the simulator's calibration gives them.
        QCOMPARE(rows[0]["high"].toInt(), 174);
        // The simulator's log catches up.
        QTRY_COMPARE(radio.Received().filter(QRegularExpression("^53 ")).size(), 65);

        // --set takes groups of row, power and value: row 14 high to 300, and row 43 low to 9.
        QCOMPARE(Run({"power", "--port", radio.Path(), "--set", "14", "high", "300", "43", "low", "9"}).status, 0);
        // One calibration write frame for each value set, in the order given.
        QTRY_COMPARE(radio.Received().filter(QRegularExpression("^58 ")), QStringList({"58 00 EC 01 FF", "58 02 BA 01 09"}));
        QFile f(calibration);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // 14 * 16 + 12 = 236 is where the simulator keeps the high value of row 14: 300 was stored
        // as 255. The JSON test below shows the same 255.
        QCOMPARE(static_cast<unsigned char>(f.readAll()[14 * 16 + 12]), 255);
        // "middle" is no power level: a usage error.
        QCOMPARE(Run({"power", "--port", radio.Path(), "--set", "14", "middle", "3"}).status, 2);
    }

    // A device the user may not open: the message says how to get the right to it.
    void aPortWithoutPermissionSaysHowToGetIt() {
        // With no options the simulator answers normally, so only the permission can fail the
        // read.
        SimulatedRadio radio({});
        // All permission bits are taken away from the simulator's device.
        QVERIFY(QFile::setPermissions(radio.Path(), {}));
        // The output goes into a folder anyone may write, so a run as another user can fail only
        // on the port.
        QDir(dir.path()).mkdir("open");
        const QString out = Path("open/r.dat");
        // The temporary folder and "open" are made enterable and writable by others, for the
        // dropped-privilege run below.
        for (const QString& d : {dir.path(), Path("open")})
            QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        const QStringList args{"read", "--port", radio.Path(), "-o", out};
        Result r{};
        // Root is refused nothing, so the tool is run as user and group 65534 with no extra
        // groups; without setpriv the test is skipped.
        if (::geteuid() == 0) {  // the superuser opens anything: run as nobody
            const QString setpriv = QStandardPaths::findExecutable("setpriv");
            if (setpriv.isEmpty()) QSKIP("running as root without setpriv to drop the privileges");
            QProcess p;
            p.start(setpriv, QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                         QCoreApplication::applicationDirPath() + "/rk40cli"} + args);
            p.waitForFinished(30000);
            const QByteArray out = p.readAllStandardOutput();
            // The exit code is taken as it is; setpriv itself runs without a shell between.
            r = {p.exitCode(), QString::fromUtf8(out), QString::fromUtf8(p.readAllStandardError()), out};
        } else {
            r = Run(args);
        }
        // A port that cannot be opened is a failure, not a usage error.
        QCOMPARE(r.status, 1);
        // The group named is the one that owns the device (a pseudo-terminal's is not "dialout").
        const QString group = QFileInfo(radio.Path()).group();
        QVERIFY(!group.isEmpty());
        // The message gives the device, the group that owns it, and the command that adds the user
        // to that group.
        QVERIFY2(r.err.contains("Cannot Open Commcmication Port.\nYou may not use the device " + radio.Path() +
                                ". Add yourself to the group \"" + group + "\" and log in again:\n    sudo adduser $USER " +
                                group),
                 qPrintable(r.err));
        // No data file is made when the port fails.
        QVERIFY(!QFile::exists(out));
    }

    // A port another program holds (here this test, through the serial port
    // library that locks it): the message names the holder, as the windows do.
    void aPortHeldByAnotherProgramNamesIt() {
        // A normal simulator; the port is held by this test's own process.
        SimulatedRadio radio({});
        // Opening it through the serial port library takes the port's lock, as any other program
        // using that library would.
        QSerialPort held;
        held.setPortName(radio.Path());
        // The port stays held for the rest of the test.
        QVERIFY(held.open(QIODevice::ReadWrite));
        const Result r = Run({"read", "--port", radio.Path(), "-o", Path("not-held.dat")});
        QCOMPARE(r.status, 1);
        // The holder is named by its process name, which the kernel keeps to at most 15
        // characters, and its pid.
        const QString holder = QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15) + " (pid " +
                               QString::number(QCoreApplication::applicationPid()) + ")";
        QVERIFY2(r.err.contains("Cannot Open Commcmication Port.\n" + holder + " holds " + radio.Path() +
                                ": close it and try again."),
                 qPrintable(r.err));
    }

    // --no-handshake: the simulator's port exists but the radio gives no answer.
    void powerReportsASilentRadio() {
        SimulatedRadio radio({"--no-handshake"});
        const Result r = Run({"power", "--port", radio.Path()});
        // A radio that does not answer is a failure: 1.
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("Please check all connections and communication port settings."));
    }

    // "-" reads standard input and writes standard output: the same checks,
    // the same bytes as with files.
    void standardStreams_data() {
        // streamed is the command using "-"; filed is the same command on files, whose result is
        // the reference.
        QTest::addColumn<QStringList>("streamed");  // the command on streams
        QTest::addColumn<QString>("input");         // the file given on stdin
        QTest::addColumn<QStringList>("filed");     // the same command on files
        QTest::addColumn<QString>("output");        // its output file, "" for its stdout
        // new to stdout must give the bytes new gives to a file.
        QTest::newRow("new -o -") << QStringList{"new", "-o", "-"} << "" << QStringList{"new", "-o", "n.dat"} << "n.dat";
        // set reading "-" with no -o writes the edited image to stdout.
        QTest::newRow("set - to stdout") << QStringList{"set", "-", "3", "rx=145.5", "name=PIPE"} << "base.dat"
                                         << QStringList{"set", "base.dat", "-o", "s.dat", "3", "rx=145.5", "name=PIPE"}
                                         << "s.dat";
        // A file in, stdout out.
        QTest::newRow("set -o -") << QStringList{"set", "base.dat", "-o", "-", "2", "power=Low"} << ""
                                  << QStringList{"set", "base.dat", "-o", "s.dat", "2", "power=Low"} << "s.dat";
        // stdin in, a file out: the result is read from piped.dat.
        QTest::newRow("set - -o file") << QStringList{"set", "-", "-o", "piped.dat", "2", "power=Low"} << "base.dat"
                                       << QStringList{"set", "base.dat", "-o", "s.dat", "2", "power=Low"} << "s.dat";
        QTest::newRow("batch -") << QStringList{"batch", "-", "--from", "5", "--to", "9", "--rx-begin", "435"}
                                 << "base.dat"
                                 << QStringList{"batch", "base.dat", "-o", "b.dat", "--from", "5", "--to", "9", "--rx-begin", "435"}
                                 << "b.dat";
        QTest::newRow("sort -") << QStringList{"sort", "-", "--by", "name"} << "base.dat"
                                << QStringList{"sort", "base.dat", "--by", "name", "-o", "o.dat"} << "o.dat";
        // Only the list comes from stdin, while the image is base.dat and the result goes to
        // stdout.
        QTest::newRow("import a list from stdin") << QStringList{"import", "base.dat", "-", "--append", "-o", "-"}
                                                  << "list.csv"
                                                  << QStringList{"import", "base.dat", "list.csv", "--append", "-o", "i.dat"}
                                                  << "i.dat";
        QTest::newRow("export -") << QStringList{"export", "-", "-o", "-"} << "base.dat"
                                  << QStringList{"export", "base.dat", "-o", "e.csv"} << "e.csv";
        // Commands that only print: their stdout is compared with the file run's.
        QTest::newRow("dump -") << QStringList{"dump", "-", "--json"} << "base.dat"
                                << QStringList{"dump", "base.dat", "--json"} << "";
        QTest::newRow("info -") << QStringList{"info", "-"} << "base.dat" << QStringList{"info", "base.dat"} << "";
        QTest::newRow("settings -f -") << QStringList{"settings", "opt", "-f", "-"} << "base.dat"
                                       << QStringList{"settings", "opt", "-f", "base.dat"} << "";
        // In diff's output stdin is named "-" where the file run names other.dat.
        QTest::newRow("diff - B") << QStringList{"diff", "-", "base.dat"} << "other.dat"
                                  << QStringList{"diff", "other.dat", "base.dat"} << "";
    }
    void standardStreams() {
        QFETCH(QStringList, streamed);
        QFETCH(QString, input);
        QFETCH(QStringList, filed);
        QFETCH(QString, output);
        // Each row starts in a fresh "streams" folder, so no file of another row is seen.
        QDir(Path("streams")).removeRecursively();
        QVERIFY(QDir(dir.path()).mkdir("streams"));
        // at() places a name in that folder; paths() does it for every .dat and .csv argument of a
        // command line.
        const auto at = [&](const QString& name) { return Path("streams/" + name); };
        const auto paths = [&](QStringList args) {
            for (QString& a : args)
                if (a.endsWith(".dat") || a.endsWith(".csv")) a = at(a);
            return args;
        };
        // base.dat has two named channels on two bands; other.dat differs by one power setting;
        // list.csv is base.dat's interchange export.
        QCOMPARE(Run({"new", "-o", at("base.dat")}).status, 0);
        QCOMPARE(Run({"set", at("base.dat"), "1", "rx=145.1", "name=ZED", "2", "rx=435.2", "name=ALF"}).status, 0);
        QCOMPARE(Run({"set", at("base.dat"), "-o", at("other.dat"), "2", "power=Low"}).status, 0);
        QCOMPARE(Run({"export", at("base.dat"), "--format", "interchange", "-o", at("list.csv")}).status, 0);
        const QByteArray base = Bytes(at("base.dat"));

        // An empty input names no file, and stdin is then closed empty.
        const Result viaStreams = RunWith(paths(streamed), input.isEmpty() ? QByteArray() : Bytes(at(input)));
        const Result viaFiles = Run(paths(filed));
        // Streams must change neither the exit status nor a word on stderr.
        QCOMPARE(viaStreams.status, viaFiles.status);
        QCOMPARE(viaStreams.err, viaFiles.err);
        // At least one of the two outputs must be non-empty, so two empty outputs cannot pass as
        // equal.
        QVERIFY(!viaFiles.bytes.isEmpty() || !output.isEmpty());
        // The reference is the file the file run wrote or, for printing commands, its stdout with
        // other.dat's path put back as "-".
        const QByteArray expected = output.isEmpty() ? QByteArray(viaFiles.bytes).replace(at("other.dat").toUtf8(), "-") : Bytes(at(output));
        QVERIFY(!expected.isEmpty());
        // For "set - -o piped.dat" the streamed result is in the file, not on stdout.
        QByteArray got = streamed.contains("piped.dat") ? Bytes(at("piped.dat")) : viaStreams.bytes;
        // New stamps the moment it was made: two runs may be a second apart.
        if (streamed.first() == "new" && got.size() == expected.size() && got.size() > 4711) {
            constexpr int WriteTime = 4704, WriteTimeLength = 7;
            // The reference's stamp is copied into the streamed image, leaving every other byte to
            // be compared.
            got.replace(WriteTime, WriteTimeLength, expected.mid(WriteTime, WriteTimeLength));
        }
        QCOMPARE(got, expected);
        // Edits read from stdin must not reach base.dat, the file their bytes came from.
        QCOMPARE(Bytes(at("base.dat")), base);  // a stream's edits go to the stream
    }

    // What is read from stdin is checked as a file is; stdin is read once.
    void standardInputIsCheckedAsAFile_data() {
        // Each row gives the command, what stdin holds, the exit expected and part of the message.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Text is not a data file: its header names no model this program knows.
        QTest::newRow("text") << QStringList{"dump", "-"} << QByteArray("hello, world\n") << 1
                              << "standard input: Model Type Wrong.";
        // Empty input is refused the same way.
        QTest::newRow("nothing") << QStringList{"info", "-"} << QByteArray() << 1 << "Model Type Wrong.";
        // The right header plus 100 zero bytes is 13 + 100 = 113 of the 4768 bytes a data file
        // holds.
        QTest::newRow("cut short") << QStringList{"set", "-", "1", "rx=145"} << QByteArray("PRK40PZ35    ").append(100, '\0')
                                   << 1 << "\"standard input\" is not a complete data file: it holds 113 of 4768 bytes.";
        // stdin can be read only once, so "-" twice is a usage error before anything is read.
        QTest::newRow("stdin twice") << QStringList{"diff", "-", "-"} << QByteArray() << 2 << "only one input";
        QTest::newRow("stdin twice on import") << QStringList{"import", "-", "-"} << QByteArray() << 2 << "only one input";
    }
    void standardInputIsCheckedAsAFile() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Result r = RunWith(args, input);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refused input puts nothing on stdout.
        QCOMPARE(r.bytes, QByteArray());
    }

    // --quiet, before or after the command: nothing that only informs, every error and warning.
    void quietSaysOnlyErrorsAndWarnings_data() {
        // PORT is replaced by the simulator's path, .dat and .csv names by paths in the test
        // folder.
        QTest::addColumn<QStringList>("args");  // PORT: the simulator's
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("loud");   // what the command says without --quiet ("": as other tests show)
        QTest::addColumn<QString>("quiet");  // what it still says with it ("": nothing)
        // The write says nothing with -q and the loud run is skipped: other tests check what a
        // write says.
        QTest::newRow("write") << QStringList{"write", "q.dat", "--port", "PORT", "-q", "--no-backup-first"} << 0 << ""
                               << "";
        QTest::newRow("import") << QStringList{"import", "q.dat", "q.csv", "-o", "i.dat", "--quiet"} << 0
                                << "1 channel imported." << "";
        // -q may come before the command; a repair is a warning and is still said.
        QTest::newRow("import with a repair") << QStringList{"-q", "import", "q.dat", "long.csv", "-o", "i.dat"} << 0
                                              << "taken as \"Too lon\"" << "Row 2, NAME: \"Too long\" taken as \"Too lon\"";
        // A port that cannot be opened is an error and is said under --quiet too.
        QTest::newRow("a port that is not there") << QStringList{"--quiet", "read", "--port", "/dev/nonexistent-rk40", "-o", "n.dat"}
                                                  << 1 << "Cannot Open Commcmication Port." << "Cannot Open Commcmication Port.";
    }
    void quietSaysOnlyErrorsAndWarnings() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, loud);
        QFETCH(QString, quiet);
        // Each row has its own simulator, though only the write row uses it.
        SimulatedRadio radio({"--memory", Path("quiet-radio.bin")});
        // q.dat holds one channel and q.csv is its interchange export; long.csv holds a name too
        // long for the radio.
        QCOMPARE(Run({"new", "-o", Path("q.dat")}).status, 0);
        QCOMPARE(Run({"set", Path("q.dat"), "1", "rx=145.5"}).status, 0);
        QCOMPARE(Run({"export", Path("q.dat"), "--format", "interchange", "-o", Path("q.csv")}).status, 0);
        QFile list(Path("long.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("No.,RX Frequency,NAME\r\n1,145.5,Too long\r\n");
        list.close();
        // The placeholders are replaced before both runs, so both use the same paths.
        for (QString& a : args) {
            if (a == "PORT") a = radio.Path();
            if (a.endsWith(".dat") || a.endsWith(".csv")) a = Path(a);
        }
        // The same command without -q and --quiet must say the loud text; this shows that quiet
        // hides a message that was really there.
        if (!loud.isEmpty()) {
            QStringList plain = args;
            // Only -q and --quiet are removed; every other argument stays as it was.
            plain.removeIf([](const QString& a) { return a == "-q" || a == "--quiet"; });
            const Result said = Run(plain);
            QCOMPARE(said.status, status);
            QVERIFY2(said.err.contains(loud), qPrintable(said.err));
        }
        // For the import rows this runs after the loud run, which has written i.dat already; -o
        // replaces it.
        const Result r = Run(args);
        QCOMPARE(r.status, status);
        // An empty quiet text requires stderr to be empty; otherwise the warning must appear
        // without the "imported" summary.
        if (quiet.isEmpty())
            QCOMPARE(r.err, QString());
        else
            QVERIFY2(r.err.contains(quiet) && !r.err.contains("imported"), qPrintable(r.err));
    }

    // Parses the raw stdout. Anything that is not one JSON object, whether invalid, an array or
    // empty, gives an empty object, which the key checks then reject.
    static QJsonObject Object(const Result& r) {
        QJsonParseError error{};
        const QJsonDocument d = QJsonDocument::fromJson(r.bytes, &error);
        return error.error == QJsonParseError::NoError && d.isObject() ? d.object() : QJsonObject();
    }
    // Keys in sorted order, so key sets compare whatever order the keys were given in.
    static QStringList Keys(const QJsonObject& o) {
        QStringList keys = o.keys();
        keys.sort();
        return keys;
    }

    // info and settings: one document each, its keys fixed.
    void jsonOfFiles() {
        // Two channels and one setting, so the counts and the value read below are known.
        Run({"new", "-o", Path("j.dat")});
        QCOMPARE(Run({"set", Path("j.dat"), "1", "rx=145.5", "2", "rx=435", "opt", "cxSqlLv=4"}).status, 0);
        const QJsonObject info = Object(Run({"info", "--json", Path("j.dat")}));
        // info --json holds exactly these keys, no more and no fewer.
        QCOMPARE(Keys(info), QStringList({"bandText", "channelCount", "channelsInUse", "file", "model", "serialNumber",
                                          "writeTime"}));
        // The file path is given back as passed.
        QCOMPARE(info["file"].toString(), Path("j.dat"));
        QCOMPARE(info["model"]["code"].toString(), QString("RK40"));
        QCOMPARE(info["model"]["name"].toString(), QString("RK-40"));
        QCOMPARE(info["bandText"].toString(), QString("430.00000 - 440.00000/144.00000 - 146.00000MHz"));
        QCOMPARE(info["channelsInUse"].toInt(), 2);
        // The number of channels the model has, beside the number in use.
        QCOMPARE(info["channelCount"].toInt(), 128);

        // With no window named, settings gives one object for each window.
        const QJsonObject all = Object(Run({"settings", "--json", "-f", Path("j.dat")}));
        QCOMPARE(Keys(all), QStringList({"dtmf", "fm", "opt", "scan", "vox"}));
        // With a window named, only that window's key is in the document.
        const QJsonObject opt = Object(Run({"settings", "opt", "--json", "-f", Path("j.dat")}));
        QCOMPARE(opt.keys(), QStringList({"opt"}));
        QCOMPARE(opt["opt"]["title"].toString(), QString("Optional Function"));
        QJsonObject squelch;
        // The squelch field is found by its key among the window's fields.
        for (const QJsonValue f : opt["opt"]["fields"].toArray())
            if (f["key"].toString() == "cxSqlLv") squelch = f.toObject();
        // Each field has its key, label, value, the items it takes and a description of what it
        // takes.
        QCOMPARE(Keys(squelch), QStringList({"items", "key", "label", "takes", "value"}));
        QCOMPARE(squelch["label"].toString(), QString("Squelch level"));
        // The value set above, as a string.
        QCOMPARE(squelch["value"].toString(), QString("4"));
        QCOMPARE(squelch["items"].toArray().first().toString(), QString("0"));
        // A window's object is the same asked alone or with all the others.
        QCOMPARE(all["opt"], opt["opt"]);
        // A check box is true or false, as in dump.
        for (const QJsonValue f : opt["opt"]["fields"].toArray())
            if (f["key"].toString() == "cxMenuSet") QCOMPARE(f["value"], QJsonValue(true));
    }

    // read, write and power report one document each, through the simulator.
    void jsonOfTransfers() {
        // jw.dat holds one named channel, which the read below must bring back.
        Run({"new", "-o", Path("jw.dat")});
        QCOMPARE(Run({"set", Path("jw.dat"), "1", "rx=145.5", "name=JSON"}).status, 0);
        // The simulator keeps its memory and calibration in files of their own for this test.
        SimulatedRadio radio({"--memory", Path("json-radio.bin"), "--calibration", Path("json-calibration.bin")});
        // The write report's keys, the same set the failed write in jsonOfAFailedTransfer must
        // give.
        const QStringList reportKeys{"backup", "changes", "file", "message", "model", "port", "result", "verification",
                                     "written"};

        // No --no-backup-first, so the radio is read and kept before the write, and --verify reads
        // it back after.
        const Result w = Run({"write", Path("jw.dat"), "--port", radio.Path(), "--verify", "--json"});
        QCOMPARE(w.status, 0);
        const QJsonObject written = Object(w);
        QCOMPARE(Keys(written), reportKeys);
        QCOMPARE(written["port"].toString(), radio.Path());
        QCOMPARE(written["file"].toString(), Path("jw.dat"));
        QCOMPARE(written["result"].toString(), QString("ok"));
        QCOMPARE(written["message"].toString(), QString("Writing Completed."));
        QCOMPARE(written["model"].toString(), QString("RK40"));
        // The backup path in the report exists, with the _before-write.dat ending.
        QVERIFY(QFile::exists(written["backup"].toString()));
        QVERIFY(written["backup"].toString().endsWith("_before-write.dat"));
        QCOMPARE(written["written"].toBool(), true);
        QJsonObject first;
        // The changes list the channel as in the file only: the simulator's memory did not hold
        // it.
        for (const QJsonValue c : written["changes"].toArray())
            if (c["channel"].toInt() == 1) first = c.toObject();
        QCOMPARE(first["onlyIn"].toString(), Path("jw.dat"));
        const QJsonObject verification = written["verification"].toObject();
        // The verification is its own object, with no differing block.
        QCOMPARE(verification["result"].toString(), QString("ok"));
        QCOMPARE(verification["message"].toString(), QString("Verified: the radio holds what was written."));
        QCOMPARE(verification["differingBlocks"].toArray().size(), 0);

        // --quiet with --json: the outcome goes only into the JSON document.
        const Result r = Run({"--quiet", "read", "--port", radio.Path(), "-o", Path("jr.dat"), "--json"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());  // quiet: the outcome is in the document
        const QJsonObject read = Object(r);
        // A read has no changes or verification; it still names a backup.
        QCOMPARE(Keys(read), QStringList({"backup", "file", "message", "model", "port", "result"}));
        QCOMPARE(read["result"].toString(), QString("ok"));
        QCOMPARE(read["message"].toString(), QString("Reading Completed."));
        QCOMPARE(read["model"].toString(), QString("RK40"));
        QCOMPARE(read["file"].toString(), Path("jr.dat"));
        QVERIFY(QFile::exists(read["backup"].toString()));
        // The read brings back the channel the write put there.
        QCOMPARE(Channel(Dump(Path("jr.dat")), 1)["name"].toString(), QString("JSON"));
        // -o - with --json is refused as a usage error.
        QCOMPARE(Run({"read", "--port", radio.Path(), "-o", "-", "--json"}).status, 2);

        // One value, 300, is set; the report gives it as stored: 255.
        const Result p = Run({"power", "--port", radio.Path(), "--set", "14", "high", "300", "--json"});
        QCOMPARE(p.status, 0);
        const QJsonObject power = Object(p);
        QCOMPARE(Keys(power), QStringList({"message", "port", "result", "written"}));
        QCOMPARE(power["result"].toString(), QString("ok"));
        // One entry for each value written.
        QCOMPARE(power["written"].toArray().size(), 1);
        QCOMPARE(power["written"][0]["row"].toInt(), 14);
        QCOMPARE(power["written"][0]["power"].toString(), QString("high"));
        QCOMPARE(power["written"][0]["value"].toInt(), 255);
    }

    // A transfer that fails says so in the document: the radio's model, the message.
    void jsonOfAFailedTransfer() {
        // jf.dat is a good file; the radio below is of another model.
        Run({"new", "-o", Path("jf.dat")});
        // This simulator reports the model ZZ99.
        SimulatedRadio radio({"--model", "ZZ99"});
        const Result r = Run({"read", "--port", radio.Path(), "-o", Path("jf-read.dat"), "--json"});
        // The read fails on the model, and the document still gives the model the radio named.
        QCOMPARE(r.status, 1);
        const QJsonObject read = Object(r);
        QCOMPARE(read["result"].toString(), QString("failed"));
        QCOMPARE(read["model"].toString(), QString("ZZ99"));
        QVERIFY2(read["message"].toString().startsWith("Model Type Wrong."), qPrintable(read["message"].toString()));
        // A read that failed kept no backup, so backup is null.
        QVERIFY(read["backup"].isNull());
        // With --no-backup-first the radio's model is still checked, before any block goes out.
        const Result w = Run({"write", Path("jf.dat"), "--port", radio.Path(), "--json", "--no-backup-first"});
        QCOMPARE(w.status, 1);
        const QJsonObject written = Object(w);
        QCOMPARE(written["result"].toString(), QString("failed"));
        // written is false, and changes and verification are null, not empty.
        QCOMPARE(written["written"].toBool(), false);
        QVERIFY(written["changes"].isNull());
        QVERIFY(written["verification"].isNull());
        // The port is not there, and a power report still has its written array, empty.
        const Result p = Run({"power", "--port", "/dev/nonexistent-rk40", "--set", "14", "low", "3", "--json"});
        QCOMPARE(p.status, 1);
        QCOMPARE(Object(p)["result"].toString(), QString("failed"));
        QVERIFY(Object(p)["message"].toString().startsWith("Cannot Open Commcmication Port."));
        QCOMPARE(Object(p)["written"].toArray().size(), 0);

        // No outcome at all is a failure all the same: a silent radio for the
        // power table, no radio for --port auto, a file refused before the radio is asked.
        SimulatedRadio silent({"--no-handshake"});
        // A configuration folder whose SysInfo.Ini lists only the silent port, so --port auto
        // probes that port alone.
        QVERIFY(QDir().mkpath(Path("jf-config/RK40Cps")));
        WriteText(Path("jf-config/RK40Cps/SysInfo.Ini"), "[Ports]\nCOM1=" + silent.Path().toStdString() + "\n");
        // jf-foreign.dat is jf.dat with ZZ99 as its model code.
        QByteArray foreign = Bytes(Path("jf.dat"));
        foreign.replace(1, 4, "ZZ99");
        WriteText(Path("jf-foreign.dat"), foreign.toStdString());
        // Each failure gives the command, the exact keys its document must hold and a part of its
        // message.
        const struct {
            QStringList args;
            QStringList keys;
            QString message;
        } failures[] = {
            {{"power", "--port", silent.Path(), "--json"}, {"message", "port", "result", "rows"}, "Please check all connections"},
            {{"read", "--port", "auto", "-o", Path("jf-auto.dat"), "--json"}, {"backup", "file", "message", "model", "port", "result"},
             "No radio answered on any port."},
            {{"power", "--port", "auto", "--json"}, {"message", "port", "result", "rows"}, "No radio answered on any port."},
            {{"write", Path("jf-foreign.dat"), "--port", silent.Path(), "--json"},
             {"backup", "changes", "file", "message", "model", "port", "result", "verification", "written"}, "Model Type Wrong."},
        };
        // Every failure exits 1 and still writes a complete document of the success shape, with
        // result "failed".
        for (const auto& f : failures) {
            // XDG_CONFIG_HOME points each run at the configuration made above.
            const Result r = RunWith(f.args, {}, {"XDG_CONFIG_HOME=" + Path("jf-config")});
            QCOMPARE(r.status, 1);
            const QJsonObject o = Object(r);
            // The failing command line and its stdout are shown if no document was written.
            QVERIFY2(!o.isEmpty(), qPrintable(f.args.join(' ') + ": " + r.out));
            QCOMPARE(Keys(o), f.keys);
            QCOMPARE(o["result"].toString(), QString("failed"));
            QVERIFY2(o["message"].toString().contains(f.message), qPrintable(o["message"].toString()));
        }
    }

    // Bytes a radio sends that are no text still give JSON documents, shown
    // as \xHH: the good radio on the next port is not lost with them.
    void jsonOfARadioThatSendsNoText() {
        // odd answers with the model text given to it, and good is a normal simulator.
        SimulatedRadio odd({"--model", "\\xFF\\xFEZ9"}), good({});
        QVERIFY(QDir().mkpath(Path("odd-config/RK40Cps")));
        // COM1 is the odd radio and COM2 the good one, in that order.
        WriteText(Path("odd-config/RK40Cps/SysInfo.Ini"),
                  "[Ports]\nCOM1=" + odd.Path().toStdString() + "\nCOM2=" + good.Path().toStdString() + "\n");
        // find probes both ports and must still succeed, since COM2 holds a radio.
        const Result found = RunWith({"find", "--json"}, {}, {"XDG_CONFIG_HOME=" + Path("odd-config")});
        QCOMPARE(found.status, 0);
        QHash<QString, QJsonObject> ports;
        // Results are mapped by port name, so the order they are listed in does not matter.
        for (const QJsonValue p : Object(found)["ports"].toArray()) ports[p["port"].toString()] = p.toObject();
        // The odd model comes back as this escaped text, and the document still parses.
        QCOMPARE(ports["COM1"]["model"].toString(), QString("\\xFF\\xFEZ9"));
        QCOMPARE(ports["COM2"]["result"].toString(), QString("radio"));
        QCOMPARE(ports["COM2"]["model"].toString(), QString("RK40"));

        // A read from the odd radio fails on the model, yet its JSON holds the model.
        const Result read = Run({"read", "--port", odd.Path(), "-o", Path("odd.dat"), "--json"});
        QCOMPARE(read.status, 1);
        QCOMPARE(Object(read)["model"].toString(), QString("\\xFF\\xFEZ9"));
        QVERIFY(Object(read)["message"].toString().startsWith("Model Type Wrong."));
        Run({"new", "-o", Path("odd-w.dat")});
        // A write fails the same way and also names the model in its JSON.
        const Result written = Run({"write", Path("odd-w.dat"), "--port", odd.Path(), "--json"});
        QCOMPARE(written.status, 1);
        QCOMPARE(Object(written)["model"].toString(), QString("\\xFF\\xFEZ9"));

        // A file name in Latin-1, as an old system may have left it.
        QProcess p;
        // printf writes octal 351, the single byte 0xE9, into the name; that byte is not valid
        // UTF-8 alone, so info --json gives it back as \xE9.
        p.start("bash", {"-c", "f=$(printf '%s/caf\\351.dat' \"$1\"); \"$0\" new -o \"$f\" && \"$0\" info --json \"$f\"",
                         QCoreApplication::applicationDirPath() + "/rk40cli", dir.path()});
        QVERIFY(p.waitForFinished(30000));
        // Both new and info must succeed on that name.
        QCOMPARE(p.exitCode(), 0);
        const QJsonObject info = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        QCOMPARE(info["file"].toString(), Path("caf\\xE9.dat"));
    }

    // The messages follow the locale (LC_ALL, then LC_MESSAGES, then LANG), not
    // the desktop program's choice; a line is in one language.
    void messagesInTheLocalesLanguage_data() {
        // environment lists the variables added to the run; args has .dat names replaced by paths.
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // rx=50 on channel 7 is refused, so the English and Chinese texts below are the same
        // refusal.
        const QStringList refused{"set", "m.dat", "7", "rx=50"};
        const QString english = "Channel 7: Caution: The frequecy number come amiss!\nBands: 144.00000\u2013146.00000, "
                                "430.00000\u2013440.00000 MHz";
        const QString chinese = "信道 7: 注意: 频率数值错误!\n频段: 144.00000\u2013146.00000, 430.00000\u2013440.00000 MHz";
        QTest::newRow("LANG=C") << QStringList{"LANG=C"} << refused << english;
        QTest::newRow("LANG=zh_CN.UTF-8") << QStringList{"LANG=zh_CN.UTF-8"} << refused << chinese;
        // Without a German translation the messages stay English.
        QTest::newRow("LANG=de_DE.UTF-8: not shipped") << QStringList{"LANG=de_DE.UTF-8"} << refused << english;
        // LC_ALL outranks LANG; any Chinese locale, traditional or simplified, gives these
        // messages.
        QTest::newRow("LC_ALL before LANG") << QStringList{"LC_ALL=zh_TW.UTF-8", "LANG=C"} << refused << chinese;
        // LC_ALL=C outranks a Chinese LANG.
        QTest::newRow("LC_ALL=C before LANG") << QStringList{"LC_ALL=C", "LANG=zh_CN.UTF-8"} << refused << english;
        // LC_MESSAGES outranks LANG, whatever the character set named.
        QTest::newRow("LC_MESSAGES before LANG") << QStringList{"LC_MESSAGES=zh_CN.GB18030", "LANG=en_GB.UTF-8"}
                                                 << refused << chinese;
        // The desktop program's settings choose Chinese, and the CLI does not follow them.
        QTest::newRow("the desktop program's Chinese does not count")
            << QStringList{"LANG=C", "XDG_CONFIG_HOME=" + Path("chinese-config")} << refused << english;
        QTest::newRow("a foreign file in Chinese") << QStringList{"LANG=zh_CN.UTF-8"} << QStringList{"dump", "foreign.dat"}
                                                   << "foreign.dat: 机型错误。\n该文件属于型号\"ZZ99\",本程序不认识此型号。";
        QTest::newRow("a missing port in Chinese")
            << QStringList{"LANG=zh_CN.UTF-8"} << QStringList{"read", "--port", "/dev/nonexistent-rk40", "-o", "r.dat"}
            << "无法打开通信端口。\n/dev/nonexistent-rk40 的设备 /dev/nonexistent-rk40 不存在:编程线插好了吗?";
        // The system's text for a missing file is checked here, not a translated one.
        QTest::newRow("a file error in Chinese") << QStringList{"LANG=zh_CN.UTF-8", "LC_MESSAGES=zh_CN.UTF-8"}
                                                 << QStringList{"info", "missing.dat"} << "No such file or directory";
    }
    void messagesInTheLocalesLanguage() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // m.dat is the file the set rows edit; foreign.dat is it with another model code.
        Run({"new", "-o", Path("m.dat")});
        QByteArray foreign = Bytes(Path("m.dat"));
        foreign.replace(1, 4, "ZZ99");
        QFile f(Path("foreign.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(foreign);
        f.close();
        // The desktop settings with Chinese chosen, read only by the row that points
        // XDG_CONFIG_HOME there.
        QDir(dir.path()).mkpath("chinese-config/RK40Cps");
        QFile settings(Path("chinese-config/RK40Cps/SysInfo.Ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[SysInfo]\nLanguage_ID=1\nLanguage_SW=English|Chinese\n");
        settings.close();
        for (QString& a : args)
            if (a.endsWith(".dat")) a = Path(a);
        const Result r = RunWith(args, {}, environment);
        // A refused set is a usage error (2); the file and port errors of the other rows give 1.
        QCOMPARE(r.status, args.first() == "set" ? 2 : 1);  // a refused value is a usage error
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No line mixes Chinese with English words (paths, quoted values, the program's name and units aside).
        for (QString line : r.err.split('\n')) {
            // Paths, quoted text, the program's name and the unit are removed before the line is
            // checked, since they are no words of a language.
            line.remove(QRegularExpression("/[^ :]*")).remove(QRegularExpression("\"[^\"]*\"")).remove("rk40cli").remove("MHz");
            // A line with Han characters must have no run of two or more Latin letters left.
            const bool chinese = line.contains(QRegularExpression("\\p{Han}"));
            QVERIFY2(!chinese || !line.contains(QRegularExpression("[A-Za-z]{2,}")), qPrintable(line));
        }
    }

    // An empty message only checks the exit status.
    void usageAndFileErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << 2 << "";
        // An unknown command is named, with the list of commands.
        QTest::newRow("unknown command") << QStringList{"frobnicate", "x.dat"} << 2 << "rk40cli: unknown command \"frobnicate\"; commands: info, new, dump,";
        QTest::newRow("set without edits") << QStringList{"set", "x.dat"} << 2 << "";
        QTest::newRow("missing file") << QStringList{"info", "nowhere.dat"} << 1 << "nowhere.dat";
        QTest::newRow("foreign file") << QStringList{"dump", "foreign.dat"} << 1 << "Model Type Wrong.";
        QTest::newRow("unknown field") << QStringList{"set", "e.dat", "1", "rx=145", "colour=red"} << 2 << "unknown field";
        QTest::newRow("bad list value") << QStringList{"set", "e.dat", "1", "rx=145", "power=Max"} << 2 << "Low, High";
        // Channel 9 is empty: it needs an rx before any other field.
        QTest::newRow("empty channel") << QStringList{"set", "e.dat", "9", "power=Low"} << 2 << "give its rx first";
        QTest::newRow("channel out of range") << QStringList{"set", "e.dat", "129", "rx=145"} << 2 << "1 to 128";
        // A calibration value is checked whole before the radio is asked.
        QTest::newRow("power value with letters")
            << QStringList{"power", "--port", "/dev/nonexistent-rk40", "--set", "14", "high", "12abc"} << 2 << "numbers";
        // Rows run from 0 to 64.
        QTest::newRow("power row out of the table")
            << QStringList{"power", "--port", "/dev/nonexistent-rk40", "--set", "65", "low", "9"} << 2 << "0 to 64";
        QTest::newRow("unreachable port") << QStringList{"read", "--port", "/dev/nonexistent-rk40", "-o", "r.dat"} << 1
                                          << "Cannot Open Commcmication Port.";
        // Hostile paths: refused at once, and before the radio is asked for anything.
        QTest::newRow("a FIFO as data file") << QStringList{"dump", "fifo.dat"} << 1 << "not a regular file";
        // A device is refused the same way.
        QTest::newRow("a device as data file") << QStringList{"info", "/dev/zero"} << 1 << "not a regular file";
        // A read into a folder that is not there fails before the radio is asked; the port is
        // missing anyway.
        QTest::newRow("read into a missing folder") << QStringList{"read", "--port", "/dev/nonexistent-rk40", "-o", "no/r.dat"}
                                                    << 1 << "Cannot create";
        QTest::newRow("read into a FIFO") << QStringList{"read", "--port", "/dev/nonexistent-rk40", "-o", "fifo.dat"} << 1
                                          << "not a regular file";
        QTest::newRow("print into a missing folder") << QStringList{"print", "e.dat", "-o", "no/x.pdf"} << 1 << "Cannot create";
        // print needs --output: a usage error.
        QTest::newRow("print without an output") << QStringList{"print", "e.dat"} << 2 << "--output";
        // A save onto a FIFO is refused as not a regular file.
        QTest::newRow("save onto a FIFO") << QStringList{"set", "e.dat", "-o", "fifo.dat", "1", "rx=145"} << 1
                                          << "not a regular file";
    }
    void usageAndFileErrors() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Every row starts from a fresh e.dat and foreign.dat.
        Run({"new", "-o", Path("e.dat")});
        QByteArray foreign = Bytes(Path("e.dat"));
        foreign.replace(1, 4, "ZZ99");
        QFile f(Path("foreign.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(foreign);
        f.close();
        // Kept so every row can show that e.dat was not touched.
        const QByteArray before = Bytes(Path("e.dat"));
        QFile::remove(Path("fifo.dat"));
        // A fresh FIFO each row; 0600 keeps it to this user.
        QVERIFY(::mkfifo(Path("fifo.dat").toUtf8().constData(), 0600) == 0);
        for (QString& a : args)
            if (a.endsWith(".dat")) a = Path(a);
        // 10 seconds: a command waiting on the FIFO would run into the timeout.
        const Result r = Run(args, 10000);  // nothing may wait on the FIFO
        // A run that crashed gives -1 and is reported before the status is compared.
        QVERIFY2(r.status >= 0, "rk40cli hung or died");
        QCOMPARE(r.status, status);
        if (!message.isEmpty()) QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Even the rows that only read e.dat must leave it byte for byte as it was.
        QCOMPARE(Bytes(Path("e.dat")), before);  // a failed command writes nothing
        // No row may create r.dat, not even a read that fails later.
        QVERIFY(!QFile::exists(Path("r.dat")));
    }

    // A write and then a read through the same simulator memory must bring back the channel name.
    void readAndWriteThroughTheSimulator() {
        Run({"new", "-o", Path("w.dat")});
        Run({"set", Path("w.dat"), "1", "rx=145.5", "name=CLI"});
        SimulatedRadio radio({"--memory", Path("radio.bin")});
        // --no-backup-first leaves out the read before the write.
        Result w = Run({"write", Path("w.dat"), "--port", radio.Path(), "--no-backup-first"});
        QCOMPARE(w.status, 0);
        QVERIFY(w.err.contains("Writing Completed."));
        Result r = Run({"read", "--port", radio.Path(), "-o", Path("r.dat")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.contains("Reading Completed."));
        QCOMPARE(Channel(Dump(Path("r.dat")), 1)["name"].toString(), QString("CLI"));
    }

    // Each block has its own simulator, ended at its closing brace.
    void aRefusedModelAndATimeOut() {
        Run({"new", "-o", Path("w.dat")});
        {
            // A radio of another model refuses both a write and a read.
            SimulatedRadio radio({"--model", "ZZ99"});
            Result w = Run({"write", Path("w.dat"), "--port", radio.Path()});
            QCOMPARE(w.status, 1);
            QVERIFY(w.err.contains("Model Type Wrong."));
            Result r = Run({"read", "--port", radio.Path(), "-o", Path("refused.dat")});
            QCOMPARE(r.status, 1);
            // A refused read saves no file.
            QVERIFY(!QFile::exists(Path("refused.dat")));
        }
        {
            // This simulator stops answering at block 2, partway through the read.
            SimulatedRadio radio({"--silent-at-block", "2"});
            Result r = Run({"read", "--port", radio.Path(), "-o", Path("refused.dat")});
            QCOMPARE(r.status, 1);
            // A radio that stops answering gives the connections message, and the part read is not
            // saved.
            QVERIFY(r.err.contains("Please check all connections and communication port settings."));
            QVERIFY(!QFile::exists(Path("refused.dat")));
        }
    }

    // --log keeps what went over the line of a failed read: the frames both
    // ways with their times, and the block the read asked for again.
    void aTransferLogHoldsTheFramesAndTheBlockAskedAgain() {
        // The simulator sends a wrong block in answer to block 10, so the read asks for it again
        // and still fails.
        SimulatedRadio radio({"--wrong-block-at-block", "10"});
        // --log names a file for the transfer's frames.
        Result r = Run({"read", "--port", radio.Path(), "-o", Path("never.dat"), "--log", Path("read.log")});
        QCOMPARE(r.status, 1);
        QFile log(Path("read.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        // Each line holds a time in ms, then -> for frames sent, <- for frames received or -- for
        // notes, then text.
        const QRegularExpression line("^ *\\d+ ms (->|<-|--) \\S");
        for (const QString& l : lines) QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
        // The request for block 10 appears twice: once at first and once asked again.
        QCOMPARE(lines.filter(QRegularExpression("-> 52 00 A0 10$")).size(), 2);  // block 10, asked twice
        QCOMPARE(lines.filter("-- block 10 asked again").size(), 1);
        // The radio's reply for block 0 is logged as received.
        QVERIFY(!lines.filter(QRegularExpression("<- 57 00 00 10 ")).isEmpty());  // block 0's reply
        // The log ends with the attempt's outcome.
        QVERIFY(lines.last().endsWith("-- attempt over: failed"));
    }

    // find probes every present port at once and says what answered; --port
    // auto takes the only port with a radio and refuses to guess among several.
    void findListsWhereRadiosAnswer() {
        // Three simulators, one normal, one of another model and one that does not answer, plus a
        // pseudo-terminal with nothing at its other end.
        SimulatedRadio radio({}), foreign({"--model", "ZZ99"}), silent({"--no-handshake"});
        PseudoTerminal nothing;
        QVERIFY(QDir().mkpath(Path("config/RK40Cps")));
        // Writes SysInfo.Ini listing the given ports as COM1, COM2 and so on, in order.
        const auto settings = [&](const QStringList& ports) {
            std::string text = "[Ports]\n";
            for (int i = 0; i < ports.size(); ++i) text += QString("COM%1=%2\n").arg(i + 1).arg(ports[i]).toStdString();
            WriteText(Path("config/RK40Cps/SysInfo.Ini"), text);
        };
        // Every run below points XDG_CONFIG_HOME at that folder.
        const QStringList config{"XDG_CONFIG_HOME=" + Path("config")};
        settings({radio.Path(), foreign.Path(), silent.Path(), QString::fromStdString(nothing.Path())});
        // find probes all four ports, which give three kinds of outcome, and logs each probe.
        Result r = RunWith({"find", "--log", Path("find.log")}, {}, config);
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.split('\n');
        // The log holds a section a port: the probe's frames and how it ended.
        QFile log(Path("find.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        // Each port has a section headed by its name and device; the radio's ends completed and
        // the silent port's failed.
        QVERIFY2(logged.contains("ms == COM1 (" + radio.Path() + ")\n") && logged.contains("ms -- attempt over: completed") &&
                     logged.contains("ms == COM3 (" + silent.Path() + ")\n") && logged.contains("ms -- attempt over: failed"),
                 qPrintable(logged));
        QVERIFY2(lines.contains("COM1 (" + radio.Path() + "): RK-40"), qPrintable(r.out));
        // A radio of an unknown model is still reported with the model it named.
        QVERIFY2(lines.contains("COM2 (" + foreign.Path() + "): ZZ99 (a model this program does not know)"), qPrintable(r.out));
        QVERIFY2(lines.contains("COM3 (" + silent.Path() + "): no radio answered"), qPrintable(r.out));
        // A port with nothing behind it is reported as the silent radio is.
        QVERIFY2(lines.contains("COM4 (" + QString::fromStdString(nothing.Path()) + "): no radio answered"), qPrintable(r.out));
        QVERIFY(!radio.Settled().filter(QRegularExpression("^(52|57) ")).size());  // nothing read or written
        QCOMPARE(radio.Settled().last(), QString("45"));                         // End

        // The normal radio and the foreign one both answered, so --port auto refuses and lists
        // them.
        r = RunWith({"read", "--port", "auto", "-o", Path("auto.dat")}, {}, config);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("Radios answered on several ports; choose one with --port:\n  COM1 ("), qPrintable(r.err));

        // Now only one port answers, so --port auto takes it and the read succeeds.
        settings({silent.Path(), radio.Path()});
        r = RunWith({"read", "--port", "auto", "-o", Path("auto.dat")}, {}, config);
        QCOMPARE(r.status, 0);
        QVERIFY(QFile::exists(Path("auto.dat")));

        // No radio at all: find fails, and so does --port auto.
        settings({silent.Path()});
        r = RunWith({"find"}, {}, config);
        QCOMPARE(r.status, 1);
        r = RunWith({"power", "--port", "auto"}, {}, config);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("No radio answered on any port.\nNothing answered. Is the radio switched on"), qPrintable(r.err));
    }

    // Output that could not be written fails the command: standard output
    // on a full device is no exception.
    void outputToAFullDevice_data() {
        // Each row's status is what the command gives when its output cannot be written.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("info") << QStringList{"info", "full.dat"} << 1;
        QTest::newRow("info --json") << QStringList{"info", "--json", "full.dat"} << 1;
        QTest::newRow("dump") << QStringList{"dump", "full.dat"} << 1;
        QTest::newRow("dump --json") << QStringList{"dump", "--json", "full.dat"} << 1;
        QTest::newRow("export") << QStringList{"export", "full.dat"} << 1;
        QTest::newRow("settings") << QStringList{"settings"} << 1;
        QTest::newRow("print -o -") << QStringList{"print", "full.dat", "-o", "-"} << 1;
        QTest::newRow("new -o -") << QStringList{"new", "-o", "-"} << 1;
        QTest::newRow("set to stdout") << QStringList{"set", "full.dat", "-o", "-", "1", "rx=145"} << 1;
        // diff cannot compare when it cannot write its output, so 2, as for any diff that cannot
        // compare.
        QTest::newRow("diff: not compared") << QStringList{"diff", "full.dat", "other.dat"} << 2;
        // Even help and version text that cannot be written fails the command.
        QTest::newRow("--help") << QStringList{"--help"} << 1;
        QTest::newRow("--version") << QStringList{"--version"} << 1;
    }
    void outputToAFullDevice() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        // full.dat is a fresh image, and other.dat is it with one channel.
        Run({"new", "-o", Path("full.dat")});
        Run({"set", Path("full.dat"), "-o", Path("other.dat"), "1", "rx=145.5"});
        for (QString& a : args)
            if (a.endsWith(".dat")) a = Path(a);
        // stdout goes to /dev/full, where every write fails with ENOSPC.
        const Result r = RunInto(args, "/dev/full");
        QCOMPARE(r.status, status);
        // The error names the tool and gives the system's text for ENOSPC.
        QVERIFY2(r.err.startsWith("rk40cli: ") && r.err.contains("No space left on device"), qPrintable(r.err));
    }

    // A closed pipe ends the tool quietly, as it ends any Unix tool.
    void aClosedPipeEndsQuietly() {
        // batch fills pipe.dat's channels from 435 MHz, so dump and export have plenty to print.
        Run({"new", "-o", Path("pipe.dat")});
        Run({"batch", Path("pipe.dat"), "--rx-begin", "435", "--use-channel"});
        // Both commands print to a pipe whose read end is closed.
        for (const QStringList& args : {QStringList{"dump", Path("pipe.dat")}, QStringList{"export", Path("pipe.dat")}}) {
            const Result r = RunInto(args, {}, true);
            // 128 + SIGPIPE: the tool ends by the signal, as any Unix tool does.
            QCOMPARE(r.status, 128 + SIGPIPE);
            // Nothing on stderr: RunInto has already cut away the shell's status line.
            QCOMPARE(r.err, QString());
        }
    }

    // A file system that fills up: a clear message, exit 1, no file cut
    // short and no temporary file left behind. A small tmpfs of its own, in
    // a mount namespace of its own (needs the right to mount).
    void aFullDiskLeavesNoPartialFile_data() {
        // OUT is replaced by disk/out, on the full tmpfs; .dat names by paths in the test folder.
        QTest::addColumn<QStringList>("args");  // OUT: the file on the full disk
        QTest::newRow("new") << QStringList{"new", "-o", "OUT"};
        QTest::newRow("set") << QStringList{"set", "disk.dat", "-o", "OUT", "1", "rx=145"};
        QTest::newRow("batch") << QStringList{"batch", "disk.dat", "-o", "OUT", "--rx-begin", "435"};
        QTest::newRow("sort") << QStringList{"sort", "disk.dat", "--by", "rx", "-o", "OUT"};
        QTest::newRow("export") << QStringList{"export", "disk.dat", "-o", "OUT"};
        QTest::newRow("print") << QStringList{"print", "disk.dat", "-o", "OUT"};
    }
    // The tmpfs is mounted in a namespace of its own, so it is gone when that namespace ends and
    // nothing outside sees it.
    void aFullDiskLeavesNoPartialFile() {
        QFETCH(QStringList, args);
        // Without unshare the test is skipped.
        if (QStandardPaths::findExecutable("unshare").isEmpty()) QSKIP("no unshare");
        Run({"new", "-o", Path("disk.dat")});
        QDir(Path("disk")).removeRecursively();
        QVERIFY(QDir(dir.path()).mkdir("disk"));
        for (QString& a : args) {
            if (a == "OUT") a = Path("disk/out");
            else if (a.endsWith(".dat")) a = Path(a);
        }
        QProcess p;
        // In a new mount namespace a 64 KiB tmpfs is mounted over disk; mount failing exits 99.
        // cat fills it to the last byte, rk40cli runs with its status kept, and what is left in
        // the folder is listed. "sh" becomes $0, so the folder is $1.
        p.start("unshare", QStringList{"-m", "bash", "-c",
                                       "dir=$1; shift; mount -t tmpfs -o size=64k tmpfs \"$dir\" || exit 99; "
                                       "cat /dev/zero >\"$dir/filler\" 2>/dev/null; \"$@\"; status=$?; "
                                       "echo \"left: $(ls -A \"$dir\" | tr '\\n' ' ')\"; exit $status",
                                       "sh", Path("disk"), QCoreApplication::applicationDirPath() + "/rk40cli"} + args);
        QVERIFY(p.waitForFinished(60000));
        // 99 means the mount was not allowed here: skipped, not failed.
        if (p.exitCode() == 99) QSKIP("no right to mount a tmpfs here");
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // The script passes on rk40cli's own status.
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.startsWith("rk40cli: ") && err.contains("No space left on device"), qPrintable(err));
        // Only filler may remain: no output cut short and no temporary file.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QString("left: filler \n"));
    }

    // A range outside the channels or the wrong way round is a usage error:
    // nothing changed, exit 2, as for set.
    void batchChecksItsRange_data() {
        // filled is the number of channels in use after the batch.
        QTest::addColumn<QStringList>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("filled");  // channels in use afterwards
        // Every refused range gives exit 2 and fills no channel.
        QTest::newRow("beyond the channels") << QStringList{"--from", "130", "--to", "140"} << 2 << 0;
        QTest::newRow("reversed") << QStringList{"--from", "5", "--to", "3"} << 2 << 0;
        QTest::newRow("from 0") << QStringList{"--from", "0", "--to", "300"} << 2 << 0;
        QTest::newRow("to 129") << QStringList{"--from", "1", "--to", "129"} << 2 << 0;
        // --from alone runs to the last channel: 120 to 128 is 9 channels.
        QTest::newRow("from alone") << QStringList{"--from", "120"} << 0 << 9;
        // --to alone starts at channel 1: 1 to 4 is 4 channels.
        QTest::newRow("to alone") << QStringList{"--to", "4"} << 0 << 4;
        // A range of one channel is allowed.
        QTest::newRow("one channel") << QStringList{"--from", "128", "--to", "128"} << 0 << 1;
    }
    void batchChecksItsRange() {
        QFETCH(QStringList, range);
        QFETCH(int, status);
        QFETCH(int, filled);
        Run({"new", "-o", Path("range.dat")});
        const QByteArray before = Bytes(Path("range.dat"));
        const Result r = Run(QStringList{"batch", Path("range.dat"), "--rx-begin", "435"} + range);
        QCOMPARE(r.status, status);
        // A refused range names the allowed channels and leaves the file unchanged.
        if (status == 2) {
            QVERIFY2(r.err.startsWith("rk40cli: --from and --to take channels from 1 to 128"), qPrintable(r.err));
            QCOMPARE(Bytes(Path("range.dat")), before);
        }
        // Checked for every row: refused ranges fill 0 channels.
        QCOMPARE(Dump(Path("range.dat"))["channels"].toArray().size(), filled);
    }

    // A value a command refuses is a usage error whatever refuses it: exit 2, nothing written.
    void badValuesExitAlike_data() {
        // Each row is refused by a different check: name characters, bands, a list value, a
        // setting, and batch's own arguments.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("a name in no character set of the radio") << QStringList{"set", "v.dat", "1", "rx=145", "name=日本語"};
        QTest::newRow("a frequency outside the bands") << QStringList{"set", "v.dat", "1", "rx=999"};
        QTest::newRow("a list value") << QStringList{"set", "v.dat", "1", "rx=145", "power=Max"};
        QTest::newRow("a setting") << QStringList{"set", "v.dat", "opt", "cxSqlLv=12"};
        QTest::newRow("a batch begin outside the bands") << QStringList{"batch", "v.dat", "--rx-begin", "999"};
        QTest::newRow("a batch list value") << QStringList{"batch", "v.dat", "--power", "Max"};
    }
    // Whatever check refuses the value, the result is the same: exit 2, the tool's name first and
    // the file unchanged.
    void badValuesExitAlike() {
        QFETCH(QStringList, args);
        Run({"new", "-o", Path("v.dat")});
        const QByteArray before = Bytes(Path("v.dat"));
        for (QString& a : args)
            if (a.endsWith(".dat")) a = Path(a);
        const Result r = Run(args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.startsWith("rk40cli: "), qPrintable(r.err));
        QCOMPARE(Bytes(Path("v.dat")), before);
    }

    // Every line the tool says on stderr is its own, the parser's and the
    // port's complaints and Qt's warnings included; under -q only errors.
    void errorLinesAreTheTools_data() {
        // Each row fails in a different place: the argument parser, an unknown option, and opening
        // the port for read and for power.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Even the parser's complaint is given as the tool's.
        QTest::newRow("a missing argument") << QStringList{"info"} << "rk40cli: FILE is required";
        QTest::newRow("an unknown option") << QStringList{"info", "--bogus", "x.dat"} << "rk40cli: ";
        QTest::newRow("a port that is not there")
            << QStringList{"read", "--port", "/dev/nonexistent-rk40", "-o", "r.dat"} << "rk40cli: Cannot Open Commcmication Port.";
        QTest::newRow("power on a port that is not there")
            << QStringList{"power", "--port", "/dev/nonexistent-rk40"} << "rk40cli: Cannot Open Commcmication Port.";
    }
    // Every row must fail, and stderr must start with the expected text.
    void errorLinesAreTheTools() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Result r = Run(args);
        QVERIFY(r.status != 0);
        QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
        // A message may go on over lines of its own; every message starts as the tool's.
        for (const QString& line : r.err.split('\n', Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith("rk40cli: ") || !line.contains(QRegularExpression("^[A-Z][a-z]+[A-Za-z]*: ")),
                     qPrintable(line));
    }
    // With XDG_RUNTIME_DIR empty and -q, printing to a PDF must still succeed and say nothing at
    // all on stderr.
    void quietWithoutARuntimeFolder() {
        Run({"new", "-o", Path("rt.dat")});
        // Set to an empty value, not removed.
        const Result r = RunWith({"-q", "print", Path("rt.dat"), "-o", Path("rt.pdf")}, {}, {"XDG_RUNTIME_DIR="});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        // The file begins as a PDF does.
        QVERIFY(Bytes(Path("rt.pdf")).startsWith("%PDF-"));
    }
};

// QTEST_MAIN, not the GUI-less main used by the other test programs: newIsTheWindowsNew builds the
// main window, which needs a GUI application.
QTEST_MAIN(RK40CliTest)
#include "RK40CliTest.moc"
