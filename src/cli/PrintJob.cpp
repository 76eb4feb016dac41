// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintJob.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

#include "Notes.h"

namespace {

// Beside rk40cli in a build; in the desktop package's own folder once installed.
QString PrintProgram() {
    // Two places are tried in order and the first executable file wins; an empty result means
    // neither exists.
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& path : {dir + "/rk40print", dir + "/../libexec/rk40cps/rk40print"})
        if (QFileInfo(path).isExecutable()) return path;
    return {};
}

}  // namespace

int RunPrintJob(const std::string& file, const std::string& out) {
    const QString program = PrintProgram();
    if (program.isEmpty()) {
        std::fprintf(stderr, "rk40cli: printing needs the desktop program's package (rk40cps), which holds "
                             "rk40print and the libraries it draws with.\n");
        return 1;
    }
    QProcess job;
    // The child uses this program's own streams, so a PDF sent to "-" reaches our stdout directly
    // and its messages reach our stderr.
    job.setProcessChannelMode(QProcess::ForwardedChannels);
    job.setInputChannelMode(QProcess::ForwardedInputChannel);
    QStringList arguments{QString::fromStdString(file), QString::fromStdString(out)};
    // -q is put first because rk40print looks for it only as its first argument.
    if (Quiet()) arguments.prepend("-q");
    job.start(program, arguments);
    // Waits with no time limit. A crash or a failed start is reported as not finishing, while a
    // normal exit passes its code on.
    if (!job.waitForFinished(-1) || job.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "rk40cli: %s did not finish.\n", program.toStdString().c_str());
        return 1;
    }
    return job.exitCode();
}
