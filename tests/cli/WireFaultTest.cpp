#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/SimulatedRadio.h"

// What the line and the radio can do wrong, one row each, through a real
// pseudo-terminal between rk40cli and the simulator. Every row states the exit
// status, the one message, and what became of the output file or the radio.
class WireFaultTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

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
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Blocks from 1 on that the radio holds as the file says (block 0 is not in files).
    static int BlocksReached(const QByteArray& memory, const QByteArray& file) {
        int b = 1;
        while ((b + 1) * 16 <= memory.size() && memory.mid(b * 16, 16) == file.mid(b * 16, 16)) ++b;
        return b - 1;
    }

    static const QString Lost;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // A file whose every block differs from an erased radio.
        QCOMPARE(Run({"new", "-o", dir.filePath("full.dat")}).status, 0);
        QCOMPARE(Run({"batch", dir.filePath("full.dat"), "--rx-begin", "145", "--rx-step", "0.0125", "--use-channel"}).status, 0);
    }

    void faults_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("blocks");  // write: blocks that reached the radio; else unused
        const QString check = "Please check all connections and communication port settings.";
        const QString wrong = "Model Type Wrong.";
        const QString done = "Reading Completed.";
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        row("read: silence at the handshake") << QString("read") << QStringList{"--no-handshake"} << 1 << check << 0;
        row("read: silence at the identification") << QString("read") << QStringList{"--silent-identification"} << 1 << check << 0;
        row("read: silence at block 0") << QString("read") << QStringList{"--silent-at-block", "0"} << 1 << check << 0;
        row("read: silence at a middle block") << QString("read") << QStringList{"--silent-at-block", "60"} << 1 << check << 0;
        row("read: silence at the last block") << QString("read") << QStringList{"--silent-at-block", "296"} << 1 << check << 0;
        row("read: a wrong acknowledgement") << QString("read") << QStringList{"--wrong-ack-at-block", "10"} << 1 << check << 0;
        row("read: garbage before an acknowledgement") << QString("read") << QStringList{"--garbage-at-block", "10"} << 1 << check << 0;
        row("read: a reply one byte short") << QString("read") << QStringList{"--short-reply-at-block", "10"} << 1 << check << 0;
        row("read: a reply one byte long") << QString("read") << QStringList{"--long-reply-at-block", "10"} << 0 << done << 0;
        row("read: a late duplicate acknowledgement") << QString("read") << QStringList{"--late-ack-at-block", "10"} << 0 << done << 0;
        row("read: a stray byte before a block") << QString("read") << QStringList{"--stray-before-reply-at-block", "10"} << 0 << done << 0;
        row("read: the reply of another block") << QString("read") << QStringList{"--wrong-block-at-block", "10"} << 1 << check << 0;
        row("read: a chatty radio of another model") << QString("read") << QStringList{"--model", "ZZ99", "--chatty"} << 1 << wrong << 0;
        row("read: a reply after 1400 ms") << QString("read") << QStringList{"--slow", "1400", "--slow-at-block", "10"} << 0 << done << 0;
        row("read: a reply after 1600 ms") << QString("read") << QStringList{"--slow", "1600", "--slow-at-block", "10"} << 1 << check << 0;
        row("read: a radio that answers sooner than the line allows") << QString("read") << QStringList{"--instant"} << 0 << done << 0;
        row("read: replies byte by byte") << QString("read") << QStringList{"--byte-by-byte"} << 0 << done << 0;
        row("read: a header that never changes") << QString("read") << QStringList{"--fixed-header"} << 0 << done << 0;
        row("read: a glitch at block 0, then a stray byte") << QString("read")
            << QStringList{"--corrupt-header-at-block", "0", "--stray-before-reply-at-block", "11"} << 0 << done << 0;
        row("read: a glitch at block 0, then another block's reply") << QString("read")
            << QStringList{"--corrupt-header-at-block", "0", "--wrong-block-at-block", "10"} << 1 << check << 0;
        row("read: a cable that echoes") << QString("read") << QStringList{"--echo"} << 0 << done << 0;
        row("read: the handshake answered twice") << QString("read") << QStringList{"--double-handshake"} << 0 << done << 0;
        row("read: the radio hangs up after End") << QString("read") << QStringList{"--hang-up-after-end"} << 0 << done << 0;
        row("read: the radio hangs up") << QString("read") << QStringList{"--hang-up-at-block", "60"} << 1 << check + Lost << 0;
        row("write: silence at the handshake") << QString("write") << QStringList{"--no-handshake"} << 1 << check << 0;
        row("write: silence at a middle block") << QString("write") << QStringList{"--silent-at-block", "60"} << 1 << check << 59;
        row("write: silence at the last block") << QString("write") << QStringList{"--silent-at-block", "294"} << 1 << check << 293;
        row("write: a wrong acknowledgement") << QString("write") << QStringList{"--wrong-ack-at-block", "40"} << 1 << check << 40;
        // A stray acknowledgement is no block's: the write stays in step and a block the radio drops is noticed.
        row("write: a stray acknowledgement") << QString("write") << QStringList{"--line-time", "--late-ack-at-block", "5"} << 0
            << QString("Writing Completed.") << 293;
        row("write: a stray acknowledgement, then a silent block") << QString("write")
            << QStringList{"--line-time", "--late-ack-at-block", "-1", "--silent-at-block", "100"} << 1 << check << 99;
        row("write: two acknowledgements at once") << QString("write") << QStringList{"--double-ack-at-block", "40"} << 1
            << check + "\nThe radio acknowledged one block twice" << 40;
        row("write: a radio that answers sooner than the line allows") << QString("write") << QStringList{"--instant"} << 0
            << QString("Writing Completed.") << 293;
        row("write: a chatty radio of another model") << QString("write") << QStringList{"--model", "ZZ99", "--chatty"} << 1 << wrong << 0;
        // Block 294 holds the time stamp of the write, which the file does not.
        row("write: the radio hangs up after End") << QString("write") << QStringList{"--hang-up-after-end"} << 0
            << QString("Writing Completed.") << 293;
        row("write: a cable that echoes") << QString("write") << QStringList{"--echo"} << 0 << QString("Writing Completed.") << 293;
        row("write: the handshake answered twice") << QString("write") << QStringList{"--double-handshake"} << 0
            << QString("Writing Completed.") << 293;
        row("write: the radio hangs up") << QString("write") << QStringList{"--hang-up-at-block", "60"} << 1 << check + Lost << 59;
        row("power: silence at a row") << QString("power") << QStringList{"--silent-at-row", "20"} << 1 << check << 0;
        row("power: a wrong first byte") << QString("power") << QStringList{"--wrong-first-byte-at-row", "5"} << 1 << check << 0;
        row("power: a header that never changes") << QString("power") << QStringList{"--fixed-header"} << 0 << QString("") << 0;
        row("power: the radio hangs up after End") << QString("power") << QStringList{"--hang-up-after-end"} << 0 << QString("") << 0;
        row("power --set: the radio hangs up after End") << QString("power-set") << QStringList{"--hang-up-after-end"} << 0 << QString("") << 0;
        row("power: a cable that echoes") << QString("power") << QStringList{"--echo"} << 0 << QString("") << 0;
        row("power: a radio that answers sooner than the line allows") << QString("power") << QStringList{"--instant"} << 0 << QString("") << 0;
        row("power: replies byte by byte") << QString("power") << QStringList{"--byte-by-byte"} << 0 << QString("") << 0;
    }

    void faults() {
        QFETCH(QString, operation);
        QFETCH(QStringList, fault);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(int, blocks);
        const QString memory = dir.filePath("radio.bin");
        QFile::remove(memory);
        if (operation == "read") {
            // A radio that holds the full file (block 0 erased).
            QFile m(memory);
            QVERIFY(m.open(QIODevice::WriteOnly));
            m.write(QByteArray(16, char(0xFF)) + Bytes(dir.filePath("full.dat")).mid(16, 4752 - 16));
        }
        SimulatedRadio radio(QStringList{"--memory", memory, "--calibration", dir.filePath("cal.bin")} + fault);
        QVERIFY(!radio.Path().isEmpty());
        const QString out = dir.filePath("read.dat");
        QFile::remove(out);

        QStringList args{operation};
        if (operation == "read") args << "--port" << radio.Path() << "-o" << out;
        if (operation == "write") args << dir.filePath("full.dat") << "--port" << radio.Path();
        if (operation == "power") args << "--port" << radio.Path();
        if (operation == "power-set") args = QStringList{"power", "--port", radio.Path(), "--set", "14", "high", "200"};
        const Result r = Run(args);
        QCOMPARE(r.status, status);
        if (!message.isEmpty()) {
            QVERIFY2(r.err.contains(message), qPrintable(r.err));
            QCOMPARE(r.err.count(message), 1);  // one message
        }
        QCOMPARE(r.err.count("Please check all connections") + r.err.count("Model Type Wrong.") +
                     r.err.count("Cannot Open"),
                 status == 0 ? 0 : 1);

        if (operation == "read") {
            // A failed read writes no file; a good one holds the radio's blocks 1 to 296.
            QCOMPARE(QFile::exists(out), status == 0);
            if (status == 0) QCOMPARE(Bytes(out).mid(16, 4496 - 16), Bytes(memory).mid(16, 4496 - 16));
        }
        if (operation == "write") {
            const QByteArray held = Bytes(memory);
            if (blocks == 0)
                QVERIFY(held.isEmpty() || BlocksReached(held, Bytes(dir.filePath("full.dat"))) == 0);
            else
                QCOMPARE(BlocksReached(held, Bytes(dir.filePath("full.dat"))), blocks);
        }
    }
};

const QString WireFaultTest::Lost = "\nThe connection to the radio was lost.";

QTEST_GUILESS_MAIN(WireFaultTest)
#include "WireFaultTest.moc"
