// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/TestMain.h"
#include "core/ChannelCodec.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsInfo.h"

// Undo and redo across the windows: the image bytes come back exactly, every
// open window shows them, and the saved state means "not modified".
class UndoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    // Created after messages in Start and reset before it in cleanup, the reverse order.
    std::unique_ptr<MainWindowFixture> app;
    using Image = MemoryImage;

    // Builds a fresh main window with scripted message box answers for each test, and checks that
    // the channel grid editor is open.
    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
        QVERIFY(grid());
    }
    // New, Open and an undo across them open the grid anew.
    TfChsInfo* grid() { return dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels)); }
    // Looks actions up by object name, such as "nUndo" and "nRedo", whose text names the step they
    // would undo or redo.
    QAction* Menu(const char* name) { return app->main->findChild<QAction*>(name); }
    // Goes through a fresh grid() call, so the text comes from whichever grid is open after New,
    // Open or an undo.
    QString Text(int channel, int column) {
        return grid()->CellText(channel, column);
    }
    // Types into a grid cell and commits with Enter.
    void Type(int channel, int column, const QString& text) {
        // Channels are 1-based and table rows 0-based, so channel 5 is row 4; GridColumn maps the
        // column constant to the table's own column.
        TChannelTable* table = grid()->Grid();
        table->setCurrentCell(channel - 1, grid()->GridColumn(column));
        table->setFocus();
        // The first character, typed on the table itself, opens the cell editor and the rest goes
        // into that editor, so text must not be empty.
        QTest::keyClick(table, text[0].toLatin1());
        QLineEdit* editor = table->OpenEditor();
        QVERIFY(editor);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets queued events from the commit run before the caller reads the document or the menu.
        QCoreApplication::processEvents();
    }
    template <typename T>
    T* In(int tag, const char* name) {
        // Null when no window is open for that command tag, so callers QVERIFY the result.
        QWidget* window = app->main->Editor(tag);
        return window ? window->findChild<T*>(name) : nullptr;
    }

private slots:
    // Runs after every test function: the app goes before the scripted messages, the reverse of
    // the order Start builds them.
    void cleanup() {
        app.reset();
        messages.reset();
    }

    // Three steps from three sources are stacked, undone back to the start and redone, and the
    // images are compared byte for byte at each stage.
    void undoAndRedoAcrossTheGridTheEditWindowAndABatch() {
        Start();
        const Image start = TestDocument().Image;
        // With nothing done yet, Undo is disabled and its text names no step.
        QVERIFY(!Menu("nUndo")->isEnabled());
        QCOMPARE(Menu("nUndo")->text(), QString("&Undo"));

        // Typing 145.5 into channel 5's RX Frequency is the first step, and the step is named
        // after the column and the channel.
        Type(5, ColRxFreq, "145.5");
        const Image typed = TestDocument().Image;
        QCOMPARE(Menu("nUndo")->text(), QString("&Undo RX Frequency, channel 5"));

        All().CurrentChannel = 5;
        app->main->ExecuteCommand(CmdChannelEdit);
        auto* power = In<QComboBox>(CmdChannelEdit, "cxPwrv");
        QVERIFY(power);
        // Index 0 shows as Low in the grid, so one change in the edit window is one step and the
        // grid follows it.
        power->setCurrentIndex(0);
        const Image edited = TestDocument().Image;
        QVERIFY(edited != typed);
        QCOMPARE(Menu("nUndo")->text(), QString("&Undo Channel Edit, channel 5"));
        QCOMPARE(Text(5, ColPower), QString("Low"));

        app->main->ExecuteCommand(CmdBatchEdit);
        auto* ok = In<QPushButton>(CmdBatchEdit, "btnOk");
        QVERIFY(ok);
        // The batch edit asks before it overwrites, and the scripted Yes lets it go ahead.
        messages->answers = {MsgYes};  // it overwrites the edited channels
        ok->click();
        const Image batched = TestDocument().Image;
        QVERIFY(batched != edited);
        QCOMPARE(Menu("nUndo")->text(), QString("&Undo Batch Channel Edit"));

        // Undoing the batch gives back, byte for byte, the image as it stood after the edit
        // window's change.
        app->main->ExecuteCommand(CmdUndo);
        QVERIFY(TestDocument().Image == edited);
        QCOMPARE(Text(5, ColPower), QString("Low"));
        QCOMPARE(Text(1, ColRxFreq), QString());  // the batch's channels are gone from the grid
        QCOMPARE(Menu("nRedo")->text(), QString("&Redo Batch Channel Edit"));
        // Undoing the edit window's step also moves the still-open power box back to index 1,
        // which the grid shows as High.
        app->main->ExecuteCommand(CmdUndo);
        QVERIFY(TestDocument().Image == typed);
        QCOMPARE(Text(5, ColPower), QString("High"));
        QCOMPARE(power->currentIndex(), 1);  // the edit window shows it too
        // The third undo reaches the start, which counts as unmodified.
        app->main->ExecuteCommand(CmdUndo);
        QVERIFY(TestDocument().Image == start);
        QCOMPARE(Text(5, ColRxFreq), QString());
        QVERIFY(!Menu("nUndo")->isEnabled());
        QCOMPARE(int(TestDocument().Modified()), 0);

        // Redo replays the three steps in the order they were made.
        for (const Image* expected : {&typed, &edited, &batched}) {
            app->main->ExecuteCommand(CmdRedo);
            QVERIFY(TestDocument().Image == *expected);
        }
        QVERIFY(!Menu("nRedo")->isEnabled());
        QCOMPARE(Text(1, ColRxFreq), Text(2, ColRxFreq));  // the batch is back on screen

        // A new change drops what could be redone.
        app->main->ExecuteCommand(CmdUndo);
        // After one undo, typing into channel 9 is a new step, and it clears the redo left by the
        // batch.
        Type(9, ColRxFreq, "435.0");
        QVERIFY(!Menu("nRedo")->isEnabled());
    }

    // Modified follows the saved position in the undo history, not whether anything has changed
    // since the document was loaded.
    void theSavedStateIsNotModified() {
        Start();
        // Scripted file dialog answers; paths gives the file chosen for Save.
        ScriptedFiles files;
        Type(3, ColRxFreq, "435.0");
        QCOMPARE(int(TestDocument().Modified()), 1);
        // Unsaved changes show as a trailing " *" in the title.
        QVERIFY(app->main->windowTitle().endsWith(" *"));
        files.paths = {app->Path("saved.dat")};
        app->main->ExecuteCommand(CmdSave);
        QCOMPARE(int(TestDocument().Modified()), 0);
        // Once saved, the title names the file and drops the asterisk.
        QCOMPARE(app->main->windowTitle(), "RK-40 [" + app->Path("saved.dat") + "]");

        Type(3, ColName, "X");
        QCOMPARE(int(TestDocument().Modified()), 1);
        QCOMPARE(app->main->windowTitle(), "RK-40 [" + app->Path("saved.dat") + "] *");
        // Undoing the name change returns exactly to the saved image, so Modified goes back to 0;
        // one more undo steps to before the save, which is modified again.
        app->main->ExecuteCommand(CmdUndo);
        QCOMPARE(int(TestDocument().Modified()), 0);  // back to what the file holds
        QCOMPARE(app->main->windowTitle(), "RK-40 [" + app->Path("saved.dat") + "]");
        app->main->ExecuteCommand(CmdUndo);
        QCOMPARE(int(TestDocument().Modified()), 1);
        app->main->ExecuteCommand(CmdRedo);
        QCOMPARE(int(TestDocument().Modified()), 0);

        // Typing the same value again is no change.
        Type(3, ColRxFreq, "435.0");
        // The top step is still the redone RX Frequency one, because typing an equal value adds no
        // step and leaves Modified at 0.
        QCOMPARE(Menu("nUndo")->text(), QString("&Undo RX Frequency, channel 3"));
        QCOMPARE(int(TestDocument().Modified()), 0);

        // New is one more step; the work before it stays a Ctrl+Z away.
        app->main->ExecuteCommand(CmdNew);
        // New is recorded like an edit, and recording it clears redo.
        QCOMPARE(Menu("nUndo")->text(), QString("&Undo New"));
        QVERIFY(!Menu("nRedo")->isEnabled());
    }

    // A wrong answer to "save?" before New or Open is one undo away: the
    // image, the file name and the saved state come back, and go again with redo.
    void newAndOpenAreOneStepEach() {
        Start();
        ScriptedFiles files;
        files.paths = {app->Path("other.dat")};
        // Channel 2 is set and saved to other.dat, which gives a file to reopen later.
        Type(2, ColRxFreq, "145.25");
        app->main->ExecuteCommand(CmdSave);
        const Image other = TestDocument().Image;
        // New clears the file name.
        app->main->ExecuteCommand(CmdNew);
        QVERIFY(app->main->FileName().empty());

        Type(5, ColRxFreq, "145.5");
        const Image typed = TestDocument().Image;
        messages->answers = {MsgNo};  // not saved: lost but for undo
        // OpenFile asks whether to save the typed change; No discards it, yet Open becomes one
        // undo step that keeps it.
        app->main->OpenFile(app->Path("other.dat").toStdString());
        QCOMPARE(TestDocument().Image, other);
        QCOMPARE(Menu("nUndo")->text(), QString("&Undo Open"));
        // Just opened, the document matches its file.
        QCOMPARE(int(TestDocument().Modified()), 0);

        // Undoing Open brings back the typed image, the empty file name and the modified mark.
        app->main->ExecuteCommand(CmdUndo);
        QCOMPARE(TestDocument().Image, typed);
        QVERIFY(app->main->FileName().empty());
        QCOMPARE(Text(5, ColRxFreq), QString("145.50000"));  // the grid shows it again
        QVERIFY(app->main->windowTitle().endsWith(" *"));
        QCOMPARE(Menu("nRedo")->text(), QString("&Redo Open"));

        // Redo reopens the file: the file name and the unmodified state come back with the image.
        app->main->ExecuteCommand(CmdRedo);
        QCOMPARE(TestDocument().Image, other);
        QCOMPARE(app->main->FileName(), app->Path("other.dat").toStdString());
        QCOMPARE(int(TestDocument().Modified()), 0);

        // Back over Open and New to the file before.
        app->main->ExecuteCommand(CmdUndo);
        // The second undo removes the typing in channel 5, which leaves New on top.
        app->main->ExecuteCommand(CmdUndo);
        QCOMPARE(Menu("nUndo")->text(), QString("&Undo New"));
        // Undoing New restores other.dat's image, its name and its saved state, with channel 2's
        // value back in the grid.
        app->main->ExecuteCommand(CmdUndo);
        QCOMPARE(TestDocument().Image, other);
        QCOMPARE(app->main->FileName(), app->Path("other.dat").toStdString());
        QCOMPARE(int(TestDocument().Modified()), 0);
        QCOMPARE(Text(2, ColRxFreq), QString("145.25000"));
    }

    // A change in a settings window and a paste in the grid each become one undoable step.
    void settingsAndPastesAreStepsToo() {
        Start();
        const Image start = TestDocument().Image;
        app->main->ExecuteCommand(CmdVox);
        auto* level = In<QComboBox>(CmdVox, "cxVoxLv");
        QVERIFY(level);
        const int was = level->currentIndex();
        // Picks whichever of index 0 and 1 the box is not on, so the image changes whatever level
        // was stored.
        level->setCurrentIndex(was == 0 ? 1 : 0);
        QVERIFY(TestDocument().Image != start);
        // Only the prefix is checked; on failure, the message shows the full text.
        QVERIFY2(Menu("nUndo")->text().startsWith("&Undo "), qPrintable(Menu("nUndo")->text()));
        app->main->ExecuteCommand(CmdUndo);
        QVERIFY(TestDocument().Image == start);
        // Undo also moves the box in the open settings window back.
        QCOMPARE(level->currentIndex(), was);

        Type(1, ColRxFreq, "145.0");
        Type(2, ColRxFreq, "146.0");
        const Image two = TestDocument().Image;
        // Row 0 is channel 1, which CopyRows copies; row 9 is channel 10, the target of the paste.
        grid()->Grid()->setCurrentCell(0, 1);
        grid()->CopyRows();
        grid()->Grid()->setCurrentCell(9, 1);
        grid()->PasteRows();
        QCOMPARE(Menu("nUndo")->text(), QString("&Undo Paste"));
        app->main->ExecuteCommand(CmdUndo);
        QVERIFY(TestDocument().Image == two);
        // Undoing the paste leaves channel 10 empty again.
        QCOMPARE(Text(10, ColRxFreq), QString());
    }

    // The keys reach the Edit menu from the grid.
    void ctrlZAndCtrlYFromTheGrid() {
        Start();
        // Window shortcuts of the menu actions fire only while their window is active, so the test
        // waits for activation before it sends keys.
        app->main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->main.get()));
        const Image start = TestDocument().Image;
        Type(4, ColRxFreq, "435.0");
        const Image typed = TestDocument().Image;
        // The focus is on the table, not on a cell editor, and the keys still reach the Edit
        // menu's actions.
        grid()->Grid()->setFocus();
        QTest::keySequence(grid()->Grid(), QKeySequence("Ctrl+Z"));
        QVERIFY(TestDocument().Image == start);
        QTest::keySequence(grid()->Grid(), QKeySequence("Ctrl+Y"));
        QVERIFY(TestDocument().Image == typed);
        QTest::keySequence(grid()->Grid(), QKeySequence("Ctrl+Z"));
        // Ctrl+Shift+Z redoes just as Ctrl+Y does.
        QTest::keySequence(grid()->Grid(), QKeySequence("Ctrl+Shift+Z"));
        QVERIFY(TestDocument().Image == typed);
    }
};

RK40_TEST_MAIN(UndoTest)
#include "UndoTest.moc"
