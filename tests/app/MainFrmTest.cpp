// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "BuildVersion.h"
#include "FrmAbout.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "ui/channels/ChsInfo.h"
#include "MainFrm.h"
#include "Maindb.h"
#include "SetLanguageForm.h"
#include "Windows.h"
#include "core/Globals.h"
#include "files/SettingsFile.h"
#include "support/GuiTestSupport.h"
#include "support/TestMain.h"
#include "support/PseudoTerminal.h"
#include "ui/CommandTags.h"

// Drives the main window through its commands, menus, tool buttons, tree, file dialogs, messages,
// settings and layout. Each test function gets a fresh temporary folder from init, and cleanup
// tears everything down afterwards.
class MainFrmTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The pseudo-terminal whose path SysInfo.Ini gives as COM1. It must outlive the window, so
    // cleanup resets main before it.
    std::unique_ptr<PseudoTerminal> cable;
    std::unique_ptr<TfMainFrm> main;

    // dir exists only between init and cleanup, so Path may only be called inside a test.
    QString Path(const QString& name) const { return dir->filePath(name); }

    // A program folder whose COM1 is a pseudo-terminal, so that port checks
    // do not depend on the machine's serial hardware.
    void Start(const std::string& settings = "Com=com1\n") {
        // The terminal is created first, because its path is written into the [Ports] section.
        cable = std::make_unique<PseudoTerminal>();
        // With the default settings the file reads "[SysInfo]\nCom=com1\n[Ports]\nCOM1=<terminal
        // path>\n". Settings that bring their own [Ports] section add a second one.
        WriteText(Path("SysInfo.Ini"), "[SysInfo]\n" + settings + "[Ports]\nCOM1=" + cable->Path() + "\n");
        // The data module is started on the folder, with a trailing slash, before the window that
        // reads from it is built.
        StartDataModule(dir->path().toStdString() + "/");
        main = std::make_unique<TfMainFrm>();
        // The windows are installed before show, so the window appears with its editors in place.
        InstallWindows(*main);
        main->show();
    }

    // Returns nullptr when no action has that object name.
    QAction* Action(const char* name) { return main->findChild<QAction*>(name); }
    // The open result is not checked, so a missing file reads as an empty array. Size and content
    // checks then fail instead of crashing.
    QByteArray FileBytes(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    // Runs before every test function and every data row, so no test sees another test's files.
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() {
        // Teardown runs in reverse order of creation: the window first, then the port and the
        // folder it points to.
        main.reset();
        cable.reset();
        dir.reset();
    }

    void startUpState() {
        ScriptedMessages messages;
        Start();
        QCOMPARE(main->windowTitle(), QString("RK-40"));
        // The setting was "com1" in lower case, and the panel shows it upper-cased.
        QCOMPARE(main->PanelText(3), QString("Port: COM1"));
        QCOMPARE(main->PanelText(4), QString("RK-40"));
        QCOMPARE(main->PanelText(5), QString("430.00000 - 440.00000/144.00000 - 146.00000MHz"));
        // Panel 1 shows today's date as yyyy/MM/dd.
        QCOMPARE(main->PanelText(1), QDate::currentDate().toString("yyyy/MM/dd"));
        QVERIFY(main->FileName().empty());
        // A fresh start leaves the document unmodified and shows no message at all.
        QCOMPARE(int(main->Session().Doc().Modified()), 0);
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(Action("nLanguage")->isVisible());
        QVERIFY(Action("T1")->isVisible());
        QVERIFY(!Action("nKey")->isVisible());
        QVERIFY(!main->findChild<QAction*>("mWindow")->isVisible());
        QVERIFY(Action("nCool")->isChecked());
        QVERIFY(Action("nBar")->isChecked());
        auto* tree = main->findChild<QTreeWidget*>("cxTree");
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("RK-40"));
        // The tree's root has eight child nodes, and child 1 is the frequency page.
        QCOMPARE(tree->topLevelItem(0)->childCount(), 8);
        QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QString("Freq. Information"));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    }

    // The cable seen live: pulled, the port is marked within a second; plugged
    // in again, the mark goes. The device is looked for, never opened.
    void thePortPanelFollowsTheCable() {
        // The port is a symbolic link in the temporary folder that points at a pseudo-terminal.
        // Removing or restoring the link simulates unplugging or plugging in the cable.
        ScriptedMessages messages;
        PseudoTerminal pty;
        const QString link = Path("ttyCABLE");
        QVERIFY(QFile::link(QString::fromStdString(pty.Path()), link));
        // These settings bring their own [Ports] line mapping COM3 to the link.
        Start("Com=COM3\n[Ports]\nCOM3=" + link.toStdString() + "\n");
        QCOMPARE(main->PanelText(3), QString("Port: COM3"));
        QVERIFY(QFile::remove(link));
        // The macro polls for up to 1500 ms, so the panel must notice the change within that time.
        QTRY_COMPARE_WITH_TIMEOUT(main->PanelText(3), QString("Port: COM3 (not plugged in)"), 1500);
        QVERIFY(QFile::link(QString::fromStdString(pty.Path()), link));
        QTRY_COMPARE_WITH_TIMEOUT(main->PanelText(3), QString("Port: COM3"), 1500);
    }

    // A configured port that is not there (the cable not plugged in yet) stays
    // the user's choice, marked absent, and is saved as it was.
    void anAbsentConfiguredPortIsKeptAndShownAbsent() {
        ScriptedMessages messages;
        // COM99 has no entry under [Ports], so it is absent. It is still upper-cased and kept as
        // the chosen port.
        Start("Com=com99\n");
        QCOMPARE(QString::fromStdString(All().PortName), QString("COM99"));
        // The list of offered ports begins with COM1, the one entry in [Ports].
        QVERIFY(!main->ListedPorts().empty());
        QCOMPARE(QString::fromStdString(main->ListedPorts().front()), QString("COM1"));
        QCOMPARE(main->PanelText(3), QString("Port: COM99 (not plugged in)"));
        auto* panel = main->findChild<QLabel*>("MainBarPanel3");
        QVERIFY(panel);
        // The label's contents rectangle must be at least as wide as its text, so the "(not
        // plugged in)" mark is not clipped.
        QVERIFY2(panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text()),
                 "the port panel shows its text whole");
        // The exit question is answered Yes so that closing writes the settings, which must still
        // name COM99.
        messages.answers = {MsgYes};
        main->close();
        QFile f(Path("SysInfo.Ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("Com=COM99"));
    }

    void everyMenuItemAndToolButtonReachesExecuteCommand() {
        ScriptedMessages messages;
        ScriptedFiles files;
        ScriptedDialogs dialogs;
        Start();
        // Each command is expected to emit commandExecuted exactly once, carrying its tag.
        QSignalSpy spy(main.get(), &TfMainFrm::commandExecuted);
        int checked = 0;
        // Every action under the menu bar is tried. Actions without a "tag" property are skipped
        // below.
        for (QAction* a : main->menuBar()->findChildren<QAction*>()) {
            const QVariant tag = a->property("tag");
            const QString name = a->objectName();
            // Undo and Redo are disabled with nothing to undo; the undo tests trigger them.
            // The recent files are a list of their own (rememberedPlacesAndRecentFiles).
            if (!tag.isValid() || name == "nUndo" || name == "nRedo" || name == "nExit" || name == "T4" ||
                name == "nCool" || name == "nBar" || name.startsWith("nRecent"))
                continue;
            // The spy is cleared before each trigger so every action's signal is counted on its
            // own.
            spy.clear();
            a->trigger();
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toInt(), tag.toInt());
            ++checked;
        }
        // 46 tagged actions are checked, so adding or removing a menu command changes this number.
        QCOMPARE(checked, 46);
        const char* buttons[] = {"tbNew", "tbOpen", "tbSave", "ToolButton3", "tbPrint",
                                 "tbCom", "tbRead", "tbWrite", "tbHelp"};
        // These are the tags the buttons above must send, matched by position, so the two arrays
        // must stay in the same order.
        const int tags[] = {1, 2, 3, 12, 5, 31, 20, 21, 60};
        // 9 is the length of both arrays.
        for (int i = 0; i < 9; ++i) {
            spy.clear();
            main->findChild<QToolButton*>(buttons[i])->click();
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toInt(), tags[i]);
        }
        QVERIFY(messages.unexpected.isEmpty());
    }

    void viewItemsToggleThePanels() {
        ScriptedMessages messages;
        Start();
        auto* tree = main->findChild<QWidget*>("pTree");
        QVERIFY(tree->isVisible());
        // T4 toggles the tree panel: the first trigger hides it and the second shows it again.
        Action("T4")->trigger();
        QVERIFY(!tree->isVisible());
        Action("T4")->trigger();
        QVERIFY(tree->isVisible());
        // The panel's own hide button has the same effect as T4.
        main->findChild<QToolButton*>("TreeHide")->click();
        QVERIFY(!tree->isVisible());
        // nCool hides pBar and unchecks itself, and nBar hides the status bar.
        Action("nCool")->trigger();
        QVERIFY(!main->findChild<QWidget*>("pBar")->isVisible());
        QVERIFY(!Action("nCool")->isChecked());
        Action("nBar")->trigger();
        QVERIFY(!main->statusBar()->isVisible());
    }

    void saveAndSaveAs() {
        ScriptedMessages messages;
        ScriptedFiles files;
        Start();
        // StartHistory(false) leaves the document counted as modified; the session test maps
        // modified to false in the same way.
        main->Session().Doc().StartHistory(false);
        // The queue of answers for the file dialog. Save with no file name yet must ask for one.
        files.paths = {Path("first.dat")};
        main->ExecuteCommand(CmdSave);
        // Every save is expected to produce a file of this size, beginning with "PRK40".
        QCOMPARE(FileBytes(Path("first.dat")).size(), 4768);
        QCOMPARE(FileBytes(Path("first.dat")).left(5), QByteArray("PRK40"));
        // The title gains the file's path in brackets, and the save clears the modified state.
        QCOMPARE(main->windowTitle(), "RK-40 [" + Path("first.dat") + "]");
        QCOMPARE(int(main->Session().Doc().Modified()), 0);

        // Save again: no dialog, same file.
        main->ExecuteCommand(CmdSave);
        // The second Save reused the name, so the dialog was asked only once in total.
        QCOMPARE(files.asked.size(), 1);

        // Save As onto an existing file: No keeps the file and clears the name.
        WriteText(Path("other.dat"), "keep me");
        files.paths = {Path("other.dat")};
        // No to the overwrite question leaves the old file untouched and clears the current name
        // and the title's path.
        messages.answers = {MsgNo};
        main->ExecuteCommand(CmdSaveAs);
        QCOMPARE(FileBytes(Path("other.dat")), QByteArray("keep me"));
        QVERIFY(main->FileName().empty());
        QCOMPARE(main->windowTitle(), QString("RK-40"));
        QVERIFY(!messages.shown.isEmpty());
        QCOMPARE(messages.shown.last().text, QString("The File is exists,replace it?"));

        files.paths = {Path("other.dat")};
        // Yes overwrites the file and makes it the current one.
        messages.answers = {MsgYes};
        main->ExecuteCommand(CmdSaveAs);
        QCOMPARE(FileBytes(Path("other.dat")).size(), 4768);
        QCOMPARE(QString::fromStdString(main->FileName()), Path("other.dat"));

        // An empty path is a cancelled dialog. Afterwards the name is empty, although it was
        // other.dat before.
        files.paths = {""};  // cancelled
        main->ExecuteCommand(CmdSaveAs);
        QVERIFY(main->FileName().empty());
        QVERIFY(messages.unexpected.isEmpty());

        // A name with dots but no ".dat" gets it; one ending in ".DAT" keeps its own.
        for (const auto& [typed, saved] : {std::pair{"1.2.3", "1.2.3.dat"}, std::pair{"UPPER.DAT", "UPPER.DAT"}}) {
            files.paths = {Path(typed)};
            main->ExecuteCommand(CmdSaveAs);
            QCOMPARE(QString::fromStdString(main->FileName()), Path(saved));
            QCOMPARE(FileBytes(Path(saved)).size(), 4768);
        }
        // No file was written under the name as typed.
        QVERIFY(!QFile::exists(Path("1.2.3")));
    }

    void openRefusesAForeignModelAndLoadsAGoodFile() {
        ScriptedMessages messages;
        ScriptedFiles files;
        Start();
        files.paths = {Path("good.dat")};
        main->ExecuteCommand(CmdSave);
        QByteArray foreign = FileBytes(Path("good.dat"));
        // A good file is saved and then the 4 bytes after the leading 'P' are overwritten, the
        // place that "PRK40" shows holds the model name.
        foreign.replace(1, 4, "ZZ99");
        QFile f(Path("foreign.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(foreign);
        f.close();

        // Byte 100 is marked so that any load, even a partial one, would show in the image. The
        // snapshot must then survive both refused opens.
        main->Session().Doc().Image[100] = 0x42;
        const auto before = main->Session().Doc().Image;
        files.paths = {Path("foreign.dat")};
        main->ExecuteCommand(CmdOpen);
        QVERIFY(!messages.shown.isEmpty());
        QCOMPARE(messages.shown.last().text,
                 QString("Model Type Wrong.\nThe file is for the model \"ZZ99\", which this program does not know."));
        // The message is a warning, though its title reads "Confirmation".
        QCOMPARE(messages.shown.last().title, QString("Confirmation"));  // the title stays, the icon warns
        QCOMPARE(messages.shown.last().kind, int(MsgWarning));
        QVERIFY(main->FileName().empty());
        QVERIFY(main->Session().Doc().Image == before);
        // A file too short for a header says so.
        QFile tiny(Path("tiny.dat"));
        QVERIFY(tiny.open(QIODevice::WriteOnly));
        // 4 bytes are shorter than the header, and the message gives the byte count.
        tiny.write("PRK4");
        tiny.close();
        files.paths = {Path("tiny.dat")};
        main->ExecuteCommand(CmdOpen);
        QCOMPARE(messages.shown.last().text, QString("Model Type Wrong.\nThe file holds 4 bytes: too few for a data file."));
        QVERIFY(main->Session().Doc().Image == before);

        // StartHistory(true) marks the document unmodified, so Open asks no save question first.
        main->Session().Doc().StartHistory(true);
        files.paths = {Path("good.dat")};
        main->ExecuteCommand(CmdOpen);
        // good.dat was saved before byte 100 was marked, so loading it brings back 0xFF.
        QCOMPARE(int(main->Session().Doc().Image[100]), 0xFF);
        QCOMPARE(QString::fromStdString(main->FileName()), Path("good.dat"));
        QCOMPARE(main->windowTitle(), "RK-40 [" + Path("good.dat") + "]");
        QCOMPARE(int(main->Session().Doc().Modified()), 0);
    }

    void newAndOpenOfferToSaveFirst() {
        ScriptedMessages messages;
        ScriptedFiles files;
        Start();
        main->Session().Doc().Image[100] = 0x42;
        main->Session().Doc().StartHistory(false);
        // The image is modified, so New asks to save first. No discards the change: the image is
        // reset and no longer modified.
        messages.answers = {MsgNo};
        main->ExecuteCommand(CmdNew);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QString("Do you wish to save the changes?"));
        QCOMPARE(int(main->Session().Doc().Image[100]), 0xFF);  // No discards the changes
        QCOMPARE(int(main->Session().Doc().Modified()), 0);

        // Yes, then cancelling the save dialog: nothing is thrown away.
        main->Session().Doc().Image[100] = 0x42;
        main->Session().Doc().StartHistory(false);
        messages.answers = {MsgYes};
        // Yes, then an empty path (a cancelled save dialog), abandons New. The marked byte and the
        // modified state stay.
        files.paths = {""};
        main->ExecuteCommand(CmdNew);
        QCOMPARE(int(main->Session().Doc().Image[100]), 0x42);
        QCOMPARE(int(main->Session().Doc().Modified()), 1);

        messages.answers = {MsgYes};
        // Yes, then the save dialog answered with a path, then the open dialog cancelled. The
        // asked log holds the save from New above, this save, and the open.
        files.paths = {Path("saved-first.dat"), ""};
        main->ExecuteCommand(CmdOpen);
        QCOMPARE(FileBytes(Path("saved-first.dat")).size(), 4768);
        QCOMPARE(files.asked, QStringList({"save", "save", "open"}));
    }

    void anErrorInsideACommandIsShownAndTheProgramGoesOn() {
        ScriptedMessages messages;
        ScriptedFiles files;
        Start();
        main->Session().Doc().StartHistory(false);
        // The folder does not exist, so the save fails. The error names the path, the document
        // stays modified, and the window stays open.
        main->Session().SetFileName(Path("no-such-folder/x.dat").toStdString());
        main->ExecuteCommand(CmdSave);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].kind, int(MsgError));
        QVERIFY(messages.shown[0].text.contains(Path("no-such-folder/x.dat")));
        QCOMPARE(int(main->Session().Doc().Modified()), 1);
        QVERIFY(main->isVisible());

        // A file that cannot be opened keeps the name of the data in the image.
        main->Session().SetFileName(Path("current.dat").toStdString());
        files.paths = {Path("missing.dat")};
        // The document is marked unmodified so Open goes straight to the missing file. The error
        // leaves the current name in place.
        main->Session().Doc().StartHistory(true);
        main->ExecuteCommand(CmdOpen);
        QVERIFY(!messages.shown.isEmpty());
        QCOMPARE(messages.shown.last().kind, int(MsgError));
        QCOMPARE(QString::fromStdString(main->FileName()), Path("current.dat"));
    }

    void exitAsksTwoQuestionsAndWritesTheSettings() {
        ScriptedMessages messages;
        ScriptedFiles files;
        Start();
        main->Session().Doc().StartHistory(false);
        messages.answers = {MsgNo};
        // No to the exit question keeps the window open and writes no settings, so Language_ID is
        // still absent.
        main->close();
        QVERIFY(main->isVisible());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QString("Do you wish to exit program?"));
        QVERIFY(!FileBytes(Path("SysInfo.Ini")).contains("Language_ID"));

        messages.Clear();
        // Yes to exit, then No to saving: the window closes and the settings are written,
        // including the terminal's path under COM1.
        messages.answers = {MsgYes, MsgNo};
        main->close();
        QVERIFY(!main->isVisible());
        QCOMPARE(messages.Texts(),
                 QStringList({"Do you wish to exit program?", "Do you wish to save the changes?"}));
        const QByteArray settings = FileBytes(Path("SysInfo.Ini"));
        QVERIFY(settings.contains("Com=COM1"));
        QVERIFY(settings.contains("Language_ID=0"));
        QVERIFY(settings.contains("COM1=" + QByteArray::fromStdString(cable->Path())));
    }

    // The desktop session ends: the window closes asking nothing, the settings
    // are saved, and modified data is kept as a backup.
    void anEndingSessionKeepsTheSettingsAndTheWork_data() {
        QTest::addColumn<bool>("modified");
        QTest::newRow("modified") << true;
        QTest::newRow("saved") << false;
    }
    void anEndingSessionKeepsTheSettingsAndTheWork() {
        QFETCH(bool, modified);
        ScriptedMessages messages;
        ScriptedFiles files;
        // XDG_DATA_HOME is pointed into the temporary folder so the backup lands under
        // data/RK40Cps/backups. It is restored right after EndSession, before the checks.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", Path("data").toUtf8());
        Start();
        QVERIFY(!QFile::exists(Path("SysInfo.Ini")) || !FileBytes(Path("SysInfo.Ini")).contains("Language_ID"));
        // The data row chooses the state: modified true means StartHistory(false).
        main->Session().Doc().StartHistory(!modified);
        main->EndSession();
        qputenv("XDG_DATA_HOME", dataHome);
        QVERIFY(!main->isVisible());
        // Ending the session shows no message at all, yet writes the settings.
        QCOMPARE(messages.Texts(), QStringList());
        QVERIFY(FileBytes(Path("SysInfo.Ini")).contains("Language_ID=0"));
        const QStringList kept = QDir(Path("data/RK40Cps/backups")).entryList({"*_unsaved.dat"});
        // A backup named *_unsaved.dat exists only when the data was modified, and it has the full
        // file size.
        QCOMPARE(kept.size(), modified ? 1 : 0);
        if (modified) QCOMPARE(FileBytes(Path("data/RK40Cps/backups/" + kept[0])).size(), 4768);
    }

    // The save question offers Cancel, which abandons the command with nothing
    // changed; a save dialog cancelled after Yes abandons it too, also on exit.
    void everyDiscardCanBeCancelled() {
        ScriptedMessages messages;
        ScriptedFiles files;
        Start();
        main->Session().Doc().Image[100] = 0x42;
        main->Session().Doc().StartHistory(false);
        // Cancel to the three-way save question abandons both New and Open. The image and the
        // modified state are unchanged.
        for (int tag : {CmdNew, CmdOpen}) {
            messages.answers = {MsgCancel};
            main->ExecuteCommand(tag);
            QCOMPARE(messages.shown.last().kind, int(MsgYesNoCancel));
            QCOMPARE(int(main->Session().Doc().Image[100]), 0x42);
            QCOMPARE(int(main->Session().Doc().Modified()), 1);
        }
        // Open was abandoned before its file dialog, so no file was asked for.
        QVERIFY(files.asked.isEmpty());  // Open asked for no file

        // Cancel at the save question keeps the window open.
        messages.answers = {MsgYes, MsgCancel};  // exit? Yes; save? Cancel
        main->close();
        QVERIFY(main->isVisible());
        // Yes to saving followed by a cancelled save dialog also keeps the window open, and no
        // settings are written.
        messages.answers = {MsgYes, MsgYes};  // exit? Yes; save? Yes, then Escape in the save dialog
        files.paths = {""};
        main->close();
        QVERIFY(main->isVisible());
        QCOMPARE(int(main->Session().Doc().Image[100]), 0x42);
        QVERIFY(messages.unexpected.isEmpty());
        QVERIFY(!FileBytes(Path("SysInfo.Ini")).contains("Language_ID"));  // the program did not end
    }

    // OK in the model dialog with the model and bands the image has would only
    // clear its channels: it asks first, and Enter means No.
    void anUnchangedModelAsksBeforeClearingChannels() {
        ScriptedMessages messages;
        Start();
        // Channel 5 is put in use, and the dialog driver clicks OK with the model left as it is.
        InitChannel(main->Session().Doc(), 5, "145.5");
        ScriptedDialogs dialogs([](QDialog& d) {
            d.show();
            QTest::mouseClick(d.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            return d.result();
        });
        messages.answers = {MsgNo};
        main->ExecuteCommand(CmdModel);
        QCOMPARE(messages.shown.size(), 1);
        // The question is of kind MsgNoYes, the form the test's comment calls Enter-means-No.
        QCOMPARE(messages.shown[0].kind, int(MsgNoYes));
        QCOMPARE(messages.shown[0].text, QString("Do you wish to Clear Data?"));
        // Under No, channel 5 keeps its state in the present bitmap. Under Yes, the image is
        // rebuilt and the state changes.
        QVERIFY(IsFlagClear(main->Session().Doc().Image, Layout::PresentBitmap, 5));

        messages.answers = {MsgYes};
        main->ExecuteCommand(CmdModel);
        QVERIFY(!IsFlagClear(main->Session().Doc().Image, Layout::PresentBitmap, 5));  // Yes: a new image, as before
    }

    // Working in the grid never hides an editor window behind it, and no two
    // editor windows open on top of each other.
    void editorWindowsStayInSight() {
        ScriptedMessages messages;
        Start();
        // The window must be active before the mouse click below can activate a subwindow.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QMdiArea* area = main->ClientArea();
        std::vector<QPoint> places;
        for (int tag : {CmdChannelEdit, CmdFreqChannel, CmdOptional, CmdFm}) {
            main->ExecuteCommand(tag);
            places.push_back(main->Editor(tag)->parentWidget()->pos());
        }
        // All four editors, opened one after another, must have pairwise different positions.
        for (std::size_t i = 0; i < places.size(); ++i)
            for (std::size_t j = i + 1; j < places.size(); ++j) QVERIFY(places[i] != places[j]);
        auto* grid = dynamic_cast<TfChsInfo*>(main->Editor(CmdMemoryChannels));
        TChannelTable* table = grid->Grid();
        // Clicking the cell at row 4, column 1 of the grid makes the grid the active subwindow.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->CellRect(4, 1).center());
        QCOMPARE(area->activeSubWindow(), grid->parentWidget());
        // StackingOrder lists the bottom window first, so the grid must drop behind the editors.
        // QTRY waits for the restacking to happen.
        QTRY_COMPARE(area->subWindowList(QMdiArea::StackingOrder).first(), grid->parentWidget());  // at the bottom

        // The frequency mode editor says what it is, in its title and in the Edit menu.
        QWidget* vfo = main->Editor(CmdFreqChannel);
        QCOMPARE(vfo->windowTitle(), QString("Frequency Mode"));
        TypeInto(ControlOf<QLineEdit>(vfo, "cxRxSv"), "145.5");
        // An edit in the frequency editor names that editor in the Undo item.
        QCOMPARE(Action("nUndo")->text(), QString("&Undo Frequency Mode"));
    }

    // The file dialogs start where the last one was answered, and the File menu
    // lists the last eight files opened or saved; both outlive the program.
    void rememberedPlacesAndRecentFiles() {
        ScriptedMessages messages;
        ScriptedFiles files;
        Start();
        QDir(Path("")).mkdir("radios");
        // Nine Save As calls into radios/, r1 to r9, one more than the recent list can hold.
        for (int i = 1; i <= 9; ++i) {
            files.paths = {Path("radios/r%1.dat").arg(i)};
            main->ExecuteCommand(CmdSaveAs);
        }
        // No path is queued, so the open dialog is cancelled, and only the last folder is checked.
        main->ExecuteCommand(CmdOpen);  // cancelled: no path queued
        QCOMPARE(LastDialogFolder(), Path("radios"));
        QStringList shown;
        for (int i = 1; i <= 9; ++i)
            if (QAction* a = Action(qPrintable(QString("nRecent%1").arg(i))); a && a->isVisible()) shown << a->text();
        // Eight entries are visible, newest first with "&1": r9 down to r2. r1 has dropped off the
        // list.
        QCOMPARE(shown.size(), 8);
        QCOMPARE(shown.first(), "&1 " + Path("radios/r9.dat"));
        QCOMPARE(shown.last(), "&8 " + Path("radios/r2.dat"));

        // The second newest was deleted meanwhile: dropped, with a word.
        QFile::remove(Path("radios/r8.dat"));
        // nRecent2 is r8, which is now deleted. Triggering it warns with the path and drops the
        // entry, leaving 7.
        Action("nRecent2")->trigger();
        QCOMPARE(messages.shown.last().kind, int(MsgWarning));
        QVERIFY(messages.shown.last().text.contains(Path("radios/r8.dat")));
        QCOMPARE(All().RecentFiles.size(), std::size_t(7));
        // After the removal r7 moves up to the second entry. Opening it makes it the first entry.
        Action("nRecent2")->trigger();  // r7 now, which opens
        QCOMPARE(QString::fromStdString(main->FileName()), Path("radios/r7.dat"));
        QCOMPARE(Action("nRecent1")->text(), "&1 " + Path("radios/r7.dat"));

        // The next start finds both again.
        messages.answers = {MsgYes};
        // The exit question is answered Yes so the settings are written. The in-memory lists are
        // then emptied so that LoadSettings must restore them from the file.
        main->close();
        All().LastFolder.clear();
        All().RecentFiles.clear();
        LoadSettings();
        QCOMPARE(QString::fromStdString(All().LastFolder), Path("radios"));
        QCOMPARE(All().RecentFiles.size(), std::size_t(7));
        QCOMPARE(QString::fromStdString(All().RecentFiles.front()), Path("radios/r7.dat"));
        QVERIFY(messages.unexpected.isEmpty());
    }

    void languageChangeRenamesMenusTreeAndMessages() {
        ScriptedMessages messages;
        // Deutsch.Ini defines only a few keys, and English.Ini only N1, so that each step below
        // can show which file a text came from.
        WriteText(Path("Deutsch.Ini"),
                  "[Language]\nExitProgram=Programm beenden?\n"
                  "[fMainFrm]\nN1.Caption=&Neu\nO1.Caption=&Öffnen\nnInfo.Hint=Funkgerät\n"
                  "[fSetLanguage]\ncxSels.Caption=Sprache\n");
        WriteText(Path("English.Ini"), "[fMainFrm]\nN1.Caption=&New file\n");
        Start("Language=English|Deutsch\nLanguage_SW=English|Deutsch\nEnglish=English|German\n"
              "Deutsch=Englisch|Deutsch\n");
        main->Session().Doc().StartHistory(false);

        QString groupTitle;
        ScriptedDialogs dialogs([&](QDialog& d) {
            auto& dialog = dynamic_cast<TfSetLanguage&>(d);
            d.show();
            groupTitle = d.findChild<QWidget*>("cxSels")->property("title").toString();
            // The driver picks the language that is not current: 1 when the current id is 0,
            // otherwise 0. It records the group title before clicking OK.
            dialog.Choice(All().LanguageId == 0 ? 1 : 0)->setChecked(true);
            dialog.OkButton()->click();
            return d.result();
        });
        main->ExecuteCommand(CmdLanguage);
        // The first time the dialog still carries the design text. The second time, below, it
        // carries the German caption.
        QCOMPARE(groupTitle, QString("Language"));
        QCOMPARE(QString::fromStdString(All().LanguageName), QString("Deutsch"));
        QCOMPARE(All().LanguageId, 1);
        QCOMPARE(Action("N1")->text(), QString("&Neu"));
        auto* tree = main->findChild<QTreeWidget*>("cxTree");
        // Child 0's text comes from nInfo.Hint in Deutsch.Ini.
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QString("Funkgerät"));
        QCOMPARE(QString::fromStdString(Lang().ExitProgram), QString("Programm beenden?"));
        QCOMPARE(int(main->Session().Doc().Modified()), 1);  // unsaved edits stay unsaved

        // Back to language 0: its file is read with force; what it does not
        // define keeps the text of language 1.
        main->ExecuteCommand(CmdLanguage);
        QCOMPARE(groupTitle, QString("Sprache"));
        QCOMPARE(All().LanguageId, 0);
        // N1 comes from English.Ini, and O1, which that file lacks, keeps the German text.
        // ExitProgram returns to its built-in English.
        QCOMPARE(Action("N1")->text(), QString("&New file"));
        QCOMPARE(Action("O1")->text(), QString("&Öffnen"));
        QCOMPARE(QString::fromStdString(Lang().ExitProgram), QString("Do you wish to exit program?"));

        // Choosing the current language changes nothing.
        Action("N1")->setText("marker");
        dialogs.driver = [](QDialog& d) {
            d.show();
            dynamic_cast<TfSetLanguage&>(d).OkButton()->click();
            return d.result();
        };
        main->ExecuteCommand(CmdLanguage);
        QCOMPARE(Action("N1")->text(), QString("marker"));
    }

    void aboutBoxHeightFollowsItsLines() {
        ScriptedMessages messages;
        Start();
        struct Case {
            const char* file;
            int height;
        } cases[] = {
            {"", 221 + 13 + 55},
            {"[fFrmAbout]\nlStr7.Caption=\nlStr8.Caption=\nlStr9.Caption= \n", 143 + 13 + 55},
            {"[fFrmAbout]\nlStr6.Caption=\nlStr8.Caption=eight\nlStr9.Caption=\n", 195 + 13 + 55},
            {"[fFrmAbout]\nlStr6.Caption=\nlStr7.Caption=\nlStr8.Caption=\nlStr9.Caption=\n", 118 + 13 + 55},
        };
        // Each case varies which captions are empty or blank (lStr9 is a single space in one
        // case). The expected height comes with each case.
        for (const Case& c : cases) {
            QFile::remove(Path("English.Ini"));
            if (*c.file) WriteText(Path("English.Ini"), c.file);
            int height = 0;
            QString caption, line8;
            ScriptedDialogs dialogs([&](QDialog& d) {
                d.show();
                height = d.height();
                caption = d.windowTitle();
                line8 = dynamic_cast<TfFrmAbout&>(d).Line(8)->text();
                QTest::mouseClick(dynamic_cast<TfFrmAbout&>(d).Line(2), Qt::LeftButton);
                return d.result();
            });
            main->ExecuteCommand(CmdAbout);
            QCOMPARE(height, c.height);
            QCOMPARE(caption, QString("RK-40"));
            QCOMPARE(dialogs.seen, QStringList({"fFrmAbout"}));
            if (!*c.file) QCOMPARE(line8, QString("8"));
        }
    }

    // Wherever a language file writes %1 the box shows the program's own version.
    void aboutBoxShowsTheProgramVersion() {
        ScriptedMessages messages;
        Start();
        // %1 is replaced by ProgramVersion, and a line without %1 is shown unchanged.
        WriteText(Path("English.Ini"), "[fFrmAbout]\nlStr3.Caption=Version %1\nlStr4.Caption=no placeholder\n");
        QString line3, line4;
        ScriptedDialogs dialogs([&](QDialog& d) {
            d.show();
            line3 = dynamic_cast<TfFrmAbout&>(d).Line(3)->text();
            line4 = dynamic_cast<TfFrmAbout&>(d).Line(4)->text();
            d.accept();
            return d.result();
        });
        main->ExecuteCommand(CmdAbout);
        QCOMPARE(line3, QString("Version ") + ProgramVersion);
        QCOMPARE(line4, QString("no placeholder"));
    }

    // A long line widens the box instead of being cut off; the box sits on the main window's centre.
    void aboutBoxShowsItsLongestLineWhole() {
        ScriptedMessages messages;
        Start();
        const QString longLine = "Programming software for the RK-40 dual-band (VHF/UHF) handheld radio";
        WriteText(Path("English.Ini"), "[fFrmAbout]\nlStr2.Caption=" + longLine.toStdString() + "\n");
        int shown = 0, needed = 0;
        QPoint centre;
        ScriptedDialogs dialogs([&](QDialog& d) {
            d.show();
            QLabel* line = dynamic_cast<TfFrmAbout&>(d).Line(2);
            (void)QTest::qWaitFor([&] { return line->width() >= line->sizeHint().width(); }, 1000);  // checked below
            shown = line->width();
            needed = line->sizeHint().width();
            centre = d.geometry().center();
            d.accept();
            return d.result();
        });
        main->ExecuteCommand(CmdAbout);
        QVERIFY2(shown >= needed, qPrintable(QString("%1 < %2").arg(shown).arg(needed)));
        // The dialog's centre may be at most 4 pixels (Manhattan distance) from the main window's
        // centre.
        QVERIFY2((centre - main->geometry().center()).manhattanLength() <= 4, qPrintable(QString("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    // On a 1024x768 screen the window fits and every grid column can be reached.
    void theMainWindowFitsASmallScreen() {
        ScriptedMessages messages;
        Start();
        // The minimum width must fit 1024 pixels, or the resize below could not reach 1024.
        QVERIFY2(main->minimumSizeHint().width() <= 1024, qPrintable(QString::number(main->minimumSizeHint().width())));
        main->resize(1024, 768);
        QTRY_COMPARE(main->width(), 1024);
        auto* grid = dynamic_cast<TfChsInfo*>(main->Editor(CmdMemoryChannels));
        QVERIFY(grid);
        QWidget* frame = grid->parentWidget();
        // The grid's frame must end inside the client area's viewport.
        QVERIFY(frame->geometry().right() < main->ClientArea()->viewport()->width());
        TChannelTable* table = grid->Grid();
        const QModelIndex idCode = table->model()->index(0, grid->GridColumn(ColIdCode));
        // Scrolling to the ColIdCode column must bring it fully into the view, which shows every
        // column can be reached.
        table->scrollTo(idCode);
        QVERIFY(table->viewport()->rect().contains(table->visualRect(idCode)));
    }

    void anOpenEditorIsRaisedNotDuplicated() {
        ScriptedMessages messages;
        Start();
        QMdiArea* area = main->ClientArea();
        // After start-up the grid is the only subwindow.
        QCOMPARE(area->subWindowList().size(), 1);  // the grid, alone after start-up
        main->ExecuteCommand(CmdChannelEdit);
        QWidget* edit = main->Editor(CmdChannelEdit);
        QVERIFY(edit);
        QCOMPARE(area->subWindowList().size(), 2);
        auto* frame = qobject_cast<QMdiSubWindow*>(edit->parentWidget());
        // The editor is minimised, and running its command again must restore, activate and place
        // that same editor at (60, 40) instead of opening a second one.
        frame->showMinimized();
        main->ExecuteCommand(CmdChannelEdit);
        QCOMPARE(area->subWindowList().size(), 2);
        QCOMPARE(main->Editor(CmdChannelEdit), edit);
        QVERIFY(!frame->isMinimized());
        QCOMPARE(area->activeSubWindow(), frame);
        QCOMPARE(frame->pos(), QPoint(60, 40));  // its own place, beside the grid's corner

        // Close All leaves no subwindows, and Editor then returns null. New brings back the grid
        // alone.
        main->ExecuteCommand(CmdCloseAll);
        QVERIFY(area->subWindowList().isEmpty());
        QVERIFY(!main->Editor(CmdChannelEdit));
        main->ExecuteCommand(CmdNew);  // New reopens the grid alone
        QCOMPARE(area->subWindowList().size(), 1);
        QVERIFY(main->Editor(CmdMemoryChannels));
    }

    void treeDoubleClickRunsOnlyTheSelectedNode() {
        ScriptedMessages messages;
        Start();
        QSignalSpy spy(main.get(), &TfMainFrm::commandExecuted);
        auto* tree = main->findChild<QTreeWidget*>("cxTree");
        QTreeWidgetItem* fm = tree->topLevelItem(0)->child(3);
        // Child 3 is the FM node. Double-clicking it while it is not the current item runs
        // nothing.
        emit tree->itemDoubleClicked(fm, 0);
        QCOMPARE(spy.count(), 0);
        tree->setCurrentItem(fm);
        emit tree->itemDoubleClicked(fm, 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(CmdFm));
        tree->setCurrentItem(tree->topLevelItem(0));
        // Double-clicking the root runs CmdRadioInfo.
        emit tree->itemDoubleClicked(tree->topLevelItem(0), 0);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), int(CmdRadioInfo));
    }
};

RK40_TEST_MAIN(MainFrmTest)
#include "MainFrmTest.moc"
