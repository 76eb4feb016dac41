// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsInfo.h"

// The program's keys, the same wherever the focus is: the tree, the grid, a
// text field, a check box. Clipboard keys act on what has the focus; no key
// means two things.
class ShortcutsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<ScriptedFiles> files;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<MainWindowFixture> app;

    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        files = std::make_unique<ScriptedFiles>();
        dialogs = std::make_unique<ScriptedDialogs>();
        app = std::make_unique<MainWindowFixture>();
        app->main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->main.get()));
        bool replaced = false;
        CommitReceive(TestDocument(), 3, "145.5", replaced);
        Grid()->RefreshAllRows();
        Grid()->gvChsSetForeText(Grid()->GridColumn(ColName), 2, "HOME");  // a change to undo
        All().CurrentChannel = 3;
    }
    TfChsInfo* Grid() { return dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels)); }
    // Puts the focus where a row of the table says, opening its window when needed.
    QWidget* Focus(const QString& where) {
        QWidget* target = nullptr;
        if (where == "tree") {
            target = app->main->findChild<QTreeWidget*>("cxTree");
        } else if (where == "grid") {
            app->main->ExecuteCommand(CmdMemoryChannels);
            Grid()->Grid()->setCurrentCell(2, Grid()->GridColumn(ColName));
            target = Grid()->Grid();
        } else {
            app->main->ExecuteCommand(CmdChannelEdit);
            QWidget* window = app->main->Editor(CmdChannelEdit);
            target = where == "text" ? static_cast<QWidget*>(ControlOf<QLineEdit>(window, "cxNameSv"))
                                     : ControlOf<QCheckBox>(window, "cxBclo");
        }
        target->setFocus();
        return target;
    }

private slots:
    void cleanup() {
        app.reset();
        dialogs.reset();
        files.reset();
        messages.reset();
    }

    void everyShortcutFromEveryFocus_data() {
        QTest::addColumn<QString>("where");
        for (const char* where : {"tree", "grid", "text", "check box"}) QTest::newRow(where) << QString(where);
    }
    void everyShortcutFromEveryFocus() {
        QFETCH(QString, where);
        Start();
        const bool takesClipboard = where == "grid" || where == "text";
        const bool text = where == "text";  // a text field undoes and redoes its own typing
        struct Key {
            const char* keys;
            int tag;  // the command it gives; 0: none (the focus takes it)
        };
        const Key keys[] = {
            {"Ctrl+O", CmdOpen},          {"Ctrl+S", CmdSave},
            {"Ctrl+Shift+S", CmdSaveAs},  {"Ctrl+Z", text ? 0 : CmdUndo},
            {"Ctrl+Y", text ? 0 : CmdRedo}, {"Ctrl+R", CmdReadRadio},
            {"Ctrl+W", CmdWriteRadio},    {"Ctrl+P", CmdPrint},
            {"Ctrl+T", CmdPrintPreview},  {"Ctrl+C", takesClipboard ? 0 : CmdCopy},
            {"Ctrl+A", takesClipboard ? 0 : CmdSelectAll}, {"Ctrl+X", takesClipboard ? 0 : CmdCut},
            {"Ctrl+V", takesClipboard ? 0 : CmdPaste},     {"Ctrl+N", CmdNew},
        };
        QSignalSpy commands(app->main.get(), &TfMainFrm::commandExecuted);
        for (const Key& key : keys) {
            QWidget* target = Focus(where);
            commands.clear();
            // The change made at the start is not saved before Open and New.
            if (key.tag == CmdOpen || key.tag == CmdNew) messages->answers = {MsgNo};
            QTest::keySequence(target, QKeySequence(key.keys));
            if (key.tag == 0) {
                QVERIFY2(commands.isEmpty(), key.keys);
            } else {
                QVERIFY2(commands.size() == 1, key.keys);
                QCOMPARE(commands.first().first().toInt(), key.tag);
            }
        }
        messages->answers.clear();
        QCOMPARE(dialogs->seen, QStringList({"fReadRadio", "fWriteRadio", "fPrint", "fPrintPreview"}));
        QCOMPARE(files->asked, QStringList({"open", "save", "save"}));

        // Exit is Ctrl+Q; nothing else asks it.
        QVERIFY(!messages->Texts().contains("Do you wish to exit program?"));
        messages->answers = {MsgNo};
        QTest::keySequence(Focus(where), QKeySequence("Ctrl+Q"));
        QCOMPARE(messages->Texts().count("Do you wish to exit program?"), 1);
        QVERIFY(app->main->isVisible());
        QVERIFY(messages->unexpected.isEmpty());
    }

    // In a text field the clipboard keys work on its text.
    void clipboardKeysInATextField() {
        Start();
        auto* name = qobject_cast<QLineEdit*>(Focus("text"));
        QCOMPARE(name->text(), QString("HOME"));
        QTest::keySequence(name, QKeySequence("Ctrl+A"));
        QCOMPARE(name->selectedText(), QString("HOME"));
        QTest::keySequence(name, QKeySequence("Ctrl+C"));
        QCOMPARE(QApplication::clipboard()->text(), QString("HOME"));
        QTest::keySequence(name, QKeySequence("Ctrl+X"));
        QCOMPARE(name->text(), QString());
        QTest::keySequence(name, QKeySequence("Ctrl+V"));
        QTest::keySequence(name, QKeySequence("Ctrl+V"));
        QCOMPARE(name->text(), QString("HOMEHOM"));  // seven characters at most
    }

    // In the grid a single cell copies and cuts its text; whole rows (their
    // numbers, or Ctrl+A) copy channels.
    void clipboardKeysInTheGrid() {
        Start();
        TChannelTable* table = qobject_cast<TChannelTable*>(Focus("grid"));
        QTest::keySequence(table, QKeySequence("Ctrl+C"));
        QCOMPARE(QApplication::clipboard()->text(), QString("HOME"));
        QTest::keySequence(table, QKeySequence("Ctrl+X"));
        QCOMPARE(QApplication::clipboard()->text(), QString("HOME"));
        QCOMPARE(Grid()->CellText(3, ColName), QString());
        QVERIFY(Grid()->InUse(3));  // the channel stays

        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->CellRect(2, Grid()->GridColumn(ColNumber)).center());
        QTest::keySequence(table, QKeySequence("Ctrl+C"));
        const QString row = QApplication::clipboard()->text();
        QVERIFY2(row.contains("145.50000") && row.contains('\n'), qPrintable(row));  // a header line and the channel

        QTest::keySequence(table, QKeySequence("Ctrl+A"));
        QCOMPARE(table->selectionModel()->selectedRows().size(), 128);
        QVERIFY(messages->unexpected.isEmpty());
    }

    // Write To Radio answers Ctrl+W in every window; no child window keeps it.
    void ctrlWFromEveryWindow() {
        Start();
        for (int tag : {CmdMemoryChannels, CmdChannelEdit, CmdFreqChannel, CmdBatchEdit, CmdOptional, CmdVox, CmdFm,
                        CmdScan, CmdDtmf, CmdRadioInfo}) {
            dialogs->seen.clear();
            app->main->ExecuteCommand(tag);
            QWidget* window = app->main->Editor(tag);
            QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
            focus->setFocus();
            QTest::keySequence(focus, QKeySequence("Ctrl+W"));
            QVERIFY2(dialogs->seen == QStringList({"fWriteRadio"}), qPrintable(window->objectName()));
            QVERIFY(app->main->Editor(tag));  // and the window is still open
        }
    }
};

RK40_TEST_MAIN(ShortcutsTest)
#include "ShortcutsTest.moc"
