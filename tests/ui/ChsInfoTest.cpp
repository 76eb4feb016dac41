// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include "support/TestMain.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsInfo.h"

// Drives the memory-channels grid the way a user would, with keys, clicks, paste and drop-down
// lists. The tests check the grid text, the 32-byte channel records, the two flag tables read
// through IsFlagClear, and the messages shown. Start builds the scripted message sink and the
// main-window fixture, optionally with settings and a language file, and finds the grid editor.
// cleanup drops both after each test. Cell, Select and Press turn a channel number and a logical
// column into a grid position. Type and Enter carry an in-cell edit through to its commit.
// OpenList and Pick work the drop-down that a list column opens.
class ChsInfoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;
    TfChsInfo* grid = nullptr;

    // The default settings name only a port. Tests that need translated titles and lists pass
    // other settings plus the text of a language file.
    void Start(const std::string& settings = "Com=COM1\n", const std::string& language = "") {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>(settings, language);
        grid = dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels));
        QVERIFY(grid);
    }

    // Grid rows count from zero while channels count from one. Logical column ids are mapped to
    // view columns by GridColumn, which gives -1 for a column that is not shown.
    QModelIndex Cell(int channel, int column) {
        return grid->Model()->index(channel - 1, grid->GridColumn(column));
    }
    QString Text(int channel, int column) { return grid->CellText(channel, column); }
    // A record is 32 bytes at 32 * channel - 16, so channel 3 covers bytes 80 to 111.
    std::vector<std::uint8_t> Record(int channel) {
        const auto at = TestDocument().Image.begin() + 32 * channel - 16;
        return {at, at + 32};
    }

    // Clicks the centre of the cell as drawn, so the grid receives a real mouse press on its
    // viewport.
    void Press(int channel, int column) {
        TChannelTable* table = grid->Grid();
        const QRect r = table->visualRect(Cell(channel, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Makes the cell current without a click (a click on the current list cell opens it).
    void Select(int channel, int column) {
        grid->Grid()->setCurrentCell(channel - 1, grid->GridColumn(column));
        grid->Grid()->setFocus();
    }
    // Types into the cell as a user would: the first key starts the editor and
    // replaces the text; an empty text clears it through F2. Enter commits.
    QLineEdit* Type(int channel, int column, const QString& text, bool enter = true) {
        Select(channel, column);
        TChannelTable* table = grid->Grid();
        if (text.isEmpty()) {
            QTest::keyClick(table, Qt::Key_F2);
        } else {
            // Only the first character goes to the grid; that key opens the editor. The rest is
            // typed into the editor through text.mid(1), which is empty for a one-character text.
            QTest::keyClick(table, text[0].toLatin1());
        }
        QLineEdit* editor = table->OpenEditor();
        // When no editor opened, for instance on a cell that is not editable, nothing more is
        // typed and the caller gets null.
        if (!editor) return nullptr;
        // F2 opens the editor on the existing text, so that text is selected and erased with
        // Backspace to commit an empty value.
        if (text.isEmpty()) {
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Backspace);
        }
        QTest::keyClicks(editor, text.mid(1));
        if (enter) Enter(editor);
        return editor;
    }
    // The view commits an edit ended by Enter through its event queue.
    static void Enter(QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Opens the cell's list with F4; null when the cell has no list to open.
    QComboBox* OpenList(int channel, int column) {
        Select(channel, column);
        QTest::keyClick(grid->Grid(), Qt::Key_F4);
        QComboBox* list = grid->ListOf(column);
        // A list counts as open only once it is visible. A deleted channel's Power cell opens
        // none.
        return list && list->isVisible() ? list : nullptr;
    }
    // Picks an item in the open drop-down as the keyboard does.
    static void Pick(QComboBox* list, int index) {
        // Sets the highlighted row in the popup view, then presses Return to accept it as a
        // keyboard choice. processEvents lets the resulting commit run.
        list->view()->setCurrentIndex(list->model()->index(index, 0));
        QTest::keyClick(list->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

private slots:
    void cleanup() {
        app.reset();
        messages.reset();
    }

    void layoutOfTheGrid() {
        Start();
        TChannelTable* table = grid->Grid();
        // The grid shows 15 columns over 128 channel rows. Voice mode is not among the columns
        // shown.
        QCOMPARE(table->model()->columnCount(), 15);
        QCOMPARE(table->model()->rowCount(), 128);
        QCOMPARE(grid->width(), 1035);
        QStringList titles;
        // Some header titles span two lines, so newlines are turned into spaces before comparing.
        for (int c = 0; c < 15; ++c) titles << table->model()->headerData(c, Qt::Horizontal).toString().replace('\n', ' ');
        QCOMPARE(titles, QStringList({"No.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc", "TX Power",
                                      "W/N", "Scan Add", "Busy Lock", "Vox", "Epilogue", "PTT ID", "DTMF", "NAME",
                                      "ID Code"}));
        QCOMPARE(grid->GridColumn(ColPower), 5);
        QCOMPARE(grid->GridColumn(ColVoiceMode), -1);
        QCOMPARE(table->model()->index(15, 0).data().toString(), QString("16"));
        // Row backgrounds differ between channels 15 and 16 but match for channels 16 and 32.
        QVERIFY(Cell(16, ColRxFreq).data(Qt::BackgroundRole) != Cell(15, ColRxFreq).data(Qt::BackgroundRole));
        QCOMPARE(Cell(32, ColName).data(Qt::BackgroundRole), Cell(16, ColName).data(Qt::BackgroundRole));
        QCOMPARE(app->main->ClientArea()->subWindowList().size(), 1);
        QCOMPARE(grid->ListOf(ColRxTone)->count(), 263);
    }

    void typingAReceiveFrequencyCreatesTheChannel() {
        Start();
        // StartHistory(true) comes first so that Modified() afterwards reflects only the edit
        // typed below.
        TestDocument().StartHistory(true);
        Type(3, ColRxFreq, "145.025");
        QCOMPARE(Text(3, ColRxFreq), QString("145.02500"));
        QCOMPARE(Text(3, ColTxFreq), QString("145.02500"));
        QStringList shown;
        for (int c : {ColRxTone, ColTxTone, ColPower, ColWide, ColScan, ColBusyLock, ColVox, ColEpilogue, ColPttId,
                      ColDtmf, ColName, ColIdCode})
            shown << Text(3, c);
        QCOMPARE(shown, QStringList({"None", "None", "High", "Wide", "Del", "Off", "No", "On", "Off", "OFF", "", "000"}));
        // Bytes 4 to 7 repeat bytes 0 to 3, matching the transmit cell that copies the receive
        // frequency. The name bytes 18 to 24 are zero for the empty name.
        const std::vector<std::uint8_t> expected = {0x64, 0x4A, 0xDD, 0x00, 0x64, 0x4A, 0xDD, 0x00, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x0F, 0xFF, 0,    0,    0,    0,
                                                    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        QCOMPARE(Record(3), expected);
        // Creating a channel clears its flag in the table at offset 0. It leaves the flag at
        // offset 16 set, which the grid shows as "Del" under Scan Add.
        QVERIFY(IsFlagClear(TestDocument().Image, 0, 3));
        QVERIFY(!IsFlagClear(TestDocument().Image, 16, 3));
        QCOMPARE(int(TestDocument().Modified()), 1);
        QCOMPARE(All().CurrentChannel, 4);  // Enter moved on to the next row
        QVERIFY(Cell(3, ColName).flags() & Qt::ItemIsEditable);
    }

    void clearingTheReceiveFrequencyDeletesTheChannel() {
        Start();
        // The channel gets a name before deletion so the test can show that clearing the receive
        // frequency wipes every field, not just the frequency bytes.
        Type(5, ColRxFreq, "435");
        Type(5, ColName, "HOME");
        Type(5, ColRxFreq, "");
        // After deletion the record is all 0xFF and both flags are set. The cells go blank, stop
        // being editable and open no list.
        QCOMPARE(Record(5), std::vector<std::uint8_t>(32, 0xFF));
        QVERIFY(!IsFlagClear(TestDocument().Image, 0, 5));
        QVERIFY(!IsFlagClear(TestDocument().Image, 16, 5));
        for (int c : {ColRxFreq, ColTxFreq, ColPower, ColName, ColIdCode}) QCOMPARE(Text(5, c), QString());
        QVERIFY(!(Cell(5, ColName).flags() & Qt::ItemIsEditable));
        QVERIFY(!(Cell(5, ColTxFreq).flags() & Qt::ItemIsEditable));
        QVERIFY(!OpenList(5, ColPower));
    }

    // A 2 m repeater channel must not transmit on 70 cm: a frequency outside
    // the bands is refused with the bands named, and the cell keeps its value.
    void outOfBandFrequenciesAreRefused() {
        Start();
        Type(1, ColRxFreq, "145.5");
        const auto before = Record(1);
        // 146.94 lies above 146.00000, so one Caution warning appears and the transmit cell keeps
        // 145.50000.
        Type(1, ColTxFreq, "146.94");
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].title, QString("Caution"));
        QCOMPARE(messages->shown[0].text, QString("The frequecy number come amiss!\nBands: 144.00000\u2013146.00000, 430.00000\u2013440.00000 MHz"));
        QCOMPARE(messages->shown[0].kind, int(MsgWarning));
        QCOMPARE(Text(1, ColTxFreq), QString("145.50000"));
        // 50 is below every band. It raises a second warning, the receive cell is unchanged, and
        // the record still equals its earlier copy.
        Type(1, ColRxFreq, "50");
        QCOMPARE(Text(1, ColRxFreq), QString("145.50000"));
        QCOMPARE(Record(1), before);
        Type(9, ColRxFreq, "999");  // an empty channel stays empty
        QCOMPARE(Text(9, ColRxFreq), QString());
        QCOMPARE(Record(9), std::vector<std::uint8_t>(32, 0xFF));
        // The refusals of 146.94, 50 and 999 make three warnings in all.
        QCOMPARE(messages->shown.size(), 3);
        Type(1, ColRxFreq, "145.0063");  // snapped to the 1.25 kHz grid
        QCOMPARE(Text(1, ColRxFreq), QString("145.00625"));
    }

    void clearingTheTransmitFrequencyMakesAReceiveOnlyChannel() {
        Start();
        Type(2, ColRxFreq, "145.5");
        Type(2, ColTxFreq, "");
        QCOMPARE(Text(2, ColTxFreq), QString());
        const auto r = Record(2);
        // Emptying the transmit cell writes 0xFF into bytes 4 to 7. RefreshAllRows rebuilds the
        // row from the record to show the blank survives a reload.
        QCOMPARE(std::vector<std::uint8_t>(r.begin() + 4, r.begin() + 8), std::vector<std::uint8_t>(4, 0xFF));
        grid->RefreshAllRows();
        QCOMPARE(Text(2, ColTxFreq), QString());
    }

    void keyFiltersAndLengthLimits() {
        Start();
        // Passing enter = false leaves the editor open so its filtered text can be read before
        // committing: "14x5,5" becomes "145.5".
        QLineEdit* editor = Type(4, ColRxFreq, "14x5,5", false);
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("145.5"));
        Enter(editor);
        editor = Type(4, ColName, "ABCDEFGHI", false);
        QCOMPARE(editor->text(), QString("ABCDEFG"));
        Enter(editor);
        QCOMPARE(Text(4, ColName), QString("ABCDEFG"));
        // The ID editor takes digits only, so "5a" keeps "5". After the commit the cell shows the
        // code padded to "500", stored as 0x50 and 0x0F in bytes 15 and 16.
        editor = Type(4, ColIdCode, "5a", false);
        QCOMPARE(editor->text(), QString("5"));
        Enter(editor);
        QCOMPARE(Text(4, ColIdCode), QString("500"));
        QCOMPARE(int(Record(4)[15]), 0x50);
        QCOMPARE(int(Record(4)[16]), 0x0F);
    }

    // Pasted text passes the same rule as typed text.
    void pasteGoesThroughTheTextRules_data() {
        // Each row gives a logical column, the clipboard text, and what the cell must show after
        // the commit.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("frequency") << int(ColRxFreq) << "abc14x5,5" << "145.50000";
        // Letters only leave an empty transmit frequency. That decodes as -1.0, a receive-only
        // channel, with no warning.
        QTest::newRow("letters only") << int(ColTxFreq) << "abc" << "";
        QTest::newRow("name") << int(ColName) << "{~}|\u00e9AB" << "AB";
        QTest::newRow("ID code") << int(ColIdCode) << "12AB*#" << "120";
    }
    void pasteGoesThroughTheTextRules() {
        QFETCH(int, column);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        Start();
        // Channel 2 is created first so that every cell of its row can be edited.
        Type(2, ColRxFreq, "435");
        Select(2, column);
        QTest::keyClick(grid->Grid(), Qt::Key_F2);
        QLineEdit* editor = grid->Grid()->OpenEditor();
        QVERIFY(editor);
        // Selecting the editor's text makes the paste replace it rather than insert into it.
        editor->selectAll();
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(editor, QKeySequence::Paste);
        Enter(editor);
        QCOMPARE(Text(2, column), shown);
        TChannel ch;
        QVERIFY(DecodeChannel(TestDocument(), 2, ch));
        if (column == ColName) QCOMPARE(QString::fromStdString(ch.Name), shown);
        if (column == ColIdCode) QCOMPARE(QString::fromStdString(ch.IdCode), shown);
        if (column == ColTxFreq) QCOMPARE(ch.TxFreq, -1.0);
        QVERIFY(messages->shown.isEmpty());
    }

    // Bytes no tone text expresses are shown as no tone and kept.
    void anUnreadableToneSurvivesViewingAndSaving() {
        Start();
        InitChannel(TestDocument(), 4, "145.0");
        // ChannelByteOffset(4, 8) addresses byte 8 of channel 4's record, one of the two
        // receive-tone bytes that the grid shows as None here.
        TestDocument().Image[ChannelByteOffset(4, 8)] = 0x7A;
        TestDocument().Image[ChannelByteOffset(4, 9)] = 0x06;
        ScriptedFiles files;
        // The scripted file dialogs answer with tone.dat, and the list is filled again before each
        // command that asks for a file.
        files.paths = {app->Path("tone.dat")};
        app->main->ExecuteCommand(CmdSave);
        files.paths = {app->Path("tone.dat")};
        app->main->ExecuteCommand(CmdOpen);
        // The grid pointer is looked up again after the file is opened, rather than reused from
        // Start.
        grid = dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels));
        QCOMPARE(Text(4, ColRxTone), QString("None"));
        All().CurrentChannel = 4;
        app->main->ExecuteCommand(CmdChannelEdit);
        QWidget* edit = app->main->Editor(CmdChannelEdit);
        QVERIFY(edit);
        // An edit of another field in either window leaves the tone alone.
        edit->findChild<QComboBox*>("cxPwrv")->setCurrentIndex(0);
        QComboBox* power = OpenList(4, ColPower);
        QVERIFY(power);
        Pick(power, 1);
        app->main->ExecuteCommand(CmdSave);
        QFile f(app->Path("tone.dat"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The saved file is read at the same offset as in the image: 32 * 4 - 16 + 8 = 120,
        // followed by 121.
        const int at = 32 * 4 - 16 + 8;
        QCOMPARE(int(static_cast<unsigned char>(bytes[at])), 0x7A);
        QCOMPARE(int(static_cast<unsigned char>(bytes[at + 1])), 0x06);
    }

    // The cell editor commits when it loses the focus, also while the windows go away.
    void closingWhileACellIsEditedIsSafe() {
        // The test runs twice. The first pass closes the main window, answering yes to exit and no
        // to saving. The second pass destroys the fixture without closing.
        for (bool viaClose : {true, false}) {
            Start();
            app->main->activateWindow();
            // The window must be active for setFocus to give the editor the focus that the next
            // comparison requires.
            QVERIFY(QTest::qWaitForWindowActive(app->main.get()));
            Type(6, ColRxFreq, "435");
            QLineEdit* editor = Type(6, ColName, "HALF", false);
            QVERIFY(editor);
            editor->setFocus();
            QCOMPARE(QApplication::focusWidget(), editor);
            if (viaClose) {
                messages->answers = {MsgYes, MsgNo};  // exit, do not save
                app->main->close();
                QVERIFY(!app->main->isVisible());
                QCOMPARE(messages->Texts(),
                         QStringList({"Do you wish to exit program?", "Do you wish to save the changes?"}));
                // The half-typed name was committed when the editor lost the focus during the
                // close.
                QCOMPARE(Text(6, ColName), QString("HALF"));
            }
            // The main window is destroyed before the rest of the fixture.
            app->main.reset();
            app.reset();
            // Torn down without closing: nothing reaches the image from windows being destroyed.
            if (!viaClose) QCOMPARE(Record(6)[18], std::uint8_t(0));
        }
    }

    void choiceListsWriteTheRecordValue() {
        Start();
        Type(6, ColRxFreq, "145.0");
        QComboBox* power = OpenList(6, ColPower);
        QVERIFY(power);
        // Index 1 is High, the default for a new channel. The list opens exactly over the Power
        // cell of row 6.
        QCOMPARE(power->currentIndex(), 1);
        QCOMPARE(power->geometry(), grid->Grid()->visualRect(Cell(6, ColPower)));  // its own row only
        Pick(power, 0);
        QVERIFY(!power->isVisible());
        QCOMPARE(Text(6, ColPower), QString("Low"));
        // Choosing Low clears bit 0x04 of byte 12.
        QCOMPARE(Record(6)[12] & 0x04, 0);
        QCOMPARE(grid->Grid()->currentRow(), 6);  // Enter moved on to the next row
        QCOMPARE(app->main->focusWidget(), grid->Grid());  // the focus is back on the grid

        // Scan's item 0 is Add, which clears channel 6's flag in the table at offset 16.
        Pick(OpenList(6, ColScan), 0);
        QVERIFY(IsFlagClear(TestDocument().Image, 16, 6));
        QCOMPARE(Text(6, ColScan), QString("Add"));

        // Leaving the list without a change writes nothing.
        TestDocument().StartHistory(true);
        QComboBox* ptt = OpenList(6, ColPttId);
        QTest::keyClick(ptt->view(), Qt::Key_Escape);
        QVERIFY(!ptt->isVisible());
        QCOMPARE(int(TestDocument().Modified()), 0);

        // The arrow of the current list cell opens it, as does a second click.
        Select(6, ColVox);
        // ListArrow takes the zero-based row, so 5 stands for channel 6.
        const QRect arrow = grid->ListArrow(5, grid->GridColumn(ColVox));
        QTest::mouseClick(grid->Grid()->viewport(), Qt::LeftButton, {}, arrow.center());
        QVERIFY(grid->ListOf(ColVox)->isVisible());
        QTest::keyClick(grid->ListOf(ColVox)->view(), Qt::Key_Escape);
        // Channel 6's Busy Lock cell is not current yet, so the first press only selects it and
        // the second opens its list.
        Press(6, ColBusyLock);
        QVERIFY(!grid->ListOf(ColBusyLock)->isVisible());
        Press(6, ColBusyLock);
        QVERIFY(grid->ListOf(ColBusyLock)->isVisible());
        QTest::keyClick(grid->ListOf(ColBusyLock)->view(), Qt::Key_Escape);
        QCOMPARE(int(TestDocument().Modified()), 0);
    }

    void tonesArePickedTypedAndNormalised() {
        Start();
        Type(7, ColRxFreq, "145.0");
        QComboBox* tones = OpenList(7, ColRxTone);
        QVERIFY(tones);
        QCOMPARE(tones->currentText(), QString("None"));
        Pick(tones, 9);  // 88.5
        QCOMPARE(Text(7, ColRxTone), QString("88.5"));
        QCOMPARE(int(Record(7)[8]), 0x85);
        QCOMPARE(int(Record(7)[9]), 0x08);

        // Typing replaces what the cell shows ("None" + "88.5" is 88.5, not "None88.5").
        struct Case {
            const char* typed;
            const char* shown;
            std::uint8_t lo, hi;
        } cases[] = {{"88.5", "88.5", 0x85, 0x08}, {"d23", "D230N", 0x30, 0x82}, {"8", "30.0", 0x00, 0x03},
                     {"d754i", "D754I", 0x54, 0xC7}, {"x#8", "30.0", 0x00, 0x03}};
        // Each case types into the transmit tone and checks the text shown and bytes 10 and 11.
        // Both "8" and "x#8" end as "30.0", and "d754i" becomes "D754I".
        for (const Case& c : cases) {
            Type(7, ColTxTone, c.typed);
            QCOMPARE(Text(7, ColTxTone), QString(c.shown));
            QCOMPARE(int(Record(7)[10]), int(c.lo));
            QCOMPARE(int(Record(7)[11]), int(c.hi));
        }
        // Item 0 means no tone, stored as 0xFF in byte 11.
        Pick(OpenList(7, ColTxTone), 0);
        QCOMPARE(Text(7, ColTxTone), QString("None"));
        QCOMPARE(int(Record(7)[11]), 0xFF);
    }

    void hideEditorsCommitsWhatIsBeingTyped() {
        Start();
        // With enter = false the editor stays open holding "146" until some other action ends the
        // edit.
        Type(8, ColRxFreq, "146", false);
        app->main->ExecuteCommand(CmdCascade);  // any command first closes the editors
        QCOMPARE(Text(8, ColRxFreq), QString("146.00000"));
        // The commit created channel 8, so its flag at offset 0 is now clear and no editor remains
        // open.
        QVERIFY(IsFlagClear(TestDocument().Image, 0, 8));
        QVERIFY(!grid->Grid()->OpenEditor());
    }

    void languageFileRetitlesColumnsAndTranslatesLists() {
        // ColShow.18 gives the Name column width 80, and the bar in "Name|Text" becomes a line
        // break in the header. The cxPwrv and cxDcts entries translate list items.
        Start(GermanSettings,
              "[fChsInfo]\nColShow.18=080@Name|Text\nColShow.4=080@Ablage\ncxPwrv.0=Niedrig\ncxPwrv.1=Hoch\n"
              "cxDcts.0=Kein\ncxDcts.1=sixty-seven\n");
        const int name = grid->GridColumn(ColName);
        QCOMPARE(grid->Grid()->columnWidth(name), 80);
        QCOMPARE(grid->HeaderText(ColName), QString("Name\nText"));
        // GridColumn(ColOffset) is -1 with these settings, and the grid is 15 wider than the
        // default 1035.
        QCOMPARE(grid->GridColumn(ColOffset), -1);
        QCOMPARE(grid->width(), 1035 + 15);
        Type(9, ColRxFreq, "145.0");
        QCOMPARE(Text(9, ColPower), QString("Hoch"));
        QCOMPARE(Text(9, ColRxTone), QString("Kein"));
        // Item 0 takes "Kein", but item 1 keeps "67.0" although the file gives "sixty-seven".
        QCOMPARE(grid->ListOf(ColRxTone)->itemText(1), QString("67.0"));
        Pick(OpenList(9, ColRxTone), 1);
        QCOMPARE(Text(9, ColRxTone), QString("67.0"));
        Pick(OpenList(9, ColRxTone), 0);
        QCOMPARE(int(Record(9)[9]), 0xFF);  // the localised "None" means no tone
    }

    // A tone cell opened on "None" and committed unchanged keeps no tone:
    // the editor shows the cell's text whole, however long the language
    // file's "None" and whatever the tone rule lets one type.
    void anUnchangedNoneStaysNoTone_data() {
        QTest::addColumn<QString>("none");
        QTest::newRow("English") << "None";
        QTest::newRow("longer than a tone") << "Ninguno";
    }
    void anUnchangedNoneStaysNoTone() {
        QFETCH(QString, none);
        // The language file replaces only the none text of the tone list. The test checks that the
        // editor opens on that text whole, seven characters for "Ninguno". Committing it unchanged
        // leaves bytes 10 and 11 at 0xFF.
        Start(GermanSettings, "[fChsInfo]\ncxDcts.0=" + none.toStdString() + "\n");
        Type(9, ColRxFreq, "145.0");
        QCOMPARE(Text(9, ColTxTone), none);
        Select(9, ColTxTone);
        QTest::keyClick(grid->Grid(), Qt::Key_F2);
        QLineEdit* editor = grid->Grid()->OpenEditor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), none);
        Enter(editor);
        QCOMPARE(Text(9, ColTxTone), none);
        QCOMPARE(int(Record(9)[10]), 0xFF);
        QCOMPARE(int(Record(9)[11]), 0xFF);
    }

    // A language file's absurd width is held to one a screen can show.
    void aHugeColumnWidthIsClamped() {
        // A width of 2147483647 must end between 1 and 600, and the whole grid must stay below
        // 2000.
        Start(GermanSettings, "[fChsInfo]\nColShow.18=2147483647@Name\n");
        const int name = grid->GridColumn(ColName);
        QVERIFY(grid->Grid()->columnWidth(name) <= 600);
        QVERIFY(grid->Grid()->columnWidth(name) > 0);
        QVERIFY(grid->width() < 2000);
    }
};

RK40_TEST_MAIN(ChsInfoTest)
#include "ChsInfoTest.moc"
