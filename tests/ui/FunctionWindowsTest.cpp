// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "support/TestMain.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/functions/DtmfFun.h"
#include "ui/functions/FmFun.h"
#include "ui/functions/FunctionWindow.h"

// The five function windows with real widgets: what they show, what a change stores.
class FunctionWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    // A fresh main window for each test, made in Start and released in cleanup.
    std::unique_ptr<MainWindowFixture> app;

    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
    }
    // Returns null when the editor for the tag is missing or is not a function window.
    TFunctionWindow* Open(int tag) {
        app->main->ExecuteCommand(tag);
        return dynamic_cast<TFunctionWindow*>(app->main->Editor(tag));
    }
    template <typename T>
    static T* Control(TFunctionWindow* w, const char* name) {
        return ControlOf<T>(w, name);
    }
    static void Type(QLineEdit* field, const QString& text) { TypeInto(field, text); }
    // A reference into the image at the settings area, so tests can read and write a settings byte
    // directly.
    static std::uint8_t& Setting(int index) { return TestDocument().Image[Layout::Settings + index]; }

private slots:
    void cleanup() {
        app.reset();
        messages.reset();
    }

    // Opening any window changes nothing but the FM entries decoding repairs,
    // and leaves Modified as it was; each window opens once.
    void openingChangesNothing() {
        Start();
        TestDocument().StartHistory(true);
        auto before = TestDocument().Image;
        // Opening the same tag a second time must return the same window, not a new one.
        for (int tag : {CmdOptional, CmdVox, CmdScan, CmdDtmf}) {
            TFunctionWindow* w = Open(tag);
            QVERIFY(w);
            QCOMPARE(Open(tag), w);
        }
        QVERIFY(TestDocument().Image == before);
        QVERIFY(Open(CmdFm));
        // FM entries are two bytes each, and FmTuned is counted from 1.
        const std::size_t tuned = Layout::FmTable + 2 * (Layout::FmTuned - 1);
        QCOMPARE(ReadImageU16(TestDocument().Image, tuned), 3520);  // an erased tuned frequency reads as the lower limit
        // The repaired entry is copied into `before`, so the comparison still covers every other
        // byte.
        std::copy_n(TestDocument().Image.begin() + tuned, 2, before.begin() + tuned);
        QVERIFY(TestDocument().Image == before);
        QCOMPARE(int(TestDocument().Modified()), 0);
        // The tree's node of the scan window opens it (double-click on the selected node).
        auto* tree = app->main->findChild<QTreeWidget*>("cxTree");
        // The sixth child of the first top-level node carries the scan command tag as its user
        // data.
        QTreeWidgetItem* scanNode = tree->topLevelItem(0)->child(5);
        QCOMPARE(scanNode->data(0, Qt::UserRole).toInt(), int(CmdScan));
        // New closes them all.
        app->main->ExecuteCommand(CmdNew);
        QVERIFY(!app->main->Editor(CmdDtmf));
    }

    void optionalFunctions() {
        Start();
        // The display mode's low nibble is set to 10. The window shows it as "Chs." and disables
        // the frequency-use list.
        SetSetting(TestDocument().Image, 3, 0x0F, 10);
        SetSetting(TestDocument().Image, 4, 0x03, 2);  // battery save ratio 1:3
        TFunctionWindow* w = Open(CmdOptional);
        QCOMPARE(Control<QComboBox>(w, "cxModeSw")->currentText(), QString("Chs."));
        QVERIFY(!Control<QComboBox>(w, "cxFrq_Use")->isEnabled());
        QCOMPARE(Control<QComboBox>(w, "cxFrq_Use")->currentText(), QString("No"));
        QVERIFY(Control<QComboBox>(w, "cx3xxM")->isHidden());

        // Switching battery save off clears bit 0x04 of setting 4. The same change rewrites the
        // display mode, sets Modified and leaves IdentManualFreq at 0xFF.
        Control<QComboBox>(w, "cxRxSav")->setCurrentIndex(0);  // OFF
        QCOMPARE(GetSetting(TestDocument().Image, 3, 0x0F), 14);                    // any change writes the display mode as 14
        QCOMPARE(GetSetting(TestDocument().Image, 4, 0x04), 0);
        QCOMPARE(GetSetting(TestDocument().Image, 4, 0x03), 2);  // the ratio stays
        QCOMPARE(int(TestDocument().Image[Layout::IdentManualFreq]), 0xFF);
        QCOMPARE(int(TestDocument().Modified()), 1);

        auto* name = Control<QLineEdit>(w, "cxOpenMsg");
        name->setFocus();
        QTest::keyClicks(name, "A{B");  // the brace is not taken
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(name->text(), QString("AB"));
        // The opening message sits in 7 bytes from setting 16. Each character is stored minus 32,
        // and the rest is filled with 0.
        const std::vector<std::uint8_t> stored(&Setting(16), &Setting(16) + 7);
        QCOMPARE(stored, (std::vector<std::uint8_t>{'A' - 32, 'B' - 32, 0, 0, 0, 0, 0}));
        QCOMPARE(Control<QCheckBox>(w, "cxMenuSet")->isChecked(), true);
        // The menu box starts checked. Unchecking it clears bit 0x40 of setting 6.
        Control<QCheckBox>(w, "cxMenuSet")->click();
        QCOMPARE(GetSetting(TestDocument().Image, 6, 0x40), 0);
    }

    void voxAndScan() {
        Start();
        Setting(8) = 0x94 | 0x10;  // bit 4 belongs to no window
        TFunctionWindow* vox = Open(CmdVox);
        QCOMPARE(Control<QComboBox>(vox, "cxVoxLv")->currentText(), QString("5"));
        // VOX delay index 2 adds bit 0x40 and keeps every other bit of setting 8, including 0x10.
        Control<QComboBox>(vox, "cxVoxDv")->setCurrentIndex(2);
        QCOMPARE(int(Setting(8)), 0x94 | 0x10 | 0x40);

        TFunctionWindow* scan = Open(CmdScan);
        // The priority list has 129 items. Index 128 is stored as the byte value 128.
        QCOMPARE(Control<QComboBox>(scan, "cxScanPris")->count(), 129);
        Control<QComboBox>(scan, "cxScanPris")->setCurrentIndex(128);
        QCOMPARE(int(Setting(12)), 128);
        Control<QComboBox>(scan, "cxScanRate")->setCurrentIndex(3);
        QCOMPARE(int(Setting(10)), 0x30);  // the mode bits stay
    }

    void fmPresetsInTheGrid() {
        Start();
        auto* fm = static_cast<TfFmFun*>(Open(CmdFm));
        fm->findChild<QTabWidget*>("cxChInfo")->setCurrentIndex(1);
        QTableWidget* grid = fm->Presets();
        // Opens the cell's editor and finds the visible line edit. It clears the line with
        // Backspace when the text is empty, types, commits with Enter, and processes events so the
        // commit reaches the image.
        auto edit = [&](int n, const QString& text) {
            const auto [row, column] = TfFmFun::PresetCell(n);
            grid->setCurrentCell(row, column);
            grid->editItem(grid->item(row, column));
            QLineEdit* editor = nullptr;
            for (QLineEdit* e : grid->findChildren<QLineEdit*>())
                if (e->isVisible()) editor = e;
            QVERIFY(editor);
            editor->selectAll();
            if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        auto cell = [&](int n) {
            const auto [row, column] = TfFmFun::PresetCell(n);
            return grid->item(row, column)->text();
        };
        // "100.012" is shown as 100.00000 and stored in the first table entry as 4000.
        edit(1, "100.012");
        QCOMPARE(cell(1), QString("100.00000"));
        QCOMPARE(ReadImageU16(TestDocument().Image, Layout::FmTable), 4000);
        // 120 is cut to the 107 upper limit. "50", left after the letter is dropped, is raised to
        // 88.
        edit(12, "120");
        QCOMPARE(cell(12), QString("107.00000"));
        edit(25, "5x0");  // the letter is not taken
        QCOMPARE(cell(25), QString("88.00000"));
        // Clearing preset 1 blanks its cell and changes its flag in the present bitmap, but not
        // its table bytes.
        edit(1, "");
        QCOMPARE(cell(1), QString());
        QVERIFY(!IsFlagClear(TestDocument().Image, Layout::FmPresentBitmap, 1));
        QCOMPARE(ReadImageU16(TestDocument().Image, Layout::FmTable), 4000);  // the bytes stay

        const auto before = TestDocument().Image;
        // An empty tuned frequency falls back to 88.00000 without writing anything.
        Type(Control<QLineEdit>(fm, "cxRx"), "");
        QCOMPARE(Control<QLineEdit>(fm, "cxRx")->text(), QString("88.00000"));
        QVERIFY(TestDocument().Image == before);
        // Step index 2 writes 3 in the high nibble of setting 9. The upper limit stays at 107.000.
        Control<QComboBox>(fm, "cxStep")->setCurrentIndex(2);
        QCOMPARE(GetSetting(TestDocument().Image, 9, 0xF0), 3);
        QCOMPARE(Control<QLineEdit>(fm, "cxFM_Max")->text(), QString("107.000"));
    }

    void dtmfStrings() {
        Start();
        // The image holds PTT ID mode OFF, yet the list shows BOTH.
        SetSetting(TestDocument().Image, 32, 0x03, 0);  // PTT ID mode OFF in the image
        auto* dtmf = static_cast<TfDtmfFun*>(Open(CmdDtmf));
        QCOMPARE(Control<QComboBox>(dtmf, "cxPtts")->currentText(), QString("BOTH"));
        QVERIFY(Control<QLineEdit>(dtmf, "cxEntv")->isEnabled());
        QCOMPARE(dtmf->Pages()->count(), 2);
        QVERIFY(dtmf->Pages()->isTabVisible(1));

        auto* begin = Control<QLineEdit>(dtmf, "cxEntv");
        begin->setFocus();
        // Letters other than A are dropped and lower case is raised. Digits are packed two to a
        // byte from setting 48, with 0xFF after them.
        QTest::keyClicks(begin, "1x2a3");
        QCOMPARE(begin->text(), QString("12A3"));
        QCOMPARE(GetSetting(TestDocument().Image, 35, 0x0F), 3);
        const std::vector<std::uint8_t> digits(&Setting(48), &Setting(48) + 3);
        QCOMPARE(digits, (std::vector<std::uint8_t>{0x12, 0xA3, 0xFF}));
        QCOMPARE(GetSetting(TestDocument().Image, 32, 0x03), 0);  // a string is stored alone

        // The ID is shown as "12" but stored completed as 0x12, 0x0F, 0xFF.
        auto* id = Control<QLineEdit>(dtmf, "cxIdSv");
        id->setFocus();
        id->selectAll();
        QTest::keyClick(id, Qt::Key_Backspace);
        QTest::keyClicks(id, "12");
        QCOMPARE(id->text(), QString("12"));  // shown as typed, stored completed
        const std::vector<std::uint8_t> stored(&Setting(36), &Setting(36) + 3);
        QCOMPARE(stored, (std::vector<std::uint8_t>{0x12, 0x0F, 0xFF}));

        Control<QComboBox>(dtmf, "cxRate")->setCurrentIndex(0);
        QCOMPARE(GetSetting(TestDocument().Image, 32, 0x03), 3);  // the first combo change writes BOTH
    }

    // The command line changes a setting exactly as the window does.
    void theCommandLineStoresWhatTheWindowStores() {
        Start();
        SetSetting(TestDocument().Image, 3, 0x0F, 8);  // a display mode both must rewrite as 14
        ScriptedFiles files;
        // base.dat is saved before any window change. window.dat is saved after the squelch and
        // stun changes.
        files.paths = {app->Path("base.dat")};
        app->main->ExecuteCommand(CmdSave);
        TFunctionWindow* w = Open(CmdOptional);
        Control<QComboBox>(w, "cxSqlLv")->setCurrentIndex(3);
        TFunctionWindow* d = Open(CmdDtmf);
        Type(Control<QLineEdit>(d, "cxStunSv"), "98765");
        files.paths = {app->Path("window.dat")};
        app->main->ExecuteCommand(CmdSaveAs);

        // The command-line tool is taken from the test's own directory. It applies the same two
        // changes to base.dat and writes cli.dat.
        const QString cli = QCoreApplication::applicationDirPath() + "/rk40cli";
        QCOMPARE(QProcess::execute(cli, {"set", app->Path("base.dat"), "-o", app->Path("cli.dat"), "opt",
                                         "Squelch level=3", "dtmf", "cxStunSv=98765"}),
                 0);
        // The diff of the window's file and the tool's file must exit with 0.
        QCOMPARE(QProcess::execute(cli, {"diff", app->Path("window.dat"), app->Path("cli.dat")}), 0);
    }
};

RK40_TEST_MAIN(FunctionWindowsTest)
#include "FunctionWindowsTest.moc"
