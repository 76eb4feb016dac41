// SPDX-License-Identifier: GPL-3.0-or-later
// rk40shots: pictures of the program's windows for the documentation and for
// looking at layouts without a display. Each window is opened through the
// main window's own command, with a few channels in the image, and saved as
// OUT/<name>.png.
//
//   rk40shots OUT [--language NAME] [--size WxH]
//   rk40shots --icons OUT      the program's icon as OUT/rk40cps-48.png and -256.png

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdio>

#include "Artwork.h"
#include "MainFrm.h"
#include "Maindb.h"
#include "Windows.h"
#include "WindowTour.h"
#include "core/ChannelCodec.h"
#include "core/Globals.h"
#include "ui/MsgBox.h"

namespace {

void Save(QWidget* w, const QString& path) {
    QCoreApplication::processEvents();
    if (!w->grab().save(path)) std::fprintf(stderr, "rk40shots: cannot write %s\n", qPrintable(path));
}

void FillSomeChannels(RadioDocument& doc) {
    const char* rows[][4] = {{"145.500", "88.5", "HOME", "1"}, {"145.600", "D023N", "RPT", "2"},
                             {"435.025", "", "UHF", "3"},      {"438.500", "123.0", "LINK", "5"}};
    int n = 1;
    for (auto& r : rows) {
        InitChannel(doc, n, r[0]);
        std::string tone = r[1], name = r[2], id = r[3];
        SetChannelColumn(doc, n, ColRxTone, tone);
        SetChannelColumn(doc, n, ColTxTone, tone);
        SetChannelColumn(doc, n, ColName, name);
        SetChannelColumn(doc, n, ColIdCode, id);
        ++n;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: rk40shots OUT [--language NAME] [--size WxH]\n");
        return 2;
    }
    if (args[1] == "--icons" && args.size() > 2) {
        QDir().mkpath(args[2]);
        for (int size : {48, 256}) ApplicationPixmap(size).save(QString("%1/rk40cps-%2.png").arg(args[2]).arg(size));
        return 0;
    }
    const QString out = args[1];
    QDir().mkpath(out);
    QString language, size = "1280x860";
    for (int i = 2; i + 1 < args.size(); ++i) {
        if (args[i] == "--language") language = args[++i];
        else if (args[i] == "--size") size = args[++i];
    }

    // A program folder of its own, with the shipped language files.
    QTemporaryDir dir;
    for (const QString& file : QDir(QCoreApplication::applicationDirPath()).entryList({"*.Ini"}))
        if (file != "SysInfo.Ini")
            QFile::copy(QCoreApplication::applicationDirPath() + "/" + file, dir.filePath(file));
    QFile settings(dir.filePath("SysInfo.Ini"));
    settings.open(QIODevice::WriteOnly);
    settings.write(language.isEmpty() ? "[SysInfo]\n"
                                      : ("[SysInfo]\nLanguage_ID=1\nLanguage_SW=English|" + language + "\n").toUtf8());
    settings.close();
    StartDataModule(dir.path().toStdString() + "/");
    SetMsgBoxAnswerer([](const ShownMessage&) { return int(MsgNo); });

    TfMainFrm main;
    InstallWindows(main);
    main.resize(size.section('x', 0, 0).toInt(), size.section('x', 1, 1).toInt());
    main.show();
    FillSomeChannels(main.Session().Doc());
    main.RefreshViews(3);
    main.Session().Doc().StartHistory(true);
    VisitEveryWindow(main, [&](QWidget& window, const char* name) {
        // A child window is pictured with its frame.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
        Save(frame ? frame : &window, out + "/" + name + ".png");
    });
    return 0;
}
