// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio simulator as a child process on a pseudo-terminal, with its frame
// log, for end-to-end transfer tests. It answers at once, as a
// pseudo-terminal allows, unless the test asks for the line's time
// (--line-time): the tests that are about timing say so, the others need not
// wait for a line that is not there.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>

class SimulatedRadio {
public:
    explicit SimulatedRadio(const QStringList& options) {
        process_.setProgram(QCoreApplication::applicationDirPath() + "/rk40sim");
        const QStringList timing = options.contains("--line-time") ? QStringList{} : QStringList{"--instant"};
        process_.setArguments(QStringList{"--log"} + timing + options);
        process_.start();
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) return;
        const QString line = QString::fromLatin1(process_.readLine()).trimmed();
        path_ = line.section(' ', -1);
    }
    ~SimulatedRadio() {
        process_.terminate();
        process_.waitForFinished(3000);
    }
    const QString& Path() const { return path_; }

    // Frames the program sent ("<-") as hex texts, in order.
    QStringList Received() {
        log_ += QString::fromLatin1(process_.readAllStandardError());
        QStringList frames;
        for (const QString& line : log_.split('\n', Qt::SkipEmptyParts))
            if (line.startsWith("<- ")) frames << line.mid(3);
        return frames;
    }
    // The frames once the log has been quiet for a tenth of a second: what
    // the program sent before now is in it (the log comes through a pipe).
    QStringList Settled() {
        QStringList frames = Received();
        while (QTest::qWaitFor([&] { return Received().size() != frames.size(); }, 100)) frames = Received();
        return frames;
    }
    bool Running() const { return process_.state() == QProcess::Running; }

private:
    QProcess process_;
    QString path_;
    QString log_;
};
