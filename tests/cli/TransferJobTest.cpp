// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/FileBytes.h"
#include "support/SimulatedRadio.h"

// What one transfer job does for every face, end to end through rk40cli
// against the simulator: a write keeps the radio's own block 0 whatever the
// file or a whole read beside it holds, and lists (and compares) only what
// a write sends.
class TransferJobTest : public QObject {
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
    static QByteArray Memory(const QByteArray& file, char blockZero) {
        return QByteArray(16, blockZero) + file.mid(16, 4752 - 16);
    }
    static int BlocksWritten(SimulatedRadio& radio) { return radio.Settled().filter(QRegularExpression("^57 ")).size(); }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QCOMPARE(Run({"new", "-o", Path("new.dat")}).status, 0);
        QCOMPARE(Run({"set", Path("new.dat"), "1", "rx=145.5", "name=NEW"}).status, 0);
        QCOMPARE(Run({"new", "-o", Path("blank.dat")}).status, 0);
    }

    // Radio B is written with a file whose whole read beside it came from
    // radio C: neither a write nor a restore puts C's block 0 into B.
    void aWriteKeepsTheRadiosOwnBlockZero() {
        QByteArray other = Bytes(Path("new.dat")).mid(16);
        other.prepend(QByteArray(16, char(0x5A)));
        Write(Path("new.bin"), other.left(4752));
        for (const QStringList& how : {QStringList{"write"}, QStringList{"restore"}}) {
            const QByteArray before = Memory(Bytes(Path("blank.dat")), char(0x10));
            Write(Path("radio.bin"), before);
            SimulatedRadio radio({"--memory", Path("radio.bin"), "--serial", "RADIO B"});
            const Result w = Run(QStringList{how[0], Path("new.dat"), "--port", radio.Path()} + how.mid(1));
            QVERIFY2(w.status == 0, qPrintable(w.err));
            QVERIFY2(!w.out.contains("block 0"), qPrintable(w.out));
            QCOMPARE(BlocksWritten(radio), 295);
            QCOMPARE(Bytes(Path("radio.bin")).left(16), QByteArray(16, char(0x10)));
        }
    }

    // Right after a write, the radio holds what a write sends: a dry run
    // finds nothing to change, whatever the radio keeps beyond the written
    // blocks (its serial number).
    void aDryRunAfterAWriteFindsNothing() {
        Write(Path("radio.bin"), Memory(Bytes(Path("new.dat")), char(0x20)));
        SimulatedRadio radio({"--memory", Path("radio.bin"), "--serial", "DLR 0001"});
        QCOMPARE(Run({"set", Path("new.dat"), "2", "rx=145.6"}).status, 0);
        const Result w = Run({"write", Path("new.dat"), "--port", radio.Path()});
        QVERIFY2(w.status == 0, qPrintable(w.err));
        const Result dry = Run({"write", Path("new.dat"), "--port", radio.Path(), "--dry-run"});
        QVERIFY2(dry.status == 0, qPrintable(dry.out + dry.err));
        QCOMPARE(dry.out, QString("This write changes nothing: the radio holds this data already.\n"));
    }
};

QTEST_GUILESS_MAIN(TransferJobTest)
#include "TransferJobTest.moc"
