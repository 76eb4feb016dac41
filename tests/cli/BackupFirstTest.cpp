// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/FileBytes.h"
#include "support/SimulatedRadio.h"

// rk40cli write reads the radio first: it keeps what the radio held as a
// backup (block 0 included), lists what the write changes, finds another
// model before any block is written, and writes nothing when nothing would
// change. restore writes a backup back, block 0 from its whole read. All
// end to end through a pseudo-terminal against the simulator.
class BackupFirstTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    struct Result {
        int status;
        QString out, err;
    };
    Result Run(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + "/rk40cli", args);
        // With events handled meanwhile, so that the simulator's frame log is taken as it comes
        // (a full pipe would stop the simulator).
        QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 180000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList Backups() const {
        return QDir(dir.filePath("data/RK40Cps/backups")).entryList({"*_before-write.*"}, QDir::Files, QDir::Name);
    }
    static int BlocksWritten(SimulatedRadio& radio) {
        return radio.Received().filter(QRegularExpression("^57 ")).size();
    }
    // A radio memory holding a data file's blocks, with a block 0 of its own.
    static QByteArray Memory(const QByteArray& file, char blockZero) {
        QByteArray zero(16, 0);
        for (int i = 0; i < 16; ++i) zero[i] = char(blockZero + i);
        return zero + file.mid(16, 4752 - 16);
    }
    // Everything a write puts into the radio except the time it stamps.
    static QByteArray Written(QByteArray memory) {
        return memory.left(295 * 16).replace(4704, 7, QByteArray(7, 0));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QCOMPARE(Run({"new", "-o", Path("old.dat")}).status, 0);
        QCOMPARE(Run({"set", Path("old.dat"), "3", "rx=145.75", "name=OLD"}).status, 0);
        QCOMPARE(Run({"new", "-o", Path("new.dat")}).status, 0);
        QCOMPARE(Run({"set", Path("new.dat"), "1", "rx=145.5", "name=NEW", "opt", "cxSqlLv=3"}).status, 0);
    }

    void aWriteThatChangesNothingSaysSoAndWritesNothing() {
        Write(Path("same.bin"), Memory(Bytes(Path("new.dat")), 0x30));
        SimulatedRadio radio({"--memory", Path("same.bin"), "--instant"});
        for (const QStringList& extra : {QStringList{"--dry-run"}, QStringList{}}) {
            const Result w = Run(QStringList{"write", Path("new.dat"), "--port", radio.Path()} + extra);
            QVERIFY2(w.status == 0, qPrintable(w.err));
            QCOMPARE(w.out, QString("This write changes nothing: the radio holds this data already.\n"));
        }
        QCOMPARE(BlocksWritten(radio), 0);
        QVERIFY(Backups().isEmpty());
    }

    // The radio keeps no checksum: a block it stored wrong is found only by
    // reading it back, which a write does unless told not to.
    void aWriteIsVerifiedUnlessTheUserSaysOtherwise() {
        struct Row {
            QStringList extra;
            int status;
            const char* says;
        };
        const Row rows[] = {
            {{}, 1, "rk40cli: The radio holds other data than was written:"},
            {{"--verify"}, 1, "rk40cli: The radio holds other data than was written:"},
            {{"--no-verify"}, 0, "rk40cli: Writing Completed."},
        };
        // One radio for all: each write finds the byte it stored wrong the last time to change.
        QFile::remove(Path("corrupt.bin"));
        SimulatedRadio radio({"--memory", Path("corrupt.bin"), "--instant", "--corrupt-write-at-block", "147"});
        int blocks = 0;
        for (const Row& row : rows) {
            const Result w = Run(QStringList{"write", Path("new.dat"), "--port", radio.Path()} + row.extra);
            const QByteArray name = row.extra.join(' ').toUtf8() + "\n" + w.err.toUtf8();
            QVERIFY2(w.status == row.status, name);
            QVERIFY2(w.err.contains(row.says), name);
            QCOMPARE(BlocksWritten(radio), blocks += 295);
        }
        // restore verifies as well.
        const Result r = Run({"restore", Path("old.dat"), "--port", radio.Path()});
        QVERIFY2(r.status == 1 && r.err.contains("The radio holds other data than was written:"), qPrintable(r.err));
        QVERIFY(QDir(dir.filePath("data/RK40Cps/backups")).removeRecursively());
    }

    // A dry run's 1 says that something would change; one that could not read the radio says 2.
    void aDryRunThatFailsExitsTwo() {
        SimulatedRadio radio({"--no-handshake", "--instant"});
        const Result dry = Run({"write", Path("new.dat"), "--port", radio.Path(), "--dry-run"});
        QVERIFY2(dry.status == 2, qPrintable(dry.err));
        QVERIFY2(dry.err.contains("Please check all connections"), qPrintable(dry.err));
    }

    void aRadioOfAnotherModelIsFoundBeforeAnyBlockIsWritten() {
        SimulatedRadio radio({"--model", "ZZ99", "--instant"});
        const Result w = Run({"write", Path("new.dat"), "--port", radio.Path()});
        QCOMPARE(w.status, 1);
        QVERIFY2(w.err.contains("Model Type Wrong."), qPrintable(w.err));
        QCOMPARE(BlocksWritten(radio), 0);
        QVERIFY(Backups().isEmpty());
    }

    // The dry run lists and writes nothing; the write keeps the radio's old
    // memory byte for byte, block 0 included, and leaves the radio its block
    // 0; a restore of that backup gives the old memory back, block 0 from the
    // whole read, except block 0: the radio keeps its own.
    void theBackupHoldsTheOldMemoryAndRestoresIt() {
        const QByteArray old = Memory(Bytes(Path("old.dat")), 0x10);
        Write(Path("radio.bin"), old);
        SimulatedRadio radio({"--memory", Path("radio.bin"), "--instant"});

        const Result dry = Run({"write", Path("new.dat"), "--port", radio.Path(), "--dry-run"});
        QVERIFY2(dry.status == 1, qPrintable(dry.err));
        QVERIFY2(dry.out.startsWith("This write changes 2 channels and 2 settings."), qPrintable(dry.out));
        QVERIFY(dry.out.contains(QString("  Channel 1: only in %1\n").arg(Path("new.dat"))));
        QVERIFY(dry.out.contains("  Channel 3: only in the radio\n"));
        QVERIFY(dry.out.contains("  Optional Function, Squelch level: 5 \u2192 3\n"));
        QCOMPARE(BlocksWritten(radio), 0);
        QVERIFY(Backups().isEmpty());

        const Result w = Run({"write", Path("new.dat"), "--port", radio.Path()});
        QVERIFY2(w.status == 0, qPrintable(w.err));
        QCOMPARE(w.out, dry.out);
        QVERIFY(w.err.contains("Writing Completed."));
        QCOMPARE(BlocksWritten(radio), 295);
        const QStringList kept = Backups();
        QCOMPARE(kept.size(), 2);
        QVERIFY(kept[0].endsWith("_RK-40_before-write.bin"));
        const QString backup = dir.filePath("data/RK40Cps/backups/" + kept[1]);
        QVERIFY(w.err.contains("rk40cli: the radio's contents are kept as " + backup));
        QCOMPARE(Bytes(dir.filePath("data/RK40Cps/backups/" + kept[0])), old);
        QCOMPARE(Bytes(backup).mid(16, 4752 - 16), old.mid(16));
        const QByteArray now = Bytes(Path("radio.bin"));
        QCOMPARE(now.left(16), old.left(16));  // the file has no block 0: the radio kept its own
        QCOMPARE(Written(now).mid(16), Written(Memory(Bytes(Path("new.dat")), 0)).mid(16));

        // A whole read beside the backup with another block 0 (another radio's)
        // gives no block 0 to the radio: it keeps its own.
        QByteArray whole = old;
        whole.replace(0, 16, QByteArray(16, char(0x5A)));
        Write(QString(backup).replace(".dat", ".bin"), whole);
        const Result r = Run({"restore", backup, "--port", radio.Path()});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.startsWith("This write changes 2 channels and 2 settings."), qPrintable(r.out));
        QVERIFY2(!r.out.contains("block 0"), qPrintable(r.out));
        QCOMPARE(Written(Bytes(Path("radio.bin"))), Written(old));
    }
};

QTEST_GUILESS_MAIN(BackupFirstTest)
#include "BackupFirstTest.moc"
