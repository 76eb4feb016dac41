// SPDX-License-Identifier: GPL-3.0-or-later
// rk40print [-q] FILE OUT: the printing part of `rk40cli print`. Laying out
// text in fonts takes Qt's GUI library, which the command-line tool leaves to
// this program so that it runs where no desktop libraries are installed.

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>

#include "DocumentFiles.h"
#include "PrintCommand.h"
#include "StandardOutput.h"
#include "StartUp.h"

namespace {

bool quiet = false;

// Qt's own warnings (no runtime folder, say) are said as rk40cli's, and not at all under -q.
void SayQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (!quiet) std::fprintf(stderr, "rk40cli: %s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
    EndQuietlyOnAClosedPipe();
    qInstallMessageHandler(SayQtMessage);
    // It needs no screen, so one is not asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    quiet = argc > 1 && std::strcmp(argv[1], "-q") == 0;
    QGuiApplication app(argc, argv);
    if (argc != 3 + int(quiet)) {
        std::fprintf(stderr, "rk40cli: usage: rk40print [-q] FILE OUT (run by rk40cli print)\n");
        return 2;
    }
    const char* file = argv[1 + int(quiet)];
    const char* out = argv[2 + int(quiet)];
    try {
        StartUp(QCoreApplication::applicationDirPath().toStdString() + "/");
        PrintToPdf(OpenDocument(file), ShownName(file), out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rk40cli: %s\n", e.what());
        return 1;
    }
    return 0;
}
