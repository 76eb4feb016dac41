// SPDX-License-Identifier: GPL-3.0-or-later
// rk40print FILE OUT: the printing part of `rk40cli print`. Laying out text
// in fonts takes Qt's GUI library, which the command-line tool leaves to this
// program so that it runs where no desktop libraries are installed.

#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "DocumentFiles.h"
#include "PrintCommand.h"
#include "StartUp.h"

int main(int argc, char** argv) {
    // It needs no screen, so one is not asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: rk40print FILE OUT (run by rk40cli print)\n");
        return 2;
    }
    try {
        StartUp(QCoreApplication::applicationDirPath().toStdString() + "/");
        PrintToPdf(OpenDocument(argv[1]), ShownName(argv[1]), argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rk40cli: %s\n", e.what());
        return 1;
    }
    return 0;
}
