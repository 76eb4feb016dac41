// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QLabel>
#include <QTest>
#include <fstream>

#include <QMdiArea>
#include <QRegularExpression>

#include "support/TestMain.h"
#include "core/BitCodec.h"
#include "core/DataModule.h"
#include "core/ChannelCodec.h"
#include "core/Derivation.h"
#include "core/Globals.h"
#include "ui/transfer/ReadRadio.h"
#include "support/MainWindowFixture.h"
#include "support/SimulatedRadio.h"
#include "ui/CommandTags.h"

// Reading through a real pseudo-terminal from the radio simulator.
class ReadRadioTest : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    // Path of the memory file that MakeRadioMemory writes and the simulator is given with
    // --memory; init() sets it afresh.
    QString memoryFile;

    // A radio memory with two channels and a serial number, as a radio holds it.
    void MakeRadioMemory() {
        // 4752 bytes = 297 blocks of 16, matching the 297 read requests checked below, the last of
        // them at 0x1280 = 4736.
        std::vector<std::uint8_t> memory(4752, 0xFF);
        InitDataModule(work.path().toStdString() + "/");
        RadioDocument doc;
        doc.ModelCode = "RK40";
        DeriveOnFirstShow(doc);
        InitChannel(doc, 1, "145.5");
        InitChannel(doc, 2, "435.025");
        std::string name = "RADIO";
        SetChannelColumn(doc, 2, ColName, name);
        std::copy_n(doc.Image.begin(), 4752, memory.begin());
        // copy_n takes exactly the eight characters, leaving out the terminating zero; the serial
        // lands at 4736, the start of the last block read.
        std::copy_n("SN000123", 8, memory.begin() + 4736);
        memory[4605] = 0xAA;  // manual frequency on: this model does not allow it
        // Written in binary mode, so every byte value reaches the simulator unchanged.
        std::ofstream(memoryFile.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(memory.data()), memory.size());
    }

    // The Com= line picks the port and the [Ports] section maps its name to the simulator's
    // pseudo-terminal, so the program opens the simulator under an ordinary port name.
    std::unique_ptr<MainWindowFixture> StartProgram(const SimulatedRadio& radio, const QString& port = "COM3") {
        return std::make_unique<MainWindowFixture>(
            ("Com=" + port + "\n[Ports]\n" + port + "=" + radio.Path() + "\n").toStdString());
    }

    // Runs the read dialog: OK once the port is open, then waits for the
    // dialog to close or for `stop` to say the test has seen enough.
    static ScriptedDialogs Driver(std::function<bool(TfReadRadio&)> stop = {}) {
        // The handler runs when the program opens the dialog: it shows the read dialog, waits up
        // to 5 s for the port, presses OK, then waits up to 40 s.
        return ScriptedDialogs([stop](QDialog& d) {
            auto& dialog = dynamic_cast<TfReadRadio&>(d);
            d.show();
            (void)QTest::qWaitFor([&] { return dialog.PortOpen(); }, 5000);
            dialog.OkButton()->click();
            (void)QTest::qWaitFor([&] { return !d.isVisible() || (stop && stop(dialog)); }, 40000);
            if (d.isVisible()) d.reject();
            return d.result();
        });
    }

private slots:
    // QtTest calls init() before each test function, so every test gets the path anew inside the
    // same temporary folder.
    void init() { memoryFile = work.filePath("radio.bin"); }

    void aReadFillsTheImageAndReopensTheGrid() {
        MakeRadioMemory();
        // The simulator serves the memory file written above on a pseudo-terminal; an empty Path()
        // means it did not start.
        SimulatedRadio radio({"--memory", memoryFile, "--band", "0x0F"});
        QVERIFY(!radio.Path().isEmpty());
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        // A file name and a changed byte are set first so the checks below can show that the read
        // clears the name and overwrites byte 3000.
        app->main->Session().SetFileName("/some/old.dat");
        TestDocument().Image[3000] = 0x11;
        QTemporaryDir home;
        // XDG_DATA_HOME points at a fresh folder so the backup made by the read lands where the
        // test can count it; the old value is put back after the backup checks.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QString guidance;
        // The stop function copies the guidance text while the dialog is up and returns false, so
        // the dialog runs until it closes by itself.
        ScriptedDialogs dialogs = Driver([&](TfReadRadio& d) {
            guidance = d.Guidance()->text();
            return false;
        });
        app->main->ExecuteCommand(CmdReadRadio);
        // Above the buttons: what to do, and the port in use.
        QCOMPARE(guidance, "Connect the programming cable, switch the radio on, then press OK.\nPort: COM3 (" +
                               radio.Path() + ")");
        // What was read is kept as a backup, unasked.
        const QStringList backups = QDir(home.filePath("RK40Cps/backups")).entryList({"*_RK-40.dat"});
        // Exactly one backup after one read, its name ending in _RK-40.dat.
        QCOMPARE(backups.size(), 1);
        QFile backup(home.filePath("RK40Cps/backups/" + backups.first()));
        QVERIFY(backup.open(QIODevice::ReadOnly));
        // Bytes 16 up to 4736 of the backup match the image read; the first 16 bytes and the
        // serial's block are left out of the comparison.
        QCOMPARE(backup.readAll().mid(16, 4736 - 16), QByteArray(reinterpret_cast<const char*>(TestDocument().Image.data()) + 16, 4736 - 16));
        QCOMPARE(int(TestDocument().Modified()), 1);  // the backup is no save
        qputenv("XDG_DATA_HOME", dataHome);

        QCOMPARE(messages.Texts(), QStringList({"Reading Completed."}));
        QCOMPARE(int(TestDocument().Image[4736]), int('S'));
        // 0xFF comes from the radio's memory and replaces the 0x11 set before the read.
        QCOMPARE(int(TestDocument().Image[3000]), 0xFF);
        QCOMPARE(int(TestDocument().Image[4605]), 0xFF);  // forced off for this model
        QCOMPARE(int(TestDocument().Image[4606]), 0x05);  // band byte 0x0F & 0x55
        QCOMPARE(int(TestDocument().BandMask), 0x05);
        QCOMPARE(int(TestDocument().Modified()), 1);
        // The old file name is cleared: the document now holds what was read, not the file.
        QVERIFY(app->main->FileName().empty());
        QCOMPARE(app->main->windowTitle(), QString("RK-40 *"));  // read data is in no file yet
        TChannel ch;
        QVERIFY(DecodeChannel(TestDocument(), 2, ch));
        QCOMPARE(QString::fromStdString(ch.Name), QString("RADIO"));

        // Settled() lists the frames the simulator received, in order, each as hex bytes separated
        // by spaces.
        const QStringList frames = radio.Settled();
        QVERIFY(frames.size() > 3);
        QCOMPARE(frames.first(), QString("50 52 4F 47 52 41 4D 61"));  // wake-up
        QCOMPARE(frames.at(1), QString("50 52 4F 47 52 41 4D 63"));    // handshake, 'c' for COM3
        QCOMPARE(frames.at(2), QString("02"));
        // Read requests start with 0x52; 297 of them cover 0x0000 to 0x1280 in steps of 16, 297 *
        // 16 = 4752 bytes.
        const QStringList reads = frames.filter(QRegularExpression("^52 "));
        QCOMPARE(reads.size(), 297);
        QCOMPARE(reads.first(), QString("52 00 00 10"));
        QCOMPARE(reads.last(), QString("52 12 80 10"));
        QCOMPARE(frames.last(), QString("45"));
        // One document window after the grid is reopened, not a second one beside it.
        QCOMPARE(app->main->ClientArea()->subWindowList().size(), 1);
    }

    void anUnknownModelIsRefusedAndTheDialogStays() {
        MakeRadioMemory();
        // --model ZZ99 makes the simulator report a model the program does not accept.
        SimulatedRadio radio({"--memory", memoryFile, "--model", "ZZ99"});
        ScriptedMessages messages;
        // COM12 is above 9, so the handshake letter is drawn at random from 'e' to 'i', hence the
        // pattern match on frames.at(1).
        auto app = StartProgram(radio, "COM12");
        const auto before = TestDocument().Image;
        bool okEnabled = true, visible = false;
        ScriptedDialogs dialogs = Driver([&](TfReadRadio& d) {
            // Nothing to check until the refusal message has been shown.
            if (messages.shown.isEmpty()) return false;
            // The dialog must not close by itself (the others close 300 ms after their message).
            (void)NeverWithin(400, [&] { return !d.isVisible(); });
            okEnabled = d.OkButton()->isEnabled();
            visible = d.isVisible();
            return true;
        });
        app->main->ExecuteCommand(CmdReadRadio);
        QCOMPARE(messages.Texts(), QStringList({"Model Type Wrong.\nThe radio reported the model \"ZZ99\"."}));
        QVERIFY(visible);
        QVERIFY(!okEnabled);
        // The image is untouched: a refused model brings no data into the document.
        QVERIFY(TestDocument().Image == before);
        const QStringList frames = radio.Settled();
        QVERIFY(frames.size() > 2);
        QVERIFY(QRegularExpression("^50 52 4F 47 52 41 4D 6[5-9]$").match(frames.at(1)).hasMatch());  // COM12: 'e'..'i'
        // End is still sent after the refusal.
        QCOMPARE(frames.last(), QString("45"));
    }

    // One warning per fault, its second line saying what the line showed;
    // its "Save Log..." keeps what went over the line.
    void faultsGiveTheConnectionMessageOnce_data() {
        // Each row gives the simulator's fault options, the diagnosis line the message must carry,
        // and a text the saved log must contain.
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no handshake") << QStringList{"--no-handshake"}
                                      << "Nothing answered. Is the radio switched on, the cable pushed fully into the "
                                         "radio's jack, and the right port chosen?"
                                      << "time-out: handshake reply";
        // Block 3 stays silent: it is asked for once more before the read gives up, and the log
        // shows the repeated request.
        QTest::newRow("silent block") << QStringList{"--silent-at-block", "3"}
                                      << "The radio stopped answering at block 3." << "block 3 asked again";
        QTest::newRow("wrong acknowledgement") << QStringList{"--wrong-ack-at-block", "3"}
                                               << "The radio's reply to block 3 came garbled or in pieces."
                                               << "time-out: reply";
        QTest::newRow("stray byte") << QStringList{"--garbage-at-block", "3"}
                                    << "The radio's reply to block 3 came garbled or in pieces." << "time-out: reply";
        // Every reply later than the time-out: the handshake's is missed already.
        QTest::newRow("slow radio") << QStringList{"--slow", "1700"}
                                    << "Nothing answered. Is the radio switched on, the cable pushed fully into the "
                                       "radio's jack, and the right port chosen?"
                                    << "time-out: handshake reply";
    }
    void faultsGiveTheConnectionMessageOnce() {
        QFETCH(QStringList, fault);
        QFETCH(QString, diagnosis);
        QFETCH(QString, logged);
        MakeRadioMemory();
        SimulatedRadio radio(QStringList{"--memory", memoryFile} + fault);
        ScriptedMessages messages;
        // saveLog makes the scripted message box answer with Save Log..., and ScriptedFiles
        // supplies transfer.txt as the path chosen.
        messages.saveLog = true;
        ScriptedFiles files;
        files.paths = {work.filePath("transfer.txt")};
        // Removed first, so the log read below is the one this row wrote.
        QFile::remove(work.filePath("transfer.txt"));
        auto app = StartProgram(radio);
        const auto before = TestDocument().Image;
        ScriptedDialogs dialogs = Driver();
        app->main->ExecuteCommand(CmdReadRadio);
        // The message names what the line showed, the port and its device.
        QCOMPARE(messages.Texts(), QStringList({"Please check all connections and communication port settings.\n" +
                                                diagnosis + "\nPort: COM3 (" + radio.Path() + ")"}));
        // The message is the warning that offers Save Log..., not a plain one.
        QCOMPARE(messages.shown[0].kind, int(MsgWarningSaveLog));
        QFile log(work.filePath("transfer.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // The log holds timed frames, the fault's own entry, and ends with the failed attempt.
        QVERIFY2(text.contains(" ms -> ") && text.contains(logged) && text.endsWith("-- attempt over: failed\n"),
                 qPrintable(text));
        QVERIFY(TestDocument().Image == before);
        // Modified() stays 0: a failed read neither replaces nor marks the document.
        QCOMPARE(int(TestDocument().Modified()), 0);
    }

    void cancelMidTransferLeavesTheImageAndSendsNoEnd() {
        MakeRadioMemory();
        SimulatedRadio radio({"--memory", memoryFile});
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        const auto before = TestDocument().Image;
        // The dialog is rejected once progress reaches 5, in the middle of the block reads.
        ScriptedDialogs dialogs = Driver([](TfReadRadio& d) { return d.ProgressBar()->value() >= 5; });
        app->main->ExecuteCommand(CmdReadRadio);
        // For 300 ms after the cancel neither a message nor an End frame may appear.
        QVERIFY(NeverWithin(300, [&] { return !messages.shown.isEmpty() || radio.Received().contains("45"); }));
        QVERIFY(TestDocument().Image == before);
        QVERIFY(!radio.Settled().contains("45"));
    }

    void aRadioThatHangsUpLeavesTheImageWithAMessage() {
        MakeRadioMemory();
        // --hang-up-at-block 4 drops the line partway through the block reads.
        SimulatedRadio radio({"--memory", memoryFile, "--hang-up-at-block", "4"});
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        const auto before = TestDocument().Image;
        // The wait ends as soon as the message appears.
        ScriptedDialogs dialogs = Driver([&](TfReadRadio&) { return !messages.shown.isEmpty(); });
        app->main->ExecuteCommand(CmdReadRadio);
        // The one silent restart finds the line gone.
        // The silent restart finds the line gone: that is what the one message says.
        QCOMPARE(messages.Texts(), QStringList({"Please check all connections and communication port settings.\n"
                                                "The connection to the radio was lost.\n"
                                                "Port: COM3 (" + radio.Path() + ")"}));
        QVERIFY(TestDocument().Image == before);
        // The program keeps running after the line is lost.
        QVERIFY(app->main->isVisible());
    }

    void aPortThatCannotBeOpenedClosesTheDialog() {
        ScriptedMessages messages;
        // The mapped device does not exist, so opening the port fails before any frame is sent.
        MainWindowFixture app("Com=COM3\n[Ports]\nCOM3=/dev/nonexistent-rk40\n");
        All().PortName = "COM3";  // the start-up check may have picked a port of this machine
        // No button is pressed here: the dialog closes by itself after the failed open, which the
        // handler waits up to 5 s for.
        ScriptedDialogs dialogs([](QDialog& d) {
            d.show();
            (void)QTest::qWaitFor([&] { return !d.isVisible(); }, 5000);
            return d.result();
        });
        app.main->ExecuteCommand(CmdReadRadio);
        QCOMPARE(messages.Texts(), QStringList({"Cannot Open Commcmication Port.\nThe device /dev/nonexistent-rk40 of "
                                                "COM3 is not there: is the cable plugged in?"}));
    }
};

// RK40_TEST_MAIN provides the program entry that runs the slots of ReadRadioTest.
RK40_TEST_MAIN(ReadRadioTest)
#include "ReadRadioTest.moc"
