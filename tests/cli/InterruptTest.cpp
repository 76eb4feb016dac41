// SPDX-License-Identifier: GPL-3.0-or-later
#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/FileBytes.h"
#include "support/SimulatedRadio.h"

// Ctrl+C (SIGINT) or SIGTERM during rk40cli read or write, through a real
// pseudo-terminal to the simulator: the transfer stops where the protocol
// allows, End goes to the radio, one message says what the radio holds, the
// exit status is 128 + the signal, and an interrupted read writes no file.
class InterruptTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;


private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QProcess make;
        make.start(QCoreApplication::applicationDirPath() + "/rk40cli", {"new", "-o", dir.filePath("full.dat")});
        QVERIFY(make.waitForFinished(30000));
        QCOMPARE(make.exitCode(), 0);
        QProcess batch;
        batch.start(QCoreApplication::applicationDirPath() + "/rk40cli",
                    {"batch", dir.filePath("full.dat"), "--rx-begin", "145", "--rx-step", "0.0125", "--use-channel"});
        QVERIFY(batch.waitForFinished(30000));
        QCOMPARE(batch.exitCode(), 0);
    }

    void interrupt_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("waitFor");  // frames the radio must have had before the signal
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("message");
        const QString part = "The radio holds part of the new configuration: write it again.";
        QTest::newRow("write, Ctrl+C among the blocks") << "write" << QStringList{} << SIGINT << "^57 " << 20 << part;
        QTest::newRow("write, SIGTERM among the blocks") << "write" << QStringList{} << SIGTERM << "^57 " << 20 << part;
        QTest::newRow("write, Ctrl+C before the first block")
            << "write" << QStringList{"--no-handshake"} << SIGINT << "^50 52 4F 47 52 41 4D" << 2
            << "Stopped before the first block was written: nothing was written to the radio, which holds what it held.";
        QTest::newRow("read, Ctrl+C among the blocks") << "read" << QStringList{} << SIGINT << "^52 " << 20
                                                       << "Stopped: the radio was read only in part, and nothing was saved.";
    }

    void interrupt() {
        QFETCH(QString, operation);
        QFETCH(QStringList, fault);
        QFETCH(int, signal);
        QFETCH(QString, waitFor);
        QFETCH(int, frames);
        QFETCH(QString, message);
        const QString memory = dir.filePath("radio.bin");
        QFile::remove(memory);
        SimulatedRadio radio(QStringList{"--memory", memory} + fault);
        QVERIFY(!radio.Path().isEmpty());
        const QString out = dir.filePath("read.dat");
        QFile::remove(out);

        QProcess cli;
        cli.start(QCoreApplication::applicationDirPath() + "/rk40cli",
                  operation == "write" ? QStringList{"write", dir.filePath("full.dat"), "--port", radio.Path(), "--no-backup-first"}
                                       : QStringList{"read", "--port", radio.Path(), "-o", out});
        QVERIFY(cli.waitForStarted(5000));
        const QRegularExpression frame(waitFor);
        QVERIFY(QTest::qWaitFor([&] { return radio.Received().filter(frame).size() >= frames; }, 30000));
        // A write reads the radio's block 0 first, a session with an End of its own.
        const qsizetype endsBefore = radio.Received().filter(QRegularExpression("^45$")).size();
        QCOMPARE(::kill(static_cast<pid_t>(cli.processId()), signal), 0);
        QVERIFY(cli.waitForFinished(10000));

        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QCOMPARE(cli.exitCode(), 128 + signal);
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(err.contains(message), qPrintable(err));
        QCOMPARE(err.count('\n'), 1);  // one message, nothing else
        QVERIFY(QTest::qWaitFor([&] { return radio.Received().value(radio.Received().size() - 1) == "45"; }, 3000));
        QCOMPARE(radio.Received().filter(QRegularExpression("^45$")).size(), endsBefore + 1);
        if (operation == "read") QVERIFY(!QFile::exists(out));
        if (operation == "write") {
            // Blocks went one by one: those the radio holds are the file's, and not all of them.
            const QByteArray held = Bytes(memory), file = Bytes(dir.filePath("full.dat"));
            const int written = radio.Received().filter(QRegularExpression("^57 ")).size();
            QCOMPARE(held.isEmpty(), written == 0);
            if (written > 0) {
                QVERIFY(written < 295);
                QCOMPARE(held.mid(16, (written - 1) * 16), file.mid(16, (written - 1) * 16));
            }
        }
    }
};

QTEST_GUILESS_MAIN(InterruptTest)
#include "InterruptTest.moc"
