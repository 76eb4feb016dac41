// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCommandLineParser>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "BuildVersion.h"
#include "CpsApplication.h"
#include "MainFrm.h"
#include "Maindb.h"
#include "Windows.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "files/SettingsFile.h"
#include "link/SignalWatch.h"
#include "link/PortSearch.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"

namespace {

// Where the program finds its files, as it would use them; then it saves its
// settings and ends, asking nothing.
void SelfCheck(TfMainFrm& window) {
    const std::string language = LanguageFilePath(All().LanguageName);
    std::error_code ec;
    std::printf("settings file: %s\nlanguage file: %s%s\nport: %s\nFile menu: %s\n", SettingsFilePath().c_str(),
                language.c_str(), std::filesystem::exists(language, ec) ? "" : " (missing: built-in texts)",
                All().PortName.c_str(), S(window.menuBar()->actions().first()->text()).c_str());
    try {
        SaveSettings();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        QCoreApplication::exit(1);
        return;
    }
    QCoreApplication::exit(0);
}

// --help and --version are asked for where there may be no display (a
// terminal over ssh, a package check): they are answered before the window
// system is.
bool AsksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "--help-all", "-?", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (AsksForHelpOrVersion(argc, argv))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<CpsApplication>(argc, argv);
    QCoreApplication::setApplicationName("RK-40");
    QCoreApplication::setApplicationVersion(ProgramVersion);
    QCommandLineParser options;
    options.setApplicationDescription("Programming software for the RK-40 radio.");
    options.addHelpOption();
    const QCommandLineOption version({"v", "version"}, "Displays version information.");
    options.addOption(version);
    const QCommandLineOption port("port", "Use this port for this run (COMn or a device such as /dev/pts/3); "
                                          "the saved port choice stays.", "PORT");
    const QCommandLineOption check("self-check", "Show where the settings and language files are, save the "
                                                 "settings and quit.");
    options.addOption(port);
    options.addOption(check);
    options.addPositionalArgument("FILE", "A data file (.dat) to open.", "[FILE]");
    options.process(*app);
    if (options.isSet(version)) {
        std::printf("RK40Cps %s\n%s", ProgramVersion, VersionNotice);
        return 0;
    }

    StartDataModule(QCoreApplication::applicationDirPath().toStdString() + "/");
    const bool findPort = options.isSet(port) && options.value(port).compare("auto", Qt::CaseInsensitive) == 0;
    if (options.isSet(port) && !findPort) All().PortName = All().CommandLinePort = S(options.value(port));
    TfMainFrm window;
    InstallWindows(window);
    // --port auto: the only port where a radio answers, once the window is up.
    PortSearch search(All().BaudRate);
    if (findPort) QTimer::singleShot(0, &window, [&] { window.FindPortForThisRun(search); });
    // Without a window manager (a bare X server) maximising does nothing: size it ourselves.
    window.setGeometry(QApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    // A desktop session that ends sends SIGTERM (a closed terminal SIGHUP, Ctrl+C
    // SIGINT): the program closes as on Exit, keeping the settings and the work.
    const SignalWatch ending({SIGTERM, SIGHUP, SIGINT}, [&window] {
        window.EndSession();
        QCoreApplication::exit(0);  // an open dialog's loop ends too
    });
    if (options.isSet(check)) {
        QTimer::singleShot(0, &window, [&window] { SelfCheck(window); });
        return app->exec();
    }
    // A data file named on the command line (or by the desktop's file association) opens at once.
    if (!options.positionalArguments().isEmpty()) {
        const std::string path = options.positionalArguments().first().toLocal8Bit().toStdString();
        QTimer::singleShot(0, &window, [&window, path] {
            try {
                window.OpenFile(path);
            } catch (const std::exception& e) {
                ShowErrorBox(e.what());
            }
        });
    }
    return app->exec();
}
