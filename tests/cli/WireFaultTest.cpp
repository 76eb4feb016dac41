// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "support/FileBytes.h"
#include "support/SimulatedRadio.h"

// What the line and the radio can do wrong, one row each, through a real
// pseudo-terminal between rk40cli and the simulator. Every row states the exit
// status, the one message, and what became of the output file or the radio.
class WireFaultTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    int rows = 0;  // names each row's files

    struct Result {
        int status;
        QString err;
    };
    Result Run(const QStringList& args) {
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + "/rk40cli", args);
        p.waitForFinished(120000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }
    // Blocks from 1 on that the radio holds as the file says (block 0 is not in files).
    static int BlocksReached(const QByteArray& memory, const QByteArray& file) {
        int b = 1;
        while ((b + 1) * 16 <= memory.size() && memory.mid(b * 16, 16) == file.mid(b * 16, 16)) ++b;
        return b - 1;
    }

    static const QString Lost;

    struct Case;
    void RunBatch(const std::vector<const Case*>& batch);

    struct Case {
        const char* name;
        QString operation;
        QStringList fault;
        int status;
        QString message;
        int blocks;  // write: blocks that reached the radio; else unused
    };
    static std::vector<Case> Cases() {
        const QString check = "Please check all connections and communication port settings.";
        const QString wrong = "Model Type Wrong.\nThe radio reported the model \"ZZ99\".";
        const QString done = "Reading Completed.";
        // The second line: what the line showed.
        const QString noAnswer = check + "\nNothing answered. Is the radio switched on, the cable pushed fully into "
                                         "the radio's jack, and the right port chosen?";
        const QString noId = check + "\nThe radio answered but did not say which model it is. Switch the radio off "
                                     "and on and try again.";
        const auto silent = [&](int block) { return check + QString("\nThe radio stopped answering at block %1.").arg(block); };
        const auto garbled = [&](int block) {
            return check + QString("\nThe radio's reply to block %1 came garbled or in pieces.").arg(block);
        };
        return {
            {"read: silence at the handshake", QString("read"), QStringList{"--no-handshake"}, 1, noAnswer, 0},
            {"read: silence at the identification", QString("read"), QStringList{"--silent-identification"}, 1, noId, 0},
            {"read: silence at block 0", QString("read"), QStringList{"--silent-at-block", "0"}, 1, silent(0), 0},
            {"read: silence at a middle block", QString("read"), QStringList{"--silent-at-block", "60"}, 1, silent(60), 0},
            {"read: silence at the last block", QString("read"), QStringList{"--silent-at-block", "296"}, 1, silent(296), 0},
            {"read: a wrong acknowledgement", QString("read"), QStringList{"--wrong-ack-at-block", "10"}, 1, garbled(10), 0},
            {"read: garbage before an acknowledgement", QString("read"), QStringList{"--garbage-at-block", "10"}, 1, garbled(10), 0},
            {"read: a reply one byte short", QString("read"), QStringList{"--short-reply-at-block", "10"}, 1, garbled(10), 0},
            // Bytes beyond one reply: the block is asked for again, and the same again fails.
            {"read: a reply one byte long", QString("read"), QStringList{"--long-reply-at-block", "10"}, 1, garbled(10), 0},
            {"read: a stray copy of the reply's header before it", QString("read"), QStringList{"--stray-header-at-block", "10"}, 0, done, 0},
            {"read: a late duplicate acknowledgement", QString("read"), QStringList{"--late-ack-at-block", "10"}, 0, done, 0},
            {"read: a stray byte before a block", QString("read"), QStringList{"--stray-before-reply-at-block", "10"}, 0, done, 0},
            {"read: the reply of another block", QString("read"), QStringList{"--wrong-block-at-block", "10"}, 1, garbled(10), 0},
            {"read: a chatty radio of another model", QString("read"), QStringList{"--model", "ZZ99", "--chatty"}, 1, wrong, 0},
            // The reply time-out is 1.5 s: a reply well within it is taken, one far beyond it (after
            // the block was asked for again) is not there, however late either side is scheduled.
            {"read: a reply after 1000 ms", QString("read"), QStringList{"--slow", "1000", "--slow-at-block", "10"}, 0, done, 0},
            {"read: a reply after 5000 ms", QString("read"), QStringList{"--slow", "5000", "--slow-at-block", "10"}, 1, silent(10), 0},
            {"read: a cable that echoes and no radio", QString("read"), QStringList{"--echo", "--no-handshake"}, 1,
             check + "\nThe cable returned every byte it sent, and nothing else answered: is the radio switched on and "
                     "the cable pushed fully into its jack?", 0},
            {"read: a radio that answers sooner than the line allows", QString("read"), QStringList{"--instant"}, 0, done, 0},
            {"read: replies byte by byte", QString("read"), QStringList{"--byte-by-byte"}, 0, done, 0},
            {"read: a header that never changes", QString("read"), QStringList{"--fixed-header"}, 0, done, 0},
            {"read: a glitch at block 0, then a stray byte", QString("read"), QStringList{"--corrupt-header-at-block", "0", "--stray-before-reply-at-block", "11"}, 0, done, 0},
            {"read: a glitch at block 0, then another block's reply", QString("read"), QStringList{"--corrupt-header-at-block", "0", "--wrong-block-at-block", "10"}, 1, check, 0},
            {"read: a cable that echoes", QString("read"), QStringList{"--echo"}, 0, done, 0},
            {"read: the handshake answered twice", QString("read"), QStringList{"--double-handshake"}, 0, done, 0},
            {"read: the radio hangs up after End", QString("read"), QStringList{"--hang-up-after-end"}, 0, done, 0},
            {"read: the radio hangs up", QString("read"), QStringList{"--hang-up-at-block", "60"}, 1, check + Lost, 0},
            {"write: silence at the handshake", QString("write"), QStringList{"--no-handshake"}, 1, noAnswer, 0},
            {"write: silence at a middle block", QString("write"), QStringList{"--silent-at-block", "60"}, 1, silent(60), 59},
            {"write: silence at the last block", QString("write"), QStringList{"--silent-at-block", "294"}, 1, silent(294), 293},
            {"write: a wrong acknowledgement", QString("write"), QStringList{"--wrong-ack-at-block", "40"}, 1, garbled(40), 40},
            // A stray acknowledgement is no block's: the write stays in step and a block the radio drops is noticed.
            {"write: a stray acknowledgement", QString("write"), QStringList{"--line-time", "--late-ack-at-block", "5"}, 0, QString("Writing Completed."), 293},
            {"write: a stray acknowledgement, then a silent block", QString("write"), QStringList{"--line-time", "--late-ack-at-block", "-1", "--silent-at-block", "100"}, 1, silent(100), 99},
            {"write: two acknowledgements at once", QString("write"), QStringList{"--double-ack-at-block", "40"}, 1, check + "\nThe radio acknowledged one block twice", 40},
            {"write: a radio that answers sooner than the line allows", QString("write"), QStringList{"--instant"}, 0, QString("Writing Completed."), 293},
            {"write: a chatty radio of another model", QString("write"), QStringList{"--model", "ZZ99", "--chatty"}, 1, wrong, 0},
            // Block 294 holds the time stamp of the write, which the file does not.
            // A write reads the radio's block 0 first: the radio that restarts once programmed.
            {"write: the radio hangs up after End", QString("write"), QStringList{"--hang-up-after-write-end"}, 0, QString("Writing Completed."), 293},
            {"write: a cable that echoes", QString("write"), QStringList{"--echo"}, 0, QString("Writing Completed."), 293},
            {"write: the handshake answered twice", QString("write"), QStringList{"--double-handshake"}, 0, QString("Writing Completed."), 293},
            {"write: the radio hangs up", QString("write"), QStringList{"--hang-up-at-block", "60"}, 1, check + Lost, 59},
            {"power: silence at a row", QString("power"), QStringList{"--silent-at-row", "20"}, 1, check, 0},
            {"power: a wrong first byte", QString("power"), QStringList{"--wrong-first-byte-at-row", "5"}, 1, check, 0},
            {"power: a header that never changes", QString("power"), QStringList{"--fixed-header"}, 0, QString(""), 0},
            {"power: the radio hangs up after End", QString("power"), QStringList{"--hang-up-after-end"}, 0, QString(""), 0},
            {"power --set: the radio hangs up after End", QString("power-set"), QStringList{"--hang-up-after-end"}, 0, QString(""), 0},
            {"power: a cable that echoes", QString("power"), QStringList{"--echo"}, 0, QString(""), 0},
            {"power: a radio that answers sooner than the line allows", QString("power"), QStringList{"--instant"}, 0, QString(""), 0},
            {"power: replies byte by byte", QString("power"), QStringList{"--byte-by-byte"}, 0, QString(""), 0},
        };
    }
    // Rows that time the line run apart from the busy others; they mostly wait, so they share a batch.
    static bool Timed(const Case& c) { return c.fault.contains("--line-time") || c.fault.contains("--slow"); }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // A file whose every block differs from an erased radio.
        QCOMPARE(Run({"new", "-o", dir.filePath("full.dat")}).status, 0);
        QCOMPARE(Run({"batch", dir.filePath("full.dat"), "--rx-begin", "145", "--rx-step", "0.0125", "--use-channel"}).status, 0);
    }

    // Every row at once in two batches: each has its own radio, files and rk40cli.
    void faults() {
        const std::vector<Case> cases = Cases();
        std::vector<const Case*> shared, timed;
        for (const Case& c : cases) (Timed(c) ? timed : shared).push_back(&c);
        RunBatch(shared);
        RunBatch(timed);
    }
};

void WireFaultTest::RunBatch(const std::vector<const Case*>& batch) {
    struct Running {
        const Case* c;
        QString memory, out;
        std::unique_ptr<SimulatedRadio> radio;
        std::unique_ptr<QProcess> cli;
    };
    std::vector<Running> runs;
    for (const Case* c : batch) {
        const int n = rows++;
        Running r{c, dir.filePath(QString("radio-%1.bin").arg(n)), dir.filePath(QString("read-%1.dat").arg(n)), {}, {}};
        QFile::remove(r.memory);
        QFile::remove(r.out);
        if (c->operation == "read") {
            // A radio that holds the full file (block 0 erased).
            QFile m(r.memory);
            QVERIFY(m.open(QIODevice::WriteOnly));
            m.write(QByteArray(16, char(0xFF)) + Bytes(dir.filePath("full.dat")).mid(16, 4752 - 16));
        }
        r.radio = std::make_unique<SimulatedRadio>(
            QStringList{"--memory", r.memory, "--calibration", dir.filePath(QString("cal-%1.bin").arg(n))} + c->fault);
        QVERIFY2(!r.radio->Path().isEmpty(), c->name);
        const QString port = r.radio->Path();
        QStringList args{c->operation};
        if (c->operation == "read") args << "--port" << port << "-o" << r.out;
        if (c->operation == "write") args << dir.filePath("full.dat") << "--port" << port << "--no-backup-first" << "--no-verify";
        if (c->operation == "power") args << "--port" << port;
        if (c->operation == "power-set") args = QStringList{"power", "--port", port, "--set", "14", "high", "200"};
        r.cli = std::make_unique<QProcess>();
        r.cli->start(QCoreApplication::applicationDirPath() + "/rk40cli", args);
        runs.push_back(std::move(r));
    }
    for (Running& r : runs) r.cli->waitForFinished(180000);
    for (Running& r : runs) {
        const Case& c = *r.c;
        const int status = r.cli->exitStatus() == QProcess::NormalExit ? r.cli->exitCode() : -1;
        const QString err = QString::fromUtf8(r.cli->readAllStandardError());
        const QByteArray name = QByteArray(c.name) + "\n" + err.toUtf8();
        QVERIFY2(status == c.status, name);
        if (!c.message.isEmpty()) {
            QVERIFY2(err.count(c.message) == 1, name);  // the one message
        }
        QVERIFY2(err.count("Please check all connections") + err.count("Model Type Wrong.") + err.count("Cannot Open") ==
                     (c.status == 0 ? 0 : 1),
                 name);
        // A write that fails once blocks have gone says that the radio holds part of it.
        const bool part = c.operation == "write" && c.status != 0 && c.blocks > 0;
        QVERIFY2(err.count("The radio holds part of the new configuration: write it again.") == (part ? 1 : 0), name);
        if (c.operation == "read") {
            // A failed read writes no file; a good one holds the radio's blocks 1 to 296.
            QVERIFY2(QFile::exists(r.out) == (c.status == 0), name);
            if (c.status == 0) QVERIFY2(Bytes(r.out).mid(16, 4496 - 16) == Bytes(r.memory).mid(16, 4496 - 16), name);
        }
        if (c.operation == "write") {
            const QByteArray held = Bytes(r.memory);
            const int reached = held.isEmpty() ? 0 : BlocksReached(held, Bytes(dir.filePath("full.dat")));
            QVERIFY2(reached == c.blocks, name + " blocks reached: " + QByteArray::number(reached));
        }
    }
}

const QString WireFaultTest::Lost = "\nThe connection to the radio was lost.";

QTEST_GUILESS_MAIN(WireFaultTest)
#include "WireFaultTest.moc"
