// SPDX-License-Identifier: GPL-3.0-or-later
#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/GuiTestSupport.h"
#include "support/TestMain.h"

// The program as a user starts it: its options, and where it keeps and finds
// its files when its own folder holds no settings file.
class ProgramStartTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;

    QString Start(const QStringList& args, int* status = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + "/RK40Cps", args);
        p.waitForFinished(30000);
        if (status) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString Settings() {
        QFile f(home.filePath("config/RK40Cps/SysInfo.Ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void settingsGoToTheUsersFolderAndComeBack() {
        int status = -1;
        const QString out = Start({"--self-check"}, &status);
        QCOMPARE(status, 0);
        QVERIFY2(out.contains("settings file: " + home.filePath("config/RK40Cps/SysInfo.Ini")), qPrintable(out));
        QVERIFY(out.contains("language file: " + QCoreApplication::applicationDirPath() + "/English.Ini\n"));
        QVERIFY(Settings().contains("Com="));

        // A language the user added in that folder, chosen in the settings.
        WriteText(home.filePath("config/RK40Cps/Klingon.Ini"), "[fMainFrm]\nmFile.Caption=&Dat\n");
        WriteText(home.filePath("config/RK40Cps/SysInfo.Ini"),
                  "[SysInfo]\nCom=COM2\nLanguage_ID=2\nLanguage_SW=English|Chinese|Klingon\n");
        const QString again = Start({"--self-check"});
        QVERIFY2(again.contains("language file: " + home.filePath("config/RK40Cps/Klingon.Ini") + "\n"), qPrintable(again));
        QVERIFY(again.contains("File menu: &Dat"));
        QVERIFY(again.contains("port: COM2"));
    }

    // SIGTERM (a desktop session ending) closes the program as Exit does: the
    // settings are saved.
    void theSettingsAreSavedWhenTheSessionEnds() {
        QFile::remove(home.filePath("config/RK40Cps/SysInfo.Ini"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + "/RK40Cps", {"--port", "/dev/pts/77"});
        QVERIFY(p.waitForStarted(10000));
        // Ready once it catches SIGTERM itself.
        const auto catchesTerm = [&] {
            QFile status(QString("/proc/%1/status").arg(p.processId()));
            if (!status.open(QIODevice::ReadOnly)) return false;
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("SigCgt:")) return ((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
            return false;
        };
        QVERIFY(QTest::qWaitFor(catchesTerm, 30000));
        QCOMPARE(::kill(static_cast<pid_t>(p.processId()), SIGTERM), 0);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(Settings().contains("Language_ID="), qPrintable(Settings()));
        QVERIFY(!Settings().contains("pts"));  // the port given at start stays out, as on Exit
    }

    // A port given at start is used for that run only.
    void aPortGivenAtStartIsNotSaved() {
        WriteText(home.filePath("config/RK40Cps/SysInfo.Ini"), "[SysInfo]\nCom=COM2\n");
        const QString out = Start({"--port", "/dev/pts/77", "--self-check"});
        QVERIFY2(out.contains("port: /dev/pts/77"), qPrintable(out));
        QVERIFY(Settings().contains("Com=COM2"));
        QVERIFY(!Settings().contains("pts"));
    }
};

RK40_TEST_MAIN(ProgramStartTest)
#include "ProgramStartTest.moc"
