// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>

#include "core/ImageLayout.h"
#include "files/Csv.h"
#include "support/FileBytes.h"
#include "support/SimulatedRadio.h"

// rk40cli writes one file into several simulated radios at once, each with
// its own fields, and keeps a record of which radio got what.
class SeveralRadiosTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    struct Result {
        int status;
        QString out, err;
    };
    // With `configHome`, the settings (and so the port names) are those in it.
    Result Run(const QStringList& args, const QString& configHome = {}, const QString& program = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("LC_ALL");
        env.remove("LC_MESSAGES");
        env.insert("LANG", "C.UTF-8");
        if (!configHome.isEmpty()) env.insert("XDG_CONFIG_HOME", configHome);
        p.setProcessEnvironment(env);
        p.start(program.isEmpty() ? QCoreApplication::applicationDirPath() + "/rk40cli" : program, args);
        // The event loop runs meanwhile: the simulators' logs must not fill their pipes.
        QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 120000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    QString Path(const QString& name) { return dir.filePath(name); }
    static void WriteText(const QString& path, const QByteArray& text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private slots:
    // Four radios, the third silent at block 100: it fails alone, the other
    // three are written with their own fields and verified, and the record
    // says so, a row each.
    void fourRadiosOneFailingAlone() {
        const QString image = Path("club.dat");
        QCOMPARE(Run({"new", "-o", image}).status, 0);
        QCOMPARE(Run({"set", image, "1", "rx=145.500", "2", "rx=438.250"}).status, 0);

        std::array<std::unique_ptr<SimulatedRadio>, 4> radios;
        QStringList ports;
        for (int i = 0; i < 4; ++i) {
            QStringList options{"--memory", Path(QString("radio%1.bin").arg(i)), "--serial",
                                QString("SN%1").arg(1001 + i)};
            if (i == 2) options << "--silent-at-block" << "100";
            radios[i] = std::make_unique<SimulatedRadio>(options);
            QVERIFY(!radios[i]->Path().isEmpty());
            ports << radios[i]->Path();
        }
        // The first radio by its port, the rest as they come.
        WriteText(Path("fields.csv"), "port,opt cxOpenMsg,dtmf cxIdSv\n" + ports[0].toUtf8() +
                                          ",ALPHA,101\nnext,BRAVO,102\nnext,CHARLIE,103\nnext,DELTA,104\n");

        QStringList args{"write", image, "--verify", "--per-radio", Path("fields.csv"), "--record", Path("log.csv")};
        for (const QString& port : ports) args << "--port" << port;
        const Result r = Run(args);
        QCOMPARE(r.status, 1);

        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        const char* names[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA"};
        for (int i = 0; i < 4; ++i) {
            const QStringList cells = lines[i].split('\t');
            QCOMPARE(cells.size(), 3);
            QCOMPARE(cells[0], ports[i]);
            if (i == 2) {
                // Silent during the read first: no serial number came, nothing was written.
                QCOMPARE(cells[1], QString("-"));
                QVERIFY2(cells[2].startsWith("failed: "), qPrintable(lines[i]));
                // Nothing reached the radio that failed.
                QVERIFY(!QFile::exists(Path("radio2.bin")));
                continue;
            }
            QCOMPARE(cells[1], QString("SN%1").arg(1001 + i));
            QCOMPARE(cells[2], QString("ok, written and verified"));
            // The radio holds the image with its own fields, as set makes them.
            const QString expected = Path(QString("expected%1.dat").arg(i));
            QCOMPARE(Run({"set", image, "-o", expected, "opt", QString("cxOpenMsg=") + names[i], "dtmf",
                          QString("cxIdSv=%1").arg(101 + i)})
                         .status,
                     0);
            QCOMPARE(Written(Bytes(Path(QString("radio%1.bin").arg(i)))), Written(Bytes(expected)));
            QVERIFY(Written(Bytes(expected)) != Written(Bytes(image)));
        }

        QFile log(Path("log.csv"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const CsvTable table = ReadCsv(log.readAll().toStdString());
        QCOMPARE(table.rows.size(), std::size_t(5));
        QCOMPARE(table.rows[0], (CsvRow{"time", "port", "serial", "model", "image sha256", "fields", "result", "verify"}));
        for (int i = 0; i < 4; ++i) {
            const CsvRow& row = table.rows[i + 1];
            QCOMPARE(QString::fromStdString(row[1]), ports[i]);
            QCOMPARE(QString::fromStdString(row[2]), i == 2 ? QString() : QString("SN%1").arg(1001 + i));
            QCOMPARE(row[3], std::string("RK40"));  // the silent radio's identification came
            QVERIFY(QString::fromStdString(row[5]).contains(QString("opt cxOpenMsg=") + names[i]));
            QCOMPARE(row[6].substr(0, 2), std::string(i == 2 ? "fa" : "ok"));
            QCOMPARE(row[7], std::string(i == 2 ? "" : "ok"));
            QCOMPARE(row[4].size(), std::size_t(i == 2 ? 0 : 64));
        }
        // Each radio's image differs by its own fields.
        QVERIFY(table.rows[1][4] != table.rows[2][4]);
    }

    // Without the read first and without a list: the same image into both,
    // no serial number known.
    void twoRadiosWrittenAtOnceWithoutAList() {
        const QString image = Path("plain.dat");
        QCOMPARE(Run({"new", "-o", image}).status, 0);
        QCOMPARE(Run({"set", image, "3", "rx=146.000"}).status, 0);
        SimulatedRadio a({"--memory", Path("plain-a.bin")}), b({"--memory", Path("plain-b.bin")});
        const Result r = Run({"write", image, "--no-backup-first", "--no-verify", "--port", a.Path(), "--port", b.Path()});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, a.Path() + "\t-\tok, written\n" + b.Path() + "\t-\tok, written\n");
        QCOMPARE(Written(Bytes(Path("plain-a.bin"))), Written(Bytes(image)));
        QCOMPARE(Written(Bytes(Path("plain-b.bin"))), Written(Bytes(image)));
    }

    // --port auto: every present port; where nothing answers the handshake
    // there is no radio, which is no failure and gets no row in the log.
    void autoWritesThePortsWhereARadioAnswers() {
        const QString image = Path("auto.dat");
        QCOMPARE(Run({"new", "-o", image}).status, 0);
        SimulatedRadio radio({"--memory", Path("auto-radio.bin"), "--serial", "AUTO7"});
        SimulatedRadio nobody({"--no-handshake"});
        // COM5 and COM6 only: every other name goes to a device that is not there.
        QString ports = "[Ports]\n";
        for (int n = 1; n <= 256; ++n)
            ports += QString("COM%1=%2\n").arg(n).arg(n == 5 ? radio.Path() : n == 6 ? nobody.Path() : "/dev/rk40-none");
        QVERIFY(QDir().mkpath(Path("config/RK40Cps")));
        WriteText(Path("config/RK40Cps/SysInfo.Ini"), ports.toUtf8());

        const Result r = Run({"write", image, "--no-verify", "--port", "auto", "--record", Path("auto.csv")}, Path("config"));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QString("COM5\tAUTO7\tok, written\nCOM6\t-\tno radio\n"));
        QVERIFY2(!r.err.contains("COM6:"), qPrintable(r.err));
        QCOMPARE(Written(Bytes(Path("auto-radio.bin"))), Written(Bytes(image)));
        const QStringList rows = QString::fromUtf8(Bytes(Path("auto.csv"))).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows[1].contains(",COM5,AUTO7,RK40,"), qPrintable(rows[1]));
    }

    // The record is an audit log: a row goes in whole or not at all, and a
    // record that could not be kept fails the command once the radios' results
    // are out. A full disk is /dev/full; a nearly full one, a limit on the
    // file's size that cuts the row short (the shell's ulimit, in 512-byte blocks).
    void aRecordThatCannotBeKeptFailsTheCommand() {
        const QString image = Path("audit.dat");
        QCOMPARE(Run({"new", "-o", image}).status, 0);
        SimulatedRadio radio({"--memory", Path("audit-radio.bin")});
        const auto write = [&](const QString& record, int blocks) {
            QStringList args{"write", image, "--no-backup-first", "--no-verify", "--port", radio.Path(), "--record", record};
            if (blocks == 0) return Run(args);
            // The program ignores the signal a file past its limit brings, and sees the write fail.
            return Run(QStringList{"-c", QString("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(blocks),
                                   QCoreApplication::applicationDirPath() + "/rk40cli"} + args, {}, "/bin/sh");
        };
        const QString result = radio.Path() + "\t-\tok, written\n";  // no read first: no serial number

        const Result full = write("/dev/full", 0);
        QCOMPARE(full.status, 1);
        QCOMPARE(full.out, result);
        QVERIFY2(full.err.contains("cannot append to the record /dev/full"), qPrintable(full.err));

        // 40 bytes short of the limit: the row is cut by the disk and taken back.
        const QString record = Path("audit.csv");
        QByteArray before = "time,port,serial,model,image sha256,fields,result,verify\r\n";
        before += QByteArray(1024 - 40 - before.size() - 2, 'x') + "\r\n";
        WriteText(record, before);
        const Result cut = write(record, 2);
        QCOMPARE(cut.status, 1);
        QCOMPARE(cut.out, result);
        QVERIFY2(cut.err.contains("cannot append to the record"), qPrintable(cut.err));
        QCOMPARE(Bytes(record), before);

        // A last line without its line end (cut elsewhere) is ended before the new row.
        WriteText(record, before.chopped(2));
        const Result whole = write(record, 0);
        QCOMPARE(whole.status, 0);
        const QByteArray after = Bytes(record);
        QVERIFY(after.startsWith(before));
        const QList<QByteArray> lines = after.mid(before.size()).split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains("," + radio.Path().toUtf8() + ",,RK40,") && lines[0].endsWith('\r'), lines[0]);
        QCOMPARE(lines[1], QByteArray());
    }

    // A list that does not fit the ports written is refused before any radio is touched.
    void aListThatDoesNotFitWritesNothing() {
        const QString image = Path("refused.dat");
        QCOMPARE(Run({"new", "-o", image}).status, 0);
        SimulatedRadio radio({"--memory", Path("untouched.bin")});
        const struct {
            const char* list;
            QString message;
        } cases[] = {
            {"port,opt cxOpenMsg\n/dev/no-such-port,ALPHA\n", "/dev/no-such-port, which is not written"},
            {"port,opt cxOpenMsg\nnext,ALPHA\nnext,BRAVO\n", "has 2 \"next\" rows for 1 port it does not name"},
            {"port,opt cxOpenMsg\n", "has a header and no radio's row"},
        };
        for (const auto& c : cases) {
            WriteText(Path("other.csv"), c.list);
            const Result r = Run({"write", image, "--port", radio.Path(), "--per-radio", Path("other.csv")});
            QCOMPARE(r.status, 2);
            QVERIFY2(r.err.contains(c.message), qPrintable(r.err));
            QVERIFY(radio.Received().isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(SeveralRadiosTest)
#include "SeveralRadiosTest.moc"
