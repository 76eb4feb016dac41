// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <fstream>
#include <iterator>

#include "support/TestMain.h"
#include "core/ChannelCodec.h"
#include "core/Globals.h"
#include "core/TextCodecs.h"
#include "files/Backups.h"
#include <QCheckBox>
#include "ui/transfer/WriteRadio.h"
#include "support/MainWindowFixture.h"
#include "support/SimulatedRadio.h"
#include "ui/CommandTags.h"

// Writing through a real pseudo-terminal into the radio simulator.
class WriteRadioTest : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    // Path of the simulator's memory file; init removes it, so a test that skips EmptyRadio starts
    // with no file, and RadioMemory returns an empty vector until something is written.
    QString memoryFile;

    std::vector<std::uint8_t> RadioMemory() {
        std::ifstream in(memoryFile.toStdString(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The write at once unless `readFirst`, and not read back unless
    // `verify`: the tests of the write itself need neither. A test of the
    // verification leaves the choice to the program's default.
    enum class Verify { No, Default };
    std::unique_ptr<MainWindowFixture> StartProgram(const SimulatedRadio& radio, bool readFirst = false,
                                                    Verify verify = Verify::No) {
        // Verify::No adds VerifyWrite=0; Verify::Default leaves the key out so the program's own
        // default applies. readFirst becomes ReadBeforeWrite=1 or 0.
        const QString verifyLine = verify == Verify::No ? "VerifyWrite=0\n" : "";
        return std::make_unique<MainWindowFixture>(
            (QString("Com=COM3\nReadBeforeWrite=%1\n").arg(readFirst ? 1 : 0) + verifyLine + "[Ports]\nCOM3=" +
             radio.Path() + "\n")
                .toStdString());
    }
    QStringList BeforeWriteBackups() const {
        // Backups made before a write, sorted by name, in the folder under XDG_DATA_HOME that init
        // points into the temporary directory.
        return QDir(work.filePath("data/RK40Cps/backups")).entryList({"*_before-write.*"}, QDir::Files, QDir::Name);
    }
    // A radio that holds nothing yet, with a block 0 of its own.
    void EmptyRadio() {
        // 4752 bytes of 0xFF, with block 0 set to the bytes 0x10 to 0x1F, which no test document
        // holds.
        QByteArray memory(4752, char(0xFF));
        for (int i = 0; i < 16; ++i) memory[i] = char(0x10 + i);
        QFile f(memoryFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(memory);
    }

    // OK once the port is open; then waits until the dialog closes, the
    // last message of the attempt is shown, or `stop` says enough.
    static int DriveToEnd(QDialog& d, const ScriptedMessages& messages, std::function<bool(TfWriteRadio&)> stop = {}) {
        auto& dialog = dynamic_cast<TfWriteRadio&>(d);
        // Messages shown before this attempt are not counted, so a second drive with the same
        // ScriptedMessages waits for a message of its own.
        const int before = messages.shown.size();
        d.show();
        (void)QTest::qWaitFor([&] { return dialog.PortOpen(); }, 5000);
        // The write is started from OK, pressed only once the dialog reports its port open.
        dialog.OkButton()->click();
        auto finished = [&] {
            // A YesNo message is a question in the middle of an attempt, not its end, so waiting
            // goes on past it.
            return messages.shown.size() > before && messages.shown.last().kind != MsgYesNo;
        };
        (void)QTest::qWaitFor([&] { return !d.isVisible() || finished() || (stop && stop(dialog)); }, 40000);
        // Closes a dialog that the attempt left open, so that ExecuteCommand returns.
        if (d.isVisible()) d.reject();
        return d.result();
    }
    static ScriptedDialogs Driver(const ScriptedMessages& messages, std::function<bool(TfWriteRadio&)> stop = {}) {
        // messages is captured by reference and must outlive the returned ScriptedDialogs; stop is
        // copied into the driver.
        return ScriptedDialogs([&messages, stop](QDialog& d) { return DriveToEnd(d, messages, stop); });
    }

    // A second catalogue model with the same channel count, as another radio of the family.
    static void AddSisterModel(int channels) {
        // Channel count 128 leads to the force question and 64 to a refusal, as the tests below
        // show.
        auto model = std::make_unique<TMacType>("RK41", "RK-41", channels);
        model->SetMasks(0x0F, 0x05, 1);
        MacList().Add(std::move(model));
    }

private slots:
    void init() {
        // Each test starts with no memory file and an empty data folder, and the program's backups
        // go below work/data.
        memoryFile = work.filePath("radio.bin");
        QFile::remove(memoryFile);
        QDir(work.filePath("data")).removeRecursively();
        qputenv("XDG_DATA_HOME", work.filePath("data").toUtf8());
    }

    // Read the radio first: what it held is kept (block 0 included), what
    // the write changes is asked about once, then the write; the radio keeps
    // its block 0, which the data in the window never had. Written again, the
    // same data changes nothing and says so.
    void readingFirstKeepsTheRadioAndAsksOnce() {
        EmptyRadio();
        const std::vector<std::uint8_t> old = RadioMemory();
        SimulatedRadio radio({"--memory", memoryFile});
        ScriptedMessages messages;
        messages.answers = {MsgYes};
        auto app = StartProgram(radio, true);
        InitChannel(TestDocument(), 1, "145.5");
        TestDocument().StartHistory(true);
        {
            ScriptedDialogs dialogs = Driver(messages);
            app->main->ExecuteCommand(CmdWriteRadio);
        }
        QVERIFY(messages.unexpected.isEmpty());
        // Exactly two messages: the question about the changes, answered Yes, then the completion.
        QCOMPARE(messages.shown.size(), 2);
        const QString question = messages.shown[0].text;
        QVERIFY2(question.startsWith("This write changes 1 channel, "), qPrintable(question));  // an empty radio differs in more
        // The list behind the box's details.
        QVERIFY2(messages.shown[0].details.contains("Channel 1: only in the data in the window\n"),
                 qPrintable(messages.shown[0].details));
        QCOMPARE(messages.shown[1].text, QString("Writing Completed."));
        QStringList kept = BeforeWriteBackups();
        // Two backups are kept: kept[0] is the whole read, byte for byte what the radio held
        // before; kept[1] is the file whose path the question names.
        QCOMPARE(kept.size(), 2);
        QVERIFY2(question.contains(work.filePath("data/RK40Cps/backups/" + kept[1])), qPrintable(question));
        QFile whole(work.filePath("data/RK40Cps/backups/" + kept[0]));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray held = whole.readAll();
        QVERIFY(held == QByteArray(reinterpret_cast<const char*>(old.data()), int(old.size())));
        const std::vector<std::uint8_t> now = RadioMemory();
        // The radio's first 16 bytes are still the 0x10+i pattern, and bytes 0 to 4720 (295 blocks
        // of 16) equal the document, which holds the radio's block 0 after the read.
        QVERIFY(std::equal(now.begin(), now.begin() + 16, old.begin()));
        QVERIFY(std::equal(TestDocument().Image.begin(), TestDocument().Image.begin() + 4720, now.begin()));
        // Settled frames are filtered by the write command; all 295 blocks went out.
        QCOMPARE(radio.Settled().filter(QRegularExpression("^57 ")).size(), 295);

        // A second write of the same data adds no 57 frame (the count stays 295) and only says
        // that nothing changes.
        messages.Clear();
        {
            ScriptedDialogs dialogs = Driver(messages);
            app->main->ExecuteCommand(CmdWriteRadio);
        }
        QCOMPARE(messages.Texts(), QStringList({"This write changes nothing: the radio holds this data already."}));
        QCOMPARE(radio.Settled().filter(QRegularExpression("^57 ")).size(), 295);
    }

    // Restore a Backup: the backup goes back into the radio, block 0 from its
    // whole read, after the radio is read and the changes asked about, whatever
    // the write window's own choice is (which stays as it was).
    // The radio keeps its own block 0, whatever the backup holds there.
    void restoringABackupWritesItBackTheRadioKeepsItsBlockZero() {
        EmptyRadio();
        SimulatedRadio radio({"--memory", memoryFile});
        ScriptedMessages messages;
        messages.answers = {MsgYes};
        auto app = StartProgram(radio);
        // A copy of the test document, with channel 1 set and block 0 filled with 0x5A, is saved
        // as a backup; ScriptedFiles gives its path to the restore command's file choice.
        RadioDocument kept = TestDocument();
        InitChannel(kept, 1, "145.5");
        std::fill_n(kept.Image.begin(), 16, 0x5A);
        const std::string backup = SaveBackup(kept, BackupFolder());
        ScriptedFiles files;
        files.paths = {QString::fromStdString(backup)};
        bool readFirstFixed = false;
        ScriptedDialogs dialogs = Driver(messages);
        // Wraps the usual driver to record the Read first box before driving: it must be ticked
        // and disabled during a restore.
        dialogs.driver = [&, inner = dialogs.driver](QDialog& d) {
            const QCheckBox* box = dynamic_cast<TfWriteRadio&>(d).ReadFirstBox();
            readFirstFixed = box->isChecked() && !box->isEnabled();
            return inner(d);
        };
        app->main->ExecuteCommand(CmdRestoreBackup);
        QVERIFY(readFirstFixed);
        // The window's own setting stays 0 after the restore.
        QCOMPARE(int(All().ReadBeforeWrite), 0);
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY2(messages.shown[0].text.startsWith("This write changes 1 channel"), qPrintable(messages.shown[0].text));
        QCOMPARE(messages.shown[1].text, QString("Writing Completed."));
        const std::vector<std::uint8_t> now = RadioMemory();
        // Block 0 of the radio keeps 0x10+i, not the backup's 0x5A.
        for (int i = 0; i < 16; ++i) QCOMPARE(int(now[static_cast<std::size_t>(i)]), 0x10 + i);
        // The comparison stops at 4704, where the block holding the write stamp begins.
        QVERIFY(std::equal(now.begin() + 16, now.begin() + 4704, kept.Image.begin() + 16));
    }

    // The read finds a radio of another model before any block is written.
    void readingFirstFindsAnotherModelBeforeWriting() {
        SimulatedRadio radio({"--memory", memoryFile, "--model", "ZZ99"});
        ScriptedMessages messages;
        auto app = StartProgram(radio, true);
        ScriptedDialogs dialogs = Driver(messages);
        app->main->ExecuteCommand(CmdWriteRadio);
        QCOMPARE(messages.Texts(), QStringList({"Model Type Wrong.\nThe radio reported the model \"ZZ99\"."}));
        // With read-first, a wrong model is found before any write: no 57 frame, no before-write
        // backup, and no memory file created.
        QCOMPARE(radio.Settled().filter(QRegularExpression("^57 ")).size(), 0);
        QVERIFY(BeforeWriteBackups().isEmpty());
        QVERIFY(RadioMemory().empty());
    }

    void aWriteSendsBlocks0To294WithTheNewStamp() {
        SimulatedRadio radio({"--memory", memoryFile});
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        InitChannel(TestDocument(), 1, "145.5");
        TestDocument().Image[4730] = 0x42;  // above the written range
        TestDocument().StartHistory(true);
        // The stamp written into block 294 must not sort earlier than this text taken before the
        // write; the stamps are compared as strings.
        const std::string before = NowText();
        int progressAfter = -1;
        ScriptedDialogs dialogs = Driver(messages);
        // The progress bar is read after the inner driver has returned: it is back at 0 once the
        // write has completed.
        dialogs.driver = [&, inner = dialogs.driver](QDialog& d) {
            const int r = inner(d);
            progressAfter = dynamic_cast<TfWriteRadio&>(d).ProgressBar()->value();
            return r;
        };
        app->main->ExecuteCommand(CmdWriteRadio);

        QCOMPARE(messages.Texts(), QStringList({"Writing Completed."}));
        QCOMPARE(progressAfter, 0);
        // Setting the stamp in the document does not mark it modified.
        QCOMPARE(int(TestDocument().Modified()), 0);  // the stamp is not a change
        const std::vector<std::uint8_t> memory = RadioMemory();
        QCOMPARE(memory.size(), size_t(4752));
        QVERIFY(std::equal(TestDocument().Image.begin(), TestDocument().Image.begin() + 4720, memory.begin()));
        QCOMPARE(int(memory[4730]), 0xFF);  // blocks 295 and 296 are never written
        // Bytes from 4704 in the document and in the radio hold the same stamp.
        const std::string stamp = FormatWriteTime(&TestDocument().Image[4704]);
        QVERIFY(stamp >= before);
        QCOMPARE(FormatWriteTime(&memory[4704]), stamp);

        const QStringList frames = radio.Settled();
        const QStringList writes = frames.filter(QRegularExpression("^57 "));
        QCOMPARE(writes.size(), 295);
        QVERIFY(!writes.isEmpty());
        // Address 0x0000 is block 0 and address 0x1260 = 4704 = 294*16 is block 294; the pattern
        // below excludes 0x1270 and 0x1280, blocks 295 and 296.
        QVERIFY(writes.first().startsWith("57 00 00 10 "));
        QVERIFY(writes.last().startsWith("57 12 60 10 "));
        QCOMPARE(frames.filter(QRegularExpression("^57 12 [78]0")).size(), 0);
        QCOMPARE(frames.last(), QString("45"));
    }

    // OK clicked again (and Enter pressed) during the pause at the start.
    void aSecondOkWritesTheRadioOnce() {
        SimulatedRadio radio({"--memory", memoryFile});
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        ScriptedDialogs dialogs([&messages](QDialog& d) {
            auto& dialog = dynamic_cast<TfWriteRadio&>(d);
            d.show();
            (void)QTest::qWaitFor([&] { return dialog.PortOpen(); }, 5000);
            // The first click starts the write; the second click and the Return fall in the pause
            // before the wake-up.
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            // Still in the pause before the wake-up.
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            QTest::keyClick(&d, Qt::Key_Return);
            (void)QTest::qWaitFor([&] { return !messages.shown.isEmpty(); }, 40000);
            d.reject();
            return d.result();
        });
        app->main->ExecuteCommand(CmdWriteRadio);
        QCOMPARE(messages.Texts(), QStringList({"Writing Completed."}));
        const QStringList frames = radio.Settled();
        QCOMPARE(frames.filter(QRegularExpression("^57 ")).size(), 295);
        // One End frame and one 02 frame show that the write ran once despite the repeated OK.
        QCOMPARE(frames.filter(QRegularExpression("^45$")).size(), 1);
        QCOMPARE(frames.filter(QRegularExpression("^02$")).size(), 1);
    }

    // Verify after writing reads the radio back; the image in the program stays.
    // Verify after writing is one step: "Writing…", then "Verifying…" with OK
    // still grey, then one message, which names what differs. The radio keeps
    // no checksum, so a write is verified unless the user unticks the box.
    void verifyAfterWriting_data() {
        // fault holds the simulator arguments, result the start of the message, icon its kind, and
        // differs the expected second line (left empty where it is not checked).
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("differs");
        QTest::newRow("same") << QStringList{} << "Verified: the radio holds what was written." << int(MsgInfo) << "";
        // Block 9 is named by its place in the grid: 9*16 = 0x0090, inside a 32-byte record at
        // 0x0090 to 0x00AF that belongs to channel 5.
        QTest::newRow("block 9 differs") << QStringList{"--corrupt-write-at-block", "9"}
                                         << "The radio holds other data than was written:\n" << int(MsgWarningSaveLog)
                                         << "Channel 5 record 0x0090\u20130x00AF: 1 byte";
        QTest::newRow("block 147 differs") << QStringList{"--corrupt-write-at-block", "147"}
                                           << "The radio holds other data than was written:\n" << int(MsgWarningSaveLog)
                                           << "";
    }
    void verifyAfterWriting() {
        QFETCH(QStringList, fault);
        QFETCH(QString, result);
        QFETCH(int, icon);
        QFETCH(QString, differs);
        SimulatedRadio radio(QStringList{"--memory", memoryFile} + fault);
        ScriptedMessages messages;
        auto app = StartProgram(radio, false, Verify::Default);
        // A copy of the image before the write, to show that the read-back leaves the program's
        // image alone (bytes 16 to 4704).
        const auto before = TestDocument().Image;
        bool boxChecked = false;
        QStringList steps;
        bool okGreyWhileVerifying = false;
        bool okOfferedAfter = false;
        ScriptedDialogs dialogs([&](QDialog& d) {
            auto& dialog = dynamic_cast<TfWriteRadio&>(d);
            d.show();
            // Read right after show, before any click: with no VerifyWrite key the box is ticked.
            boxChecked = dialog.VerifyBox()->isChecked();
            (void)QTest::qWaitFor([&] { return dialog.PortOpen(); }, 5000);
            dialog.OkButton()->click();
            (void)QTest::qWaitFor([&] { return !dialog.StepLabel()->text().isEmpty(); }, 5000);
            steps << dialog.StepLabel()->text();
            (void)QTest::qWaitFor([&] { return dialog.StepLabel()->text() != steps.last(); }, 40000);
            steps << dialog.StepLabel()->text();
            // OK is checked at the moment the label turns to the verifying step.
            okGreyWhileVerifying = !dialog.OkButton()->isEnabled();
            (void)QTest::qWaitFor([&] { return !messages.shown.isEmpty(); }, 40000);
            // After the message, OK is given up to 2 s to become enabled again.
            okOfferedAfter = QTest::qWaitFor([&] { return dialog.OkButton()->isEnabled(); }, 2000);
            d.reject();
            return d.result();
        });
        app->main->ExecuteCommand(CmdWriteRadio);
        QVERIFY(boxChecked);
        QCOMPARE(steps, QStringList({"Writing\u2026", "Verifying\u2026"}));
        QVERIFY(okGreyWhileVerifying);
        QVERIFY(okOfferedAfter);
        QCOMPARE(messages.shown.size(), 1);  // no "Writing Completed." before the verification's
        QVERIFY2(messages.shown[0].text.startsWith(result), qPrintable(messages.shown[0].text));
        QCOMPARE(messages.shown[0].kind, icon);
        if (!differs.isEmpty()) {
            // Named as the grid names it, never by block number.
            QCOMPARE(messages.shown[0].text.split("\n").mid(1), QStringList({differs}));
        }
        const QStringList frames = radio.Settled();
        // The verification reads back all 295 blocks with 52 frames.
        QCOMPARE(frames.filter(QRegularExpression("^52 ")).size(), 295);
        QVERIFY(std::equal(TestDocument().Image.begin() + 16, TestDocument().Image.begin() + 4704, before.begin() + 16));
    }

    // Without read-first, the identification refuses model ZZ99 and the session still ends with
    // 45; the memory file is never created.
    void aForeignModelIsRefused() {
        SimulatedRadio radio({"--memory", memoryFile, "--model", "ZZ99"});
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        ScriptedDialogs dialogs = Driver(messages);
        app->main->ExecuteCommand(CmdWriteRadio);
        QCOMPARE(messages.Texts(), QStringList({"Model Type Wrong.\nThe radio reported the model \"ZZ99\"."}));
        QVERIFY(!radio.Settled().isEmpty());
        QCOMPARE(radio.Settled().last(), QString("45"));
        QVERIFY(RadioMemory().empty());
    }

    void aSisterModelWithADifferentChannelCountIsRefused() {
        SimulatedRadio radio({"--memory", memoryFile, "--model", "RK41"});
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        // A sister model with 64 channels is refused outright, with no question asked.
        AddSisterModel(64);
        ScriptedDialogs dialogs = Driver(messages);
        app->main->ExecuteCommand(CmdWriteRadio);
        QCOMPARE(messages.Texts(), QStringList({"Model Type Wrong.\nThe radio reported the model \"RK41\"."}));
    }

    void aSisterModelAsksToForce_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes writes") << true;
        QTest::newRow("no closes") << false;
    }
    void aSisterModelAsksToForce() {
        QFETCH(bool, yes);
        SimulatedRadio radio({"--memory", memoryFile, "--model", "RK41"});
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        // With 128 channels the sister model is offered a forced write; the answer comes from the
        // data row.
        AddSisterModel(128);
        messages.answers = {yes ? MsgYes : MsgNo};
        ScriptedDialogs dialogs = Driver(messages);
        app->main->ExecuteCommand(CmdWriteRadio);
        QVERIFY(!messages.shown.isEmpty());
        QCOMPARE(messages.shown.first().text, QString("Model Type Wrong.Do you wish to Force write data?"));
        QCOMPARE(messages.shown.first().kind, int(MsgYesNo));
        const QStringList frames = radio.Settled();
        if (yes) {
            QCOMPARE(messages.shown.last().text, QString("Writing Completed."));
            QCOMPARE(frames.filter(QRegularExpression("^57 ")).size(), 295);
        } else {
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY(!frames.isEmpty());
            QCOMPARE(frames.last(), QString("02"));  // nothing after the identification, no End
        }
    }

    // One warning per fault; a fault after the first block says the radio
    // holds part of the write and offers OK again for writing it once more.
    void faultsGiveTheConnectionMessageOnce_data() {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("lost");
        QTest::addColumn<bool>("part");
        // Shown when nothing answers at all.
        const QString noAnswer = "\nNothing answered. Is the radio switched on, the cable pushed fully into the "
                                 "radio's jack, and the right port chosen?";
        const QString garbled = "\nThe radio's reply to block 4 came garbled or in pieces.";
        // part is false only for the missing handshake, since the radio then received no block.
        QTest::newRow("no handshake") << QStringList{"--no-handshake"} << noAnswer << false;
        QTest::newRow("silent block") << QStringList{"--silent-at-block", "4"}
                                      << "\nThe radio stopped answering at block 4." << true;
        QTest::newRow("wrong acknowledgement") << QStringList{"--wrong-ack-at-block", "4"} << garbled << true;
        QTest::newRow("stray byte") << QStringList{"--garbage-at-block", "4"} << garbled << true;
        QTest::newRow("hang-up") << QStringList{"--hang-up-at-block", "4"} << "\nThe connection to the radio was lost."
                                 << true;
    }
    void faultsGiveTheConnectionMessageOnce() {
        QFETCH(QStringList, fault);
        QFETCH(QString, lost);
        QFETCH(bool, part);
        SimulatedRadio radio(QStringList{"--memory", memoryFile} + fault);
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        bool offered = false;
        ScriptedDialogs dialogs([&](QDialog& d) {
            auto& dialog = dynamic_cast<TfWriteRadio&>(d);
            d.show();
            (void)QTest::qWaitFor([&] { return dialog.PortOpen(); }, 5000);
            dialog.OkButton()->click();
            (void)QTest::qWaitFor([&] { return !messages.shown.isEmpty(); }, 40000);
            // OK counts as offered again only if the dialog stays open with OK enabled within 1 s;
            // this is expected exactly when part of the write reached the radio.
            offered = QTest::qWaitFor([&] { return d.isVisible() && dialog.OkButton()->isEnabled(); }, 1000);
            if (d.isVisible()) d.reject();
            return d.result();
        });
        app->main->ExecuteCommand(CmdWriteRadio);
        // The expected text is the general line, then the detail, then the port with its
        // pseudo-terminal path, then for partial writes the line asking to write again.
        QCOMPARE(messages.Texts(), QStringList({"Please check all connections and communication port settings." + lost +
                                                "\nPort: COM3 (" + radio.Path() + ")" +
                                                (part ? "\nThe radio holds part of the new configuration: write it again."
                                                      : "")}));
        QCOMPARE(messages.shown[0].kind, int(MsgWarningSaveLog));
        QCOMPARE(offered, part);
        QVERIFY(messages.unexpected.isEmpty());  // a failure is no Cancel: no question follows
    }

    // Cancel in every phase: the start pause, the handshake, the transfer.
    void cancelAtAnyMomentIsSafe_data() {
        QTest::addColumn<int>("afterMs");
        // Cancel times in ms after OK, spread so that they fall into different phases of the
        // attempt.
        for (int ms : {0, 100, 470, 700, 1200}) QTest::newRow(qPrintable(QString::number(ms))) << ms;
    }
    void cancelAtAnyMomentIsSafe() {
        QFETCH(int, afterMs);
        // The RK41 sister model with a Yes answer adds the force question to the path that a
        // cancel can interrupt.
        SimulatedRadio radio({"--memory", memoryFile, "--model", "RK41"});
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        AddSisterModel(128);
        messages.answers = {MsgYes};
        ScriptedDialogs dialogs([afterMs](QDialog& d) {
            auto& dialog = dynamic_cast<TfWriteRadio&>(d);
            d.show();
            (void)QTest::qWaitFor([&] { return dialog.PortOpen(); }, 5000);
            dialog.OkButton()->click();
            QTest::qWait(afterMs);  // the moment the user cancels
            d.reject();
            return d.result();
        });
        app->main->ExecuteCommand(CmdWriteRadio);
        // Anything still scheduled by the closed dialog would run meanwhile.
        QVERIFY(NeverWithin(600, [&] { return radio.Received().contains("45"); }));
        QVERIFY(app->main->isVisible());
    }

    // Cancel during the blocks stops sending at once, then asks whether to
    // write again: the radio holds part of the new configuration.
    void cancelStopsSendingAndOffersToWriteAgain_data() {
        QTest::addColumn<bool>("again");
        QTest::newRow("no") << false;
        QTest::newRow("yes writes it all") << true;
    }
    void cancelStopsSendingAndOffersToWriteAgain() {
        QFETCH(bool, again);
        SimulatedRadio radio({"--memory", memoryFile});
        ScriptedMessages messages;
        messages.answers = {again ? MsgYes : MsgNo};
        auto app = StartProgram(radio);
        int runs = 0;
        int sentAtCancel = 0;
        bool quiet = false;
        ScriptedDialogs dialogs([&](QDialog& d) {
            auto& dialog = dynamic_cast<TfWriteRadio&>(d);
            // The second run comes after the Yes answer to writing again, and is driven to its end
            // as usual.
            if (++runs > 1) return DriveToEnd(d, messages);
            d.show();
            (void)QTest::qWaitFor([&] { return dialog.PortOpen(); }, 5000);
            dialog.OkButton()->click();
            (void)QTest::qWaitFor([&] { return dialog.ProgressBar()->value() >= 5; }, 40000);
            d.reject();
            // The frame count at the moment of cancel; for 300 ms afterwards the radio must
            // receive nothing more.
            sentAtCancel = radio.Settled().size();
            quiet = NeverWithin(300, [&] { return radio.Received().size() != sentAtCancel; });
            return d.result();
        });
        app->main->ExecuteCommand(CmdWriteRadio);
        QVERIFY(quiet);
        // No End frame among the frames sent before the cancel.
        QVERIFY(!radio.Settled().mid(0, sentAtCancel).contains("45"));
        QVERIFY(!messages.shown.isEmpty());
        QCOMPARE(messages.shown[0].text, QString("The radio holds part of the new configuration. Write it again?"));
        QCOMPARE(messages.shown[0].kind, int(MsgYesNo));
        QCOMPARE(runs, again ? 2 : 1);
        if (again) {
            QCOMPARE(messages.shown.last().text, QString("Writing Completed."));
            // After writing again, bytes 16 to 4704 of the radio equal the document.
            QVERIFY(std::equal(TestDocument().Image.begin() + 16, TestDocument().Image.begin() + 4704, RadioMemory().begin() + 16));
        }
    }
};

RK40_TEST_MAIN(WriteRadioTest)
#include "WriteRadioTest.moc"
