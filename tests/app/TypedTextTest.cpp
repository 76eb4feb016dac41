// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "core/ChannelCodec.h"
#include "core/FrequencyCodec.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"
#include "ui/CommandTags.h"

// What is typed into a field, as the program sees it: a text that is no number
// never ends the program and changes nothing, and whatever is still being
// edited when a command comes is part of what the command works on.
class TypedTextTest : public QObject {
    Q_OBJECT

    using Image = MemoryImage;

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;

    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
        app->main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->main.get()));
    }
    QWidget* Open(int tag) {
        app->main->ExecuteCommand(tag);
        return app->main->Editor(tag);
    }
    QTableWidget* Presets() {
        auto* grid = ControlOf<QTableWidget>(Open(CmdFm), "gvData");
        grid->window()->activateWindow();
        return grid;
    }
    // Starts editing preset 1's cell and types into its editor, leaving it open.
    QLineEdit* TypeIntoPreset(const QString& text) {
        QTableWidget* grid = Presets();
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        grid->editItem(grid->item(0, 1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }
    QStringList Errors() const {
        QStringList errors;
        for (const ShownMessage& m : messages->shown)
            if (m.kind == MsgError) errors << m.text;
        return errors;
    }
    QByteArray FileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void cleanup() {
        app.reset();
        messages.reset();
    }

    // Each number field of the windows, with texts that are no number: the
    // error is shown, the command stops, the image is as it was.
    void aTextThatIsNoNumberIsShownNotFatal_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        const std::pair<int, const char*> fields[] = {
            {CmdFreqChannel, "cxTxSv"}, {CmdBatchEdit, "cxRx_Step"}, {CmdBatchEdit, "cxTx_step"},
            {CmdBatchEdit, "cxExc_Freq"}, {CmdFm, "cxRx"}, {CmdFm, "preset"}};
        for (const auto& [tag, field] : fields)
            for (const char* text : {".", "1.2.3"})
                QTest::addRow("%s %s", field, text) << tag << QString(field) << QString(text);
    }
    void aTextThatIsNoNumberIsShownNotFatal() {
        QFETCH(int, tag);
        QFETCH(QString, field);
        QFETCH(QString, text);
        Start();
        QWidget* window = Open(tag);
        QVERIFY(window);
        if (tag == CmdBatchEdit) {
            // The step fields take part only with their transmit modes.
            ControlOf<QAbstractButton>(window, "cxTx_Exc")->setChecked(field == "cxExc_Freq");
            ControlOf<QAbstractButton>(window, "cxTx_Self")->setChecked(field == "cxTx_step");
        }
        const Image before = TestDocument().Image;
        if (field == "preset") {
            QLineEdit* editor = TypeIntoPreset(text);
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            TypeInto(ControlOf<QLineEdit>(window, field.toLatin1().constData()), text);
        }
        // A cell editor commits after its Enter has been handled.
        QTRY_COMPARE(Errors(), QStringList{"'" + text + "' is not a valid number"});
        QVERIFY(TestDocument().Image == before);
        QVERIFY(app->main->isVisible());
        // The program goes on: a later edit is stored as ever.
        messages->Clear();
        app->main->ExecuteCommand(CmdOptional);
        TypeInto(ControlOf<QLineEdit>(app->main->Editor(CmdOptional), "cxOpenMsg"), "OK");
        QVERIFY(TestDocument().Image != before);
        QVERIFY(Errors().isEmpty());
    }

    // An error inside a change that had already written part of the image
    // leaves nothing of it behind.
    void aHandlerFailingHalfWayLeavesTheImageAsItWas() {
        Start();
        auto* fm = Open(CmdFm);
        auto* tuned = ControlOf<QLineEdit>(fm, "cxRx");
        TypeInto(tuned, "100.1");
        const Image before = TestDocument().Image;
        QObject guard;
        // A handler of this window that writes and then fails.
        connect(tuned, &QLineEdit::returnPressed, &guard, [] {
            TestDocument().Image[Layout::FmTable] ^= 0xFF;
            throw std::runtime_error("failed half way");
        });
        TypeInto(tuned, "100.2");
        QVERIFY(Errors().contains("failed half way"));
        QCOMPARE(TestDocument().Image[Layout::FmTable], before[Layout::FmTable]);
    }

    // Typed and not yet committed: Ctrl+S saves what the window shows, the
    // title says there were changes, and New asks before it throws them away.
    void whatIsOnScreenIsWhatGetsSaved_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("radio name") << "cxOpenMsg" << "AB";
        QTest::newRow("FM frequency") << "cxRx" << "100.013";
        QTest::newRow("FM preset") << "preset" << "100.013";
    }
    void whatIsOnScreenIsWhatGetsSaved() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        Start();
        ScriptedFiles files;
        const QString path = app->Path("typed.dat");
        files.paths = {path};
        app->main->ExecuteCommand(CmdSave);
        QVERIFY(FileBytes(path).size() > 0);
        const QByteArray saved = FileBytes(path);

        QWidget* focus = nullptr;
        if (field == "preset") {
            focus = TypeIntoPreset(text);
        } else {
            QWidget* window = Open(field == "cxRx" ? CmdFm : CmdOptional);
            window->activateWindow();
            auto* edit = ControlOf<QLineEdit>(window, field.toLatin1().constData());
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
            focus = edit;
        }
        QVERIFY(focus && focus->hasFocus());
        if (field == "cxOpenMsg") QVERIFY(app->main->windowTitle().endsWith(" *"));  // stored as typed
        QTest::keySequence(focus, QKeySequence("Ctrl+S"));
        const QByteArray now = FileBytes(path);
        QVERIFY(now != saved);
        if (field == "cxOpenMsg") {
            QCOMPARE(now.mid(Layout::Settings + 16, 7), QByteArray("\x21\x22\0\0\0\0\0", 7));
        } else {
            const std::size_t entry = field == "cxRx" ? Layout::FmTable + 2 * (Layout::FmTuned - 1) : Layout::FmTable;
            QCOMPARE(now.mid(int(entry), 2), QByteArray("\xA1\x0F", 2));  // 4001: 100.025 MHz
        }
        QVERIFY(!app->main->windowTitle().endsWith(" *"));

        // Typed again and New at once: the question comes, and No keeps nothing of it.
        QWidget* window = Open(CmdOptional);
        auto* name = ControlOf<QLineEdit>(window, "cxOpenMsg");
        name->setFocus();
        QTest::keyClicks(name, "C");
        messages->answers = {MsgNo};
        QTest::keySequence(name, QKeySequence("Ctrl+N"));
        QCOMPARE(messages->Texts().count(QString::fromStdString(Lang().SaveProgram)), 1);
        QVERIFY(messages->unexpected.isEmpty());
    }

    // Closing the program while a field is being edited: the question about
    // saving comes, and a field that cannot be committed keeps the program open.
    void exitCommitsTheFieldFirst() {
        Start();
        QWidget* fm = Open(CmdFm);
        auto* tuned = ControlOf<QLineEdit>(fm, "cxRx");
        tuned->setFocus();
        tuned->selectAll();
        QTest::keyClicks(tuned, "1.2.3");
        app->main->close();
        QVERIFY(app->main->isVisible());
        QCOMPARE(Errors(), QStringList{"'1.2.3' is not a valid number"});

        messages->Clear();
        tuned->setFocus();
        tuned->selectAll();
        QTest::keyClicks(tuned, "100.1");
        messages->answers = {MsgNo};  // exit? No
        app->main->close();
        QVERIFY(app->main->isVisible());
        QCOMPARE(QString::fromStdString(FormatFrequency(GetFmPreset(TestDocument(), Layout::FmTuned))), QString("100.10000"));
        QVERIFY(app->main->windowTitle().endsWith(" *"));
    }
};

RK40_TEST_MAIN(TypedTextTest)
#include "TypedTextTest.moc"
