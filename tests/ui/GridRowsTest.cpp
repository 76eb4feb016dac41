// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "support/TestMain.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/Globals.h"
#include "core/ImageLayout.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsInfo.h"

// Rows of the channel grid through the clipboard, the row commands and the
// main window's Import/Export Channels.
class GridRowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;
    TfChsInfo* grid = nullptr;

    // A channel's raw record bytes together with its two bitmap flags. The defaulted == compares
    // all three, so "equal" means byte for byte with the same flags.
    struct Held {
        std::vector<std::uint8_t> record;
        // Each flag holds IsFlagClear for the channel's bit. The tests treat a set bit in the
        // present bitmap as an emptied channel.
        bool present, scan;
        bool operator==(const Held&) const = default;
    };

    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
        grid = dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels));
        QVERIFY(grid);
    }
    Held Channel(int n) {
        // ChannelByteOffset(n, 0) is where channel n's record starts. Layout::RecordSize bytes
        // from there are copied.
        const auto at = TestDocument().Image.begin() + ChannelByteOffset(n, 0);
        return {{at, at + Layout::RecordSize}, IsFlagClear(TestDocument().Image, Layout::PresentBitmap, n), IsFlagClear(TestDocument().Image, Layout::ScanBitmap, n)};
    }
    // Channels with every kind of field set, as the grid would write them.
    void Fill(int n, const std::string& rx, const std::string& name) {
        bool replaced = false;
        CommitReceive(TestDocument(), n, rx, replaced);
        CommitTransmit(TestDocument(), n, "145.0", replaced);
        CommitTone(TestDocument(), n, ColRxTone, "D023I", "None");
        CommitTone(TestDocument(), n, ColTxTone, "88.5", "None");
        CommitListValue(TestDocument(), n, ColPower, 0);
        CommitListValue(TestDocument(), n, ColScan, 0);
        CommitListValue(TestDocument(), n, ColVoiceMode, 2);
        CommitListValue(TestDocument(), n, ColPttId, 3);
        CommitText(TestDocument(), n, ColName, name);
        CommitText(TestDocument(), n, ColIdCode, "4711");
    }
    QString Text(int channel, int column) {
        return grid->CellText(channel, column);
    }
    // Clicks row `first`, then extends the selection with Shift+Down.
    void SelectRows(int first, int last) {
        TChannelTable* table = grid->Grid();
        // Clicks the number column of row first - 1. Then Shift+Down is pressed last - first
        // times; for example, SelectRows(1, 4) presses it 3 times and selects rows 0 to 3.
        const QRect r = table->CellRect(first - 1, grid->GridColumn(ColNumber));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
        for (int n = first; n < last; ++n) QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    }
    // Sends a standard key sequence such as Copy, Paste or Cut, so the platform's own binding for
    // it is used.
    void Keys(const QKeySequence& keys) { QTest::keySequence(grid->Grid(), keys); }

private slots:
    void cleanup() {
        app.reset();
        messages.reset();
    }

    void copiedRowsPasteIntoOtherRowsByteForByte() {
        Start();
        Fill(1, "435.0", "ONE");
        Fill(2, "436.125", "TWO,2");
        Fill(3, "145.5", "3");
        grid->RefreshAllRows();
        // The history starts after the fills, so the Modified count below reflects only the paste.
        TestDocument().StartHistory(true);
        SelectRows(1, 4);  // channel 4 is empty and travels as such
        QCOMPARE(grid->SelectedChannels(), std::vector<int>({1, 2, 3, 4}));
        Keys(QKeySequence::Copy);
        const QString copied = QApplication::clipboard()->text();
        // The copied text begins with a tab-separated header row.
        QVERIFY2(copied.startsWith("No.\tRX Frequency\tTX Frequency\t"), qPrintable(copied));
        // A header line plus four channel lines, each ending in CRLF, gives 5.
        QCOMPARE(copied.count("\r\n"), 5);
        QCOMPARE(int(TestDocument().Modified()), 0);

        // Channel 13 now holds data, so the pasted empty fourth row must empty it.
        Fill(13, "437.0", "OLD");
        All().CurrentChannel = 10;
        // The edit window is opened on channel 10, the first pasted channel, to check below that
        // it follows the paste.
        app->main->ExecuteCommand(CmdChannelEdit);
        auto* rx = app->main->Editor(CmdChannelEdit)->findChild<QLineEdit*>("cxRxSv");
        QVERIFY(rx);
        // Row 9 is channel 10. The paste starts at the current row even though the current column
        // is the name.
        grid->Grid()->setCurrentCell(9, grid->GridColumn(ColName));
        grid->Grid()->setFocus();
        Keys(QKeySequence::Paste);
        // Channels 10 to 13 must equal channels 1 to 4, including both flags.
        for (int n = 1; n <= 4; ++n) QVERIFY2(Channel(n + 9) == Channel(n), qPrintable(QString::number(n)));
        QVERIFY(!IsFlagClear(TestDocument().Image, Layout::PresentBitmap, 13));  // the empty row emptied channel 13
        // The comma inside the name survives the round trip through the clipboard.
        QCOMPARE(Text(11, ColName), QString("TWO,2"));
        // The whole paste counts as one change.
        QCOMPARE(int(TestDocument().Modified()), 1);
        QCOMPARE(rx->text(), QString("435.00000"));  // the edit window shows the pasted channel
        QVERIFY(messages->shown.isEmpty());
    }

    void cutEmptiesTheRowsAndPasteBringsThemBack() {
        Start();
        Fill(2, "435.0", "A");
        Fill(3, "436.0", "B");
        grid->RefreshAllRows();
        // Snapshots of both channels, taken before the cut, for comparison after the paste.
        const Held two = Channel(2), three = Channel(3);
        SelectRows(2, 3);
        Keys(QKeySequence::Cut);
        // Both present bits are set, so both channels are empty.
        QVERIFY(!IsFlagClear(TestDocument().Image, Layout::PresentBitmap, 2));
        QVERIFY(!IsFlagClear(TestDocument().Image, Layout::PresentBitmap, 3));
        QCOMPARE(Text(2, ColRxFreq), QString());
        QVERIFY(messages->shown.isEmpty());  // cutting asks nothing
        // Row 1 is channel 2, where the cut rows came from.
        grid->Grid()->setCurrentCell(1, 1);
        Keys(QKeySequence::Paste);
        QVERIFY(Channel(2) == two);
        QVERIFY(Channel(3) == three);
    }

    void rowsFromASpreadsheet() {
        Start();
        // Row 19 is channel 20.
        grid->Grid()->setCurrentCell(19, 1);
        // Without a header: the grid's columns in order.
        QApplication::clipboard()->setText("1\t145.5\t145.0\tNone\t88.5\tLow\tNarrow\r\n2\t435,25\n");
        Keys(QKeySequence::Paste);
        QCOMPARE(Text(20, ColRxFreq), QString("145.50000"));
        QCOMPARE(Text(20, ColTxTone), QString("88.5"));
        QCOMPARE(Text(20, ColPower), QString("Low"));
        QCOMPARE(Text(20, ColWide), QString("Narrow"));
        // In the second row, "435,25" with a decimal comma is read as 435.25, although that row
        // has only two columns.
        QCOMPARE(Text(21, ColRxFreq), QString("435.25000"));

        // With the interchange header, and a row the radio cannot hold: asked, and No writes nothing.
        grid->Grid()->setCurrentCell(29, 1);
        const auto before = TestDocument().Image;
        // Rows in the interchange header layout. The AM row is the one refused; the message counts
        // the header as row 1, so it reports row 3.
        QApplication::clipboard()->setText("Location\tName\tFrequency\tMode\n1\tABC\t435.5\tFM\n2\tAM\t436\tAM\n");
        messages->answers = {MsgNo};
        Keys(QKeySequence::Paste);
        // Exactly one question is shown, and the scripted No leaves the image unchanged.
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->shown[0].text.contains("Row 3, Mode: the radio cannot work in mode AM (row refused)"),
                 qPrintable(messages->shown[0].text));
        QVERIFY(messages->shown[0].text.contains("Rows that cannot be taken: 1. Take the other rows?"));
        QVERIFY(TestDocument().Image == before);
        messages->answers = {MsgYes};
        // With Yes, the FM row goes to channel 30 and channel 31 stays empty.
        Keys(QKeySequence::Paste);
        QCOMPARE(Text(30, ColName), QString("ABC"));
        QCOMPARE(Text(31, ColRxFreq), QString());

        // A single value is typed into the current cell, through its text rule.
        grid->Grid()->setCurrentCell(29, grid->GridColumn(ColName));
        // The name's text rule drops the braces, so the cell shows "xyz".
        QApplication::clipboard()->setText("x{y}z");
        Keys(QKeySequence::Paste);
        QCOMPARE(Text(30, ColName), QString("xyz"));
        grid->Grid()->setCurrentCell(29, grid->GridColumn(ColPower));
        // Lower-case "low" is matched to the list entry "Low".
        QApplication::clipboard()->setText("low");
        Keys(QKeySequence::Paste);
        QCOMPARE(Text(30, ColPower), QString("Low"));
    }

    void deleteAsksBeforeEmptyingChannels() {
        Start();
        Fill(5, "435.0", "FIVE");
        Fill(6, "436.0", "SIX");
        grid->RefreshAllRows();
        const auto before = TestDocument().Image;
        // Row 4 is channel 5. A Delete on its frequency cell asks first, and No keeps the image.
        grid->Grid()->setCurrentCell(4, grid->GridColumn(ColRxFreq));
        messages->answers = {MsgNo};
        QTest::keyClick(grid->Grid(), Qt::Key_Delete);
        QCOMPARE(messages->shown.last().text, QString("Delete channel 5?"));
        QVERIFY(TestDocument().Image == before);

        // Selects channels 5 to 7. The question names only 5-6, leaving the empty channel 7 out.
        SelectRows(5, 7);
        messages->answers = {MsgYes};
        QTest::keyClick(grid->Grid(), Qt::Key_Delete);
        QCOMPARE(messages->shown.last().text, QString("Delete channel 5-6?"));
        QVERIFY(!IsFlagClear(TestDocument().Image, Layout::PresentBitmap, 5));
        QVERIFY(!IsFlagClear(TestDocument().Image, Layout::PresentBitmap, 6));

        // On a name, Delete clears the text and asks nothing.
        Fill(8, "437.0", "EIGHT");
        grid->RefreshAllRows();
        // Cleared so that the emptiness check sees only this Delete.
        messages->Clear();
        grid->Grid()->setCurrentCell(7, grid->GridColumn(ColName));
        QTest::keyClick(grid->Grid(), Qt::Key_Delete);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(Text(8, ColName), QString());
        // Only the name was cleared; channel 8 is still in use.
        QVERIFY(IsFlagClear(TestDocument().Image, Layout::PresentBitmap, 8));
    }

    void insertDeleteAndMoveRows() {
        Start();
        Fill(1, "435.0", "ONE");
        Fill(2, "436.0", "TWO");
        // Channel 128 is the last channel, as the refusal message below states.
        Fill(128, "437.0", "LAST");
        grid->RefreshAllRows();
        const Held one = Channel(1), two = Channel(2), last = Channel(128);
        const auto before = TestDocument().Image;

        grid->Grid()->setCurrentCell(1, 1);
        // Row 1 is channel 2. Inserting there would push channel 128 out, so a message is shown
        // and nothing changes.
        grid->Action("acInsertRow")->trigger();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QString("Channel 128 is in use: a row inserted above it would push it past the last channel."));
        QVERIFY(TestDocument().Image == before);

        // Row 127 is channel 128.
        grid->Grid()->setCurrentCell(127, 1);
        messages->answers = {MsgYes};
        grid->Action("acDeleteRow")->trigger();  // the last channel: emptied
        QCOMPARE(messages->shown.last().text, QString("Delete channel 128?"));
        QVERIFY(!IsFlagClear(TestDocument().Image, Layout::PresentBitmap, 128));

        grid->Grid()->setCurrentCell(1, 1);
        // With channel 128 now empty, the insert goes ahead: channel 2 becomes empty and "TWO"
        // shifts to channel 3.
        grid->Action("acInsertRow")->trigger();
        QVERIFY(Channel(1) == one);
        QVERIFY(!IsFlagClear(TestDocument().Image, Layout::PresentBitmap, 2));
        QVERIFY(Channel(3) == two);
        QCOMPARE(Text(3, ColName), QString("TWO"));

        grid->Grid()->setCurrentCell(2, 1);
        // Swaps channel 3 ("TWO") with the empty channel 2 above it.
        grid->Action("acMoveUp")->trigger();
        QVERIFY(Channel(2) == two);
        QCOMPARE(grid->Grid()->currentRow(), 1);  // the current row goes with its channel
        // Moves "TWO" back down to channel 3.
        grid->Action("acMoveDown")->trigger();
        QVERIFY(Channel(3) == two);

        grid->Grid()->setCurrentCell(1, 1);  // the empty channel 2: deleted without a question
        messages->Clear();
        // Deleting the empty row shifts the channels below up by one, which brings "TWO" back to
        // channel 2.
        grid->Action("acDeleteRow")->trigger();
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(Channel(2) == two);
        QCOMPARE(Text(2, ColName), QString("TWO"));
        QCOMPARE(int(TestDocument().Modified()), 1);
    }

    void importAndExportThroughTheFileMenu() {
        Start();
        Fill(1, "435.0", "ONE");
        Fill(2, "145.5", "TWO");
        grid->RefreshAllRows();
        // The scripted file dialogs take their answers from paths, and filters picks the file
        // type. The paths are set again before each command that asks for a file.
        ScriptedFiles files;
        const QString list = app->Path("list.csv");
        files.paths = {list};
        files.filters = {1};  // the interchange layout
        app->main->ExecuteCommand(CmdExportChannels);
        // Export asks exactly one file question, a save.
        QCOMPARE(files.asked, QStringList({"save"}));
        QVERIFY(files.offered[0].contains("Channel list, interchange columns (*.csv)"));
        QFile f(list);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The interchange layout writes a comma-separated header.
        QVERIFY(f.readAll().startsWith("Location,Name,Frequency,"));
        f.close();
        QVERIFY(messages->shown.isEmpty());

        // Into the first free channels of a fresh image.
        messages->answers = {MsgNo};  // do not save the changes
        // New asks whether to save the changes. The scripted No discards them.
        app->main->ExecuteCommand(CmdNew);
        grid = dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels));  // New opened a new grid
        // Channel 1 is taken, so a first-free import must start at channel 2.
        Fill(1, "430.0", "KEEP");
        grid->RefreshAllRows();
        messages->Clear();
        // The driver lambda picks "first free" in the import dialog and returns Accepted as its
        // result.
        ScriptedDialogs dialogs([](QDialog& d) {
            d.findChild<QRadioButton*>("rbFirstFree")->setChecked(true);
            return int(QDialog::Accepted);
        });
        files.paths = {list};
        app->main->ExecuteCommand(CmdImportChannels);
        QCOMPARE(dialogs.seen, QStringList({"fImportChannels"}));
        QCOMPARE(messages->Texts(), QStringList({"Channels imported: 2. Repaired: 0. Refused: 0."}));
        QCOMPARE(Text(1, ColName), QString("KEEP"));
        // "ONE" lands in channel 2 and "TWO" in channel 3, past the kept channel 1.
        QCOMPARE(Text(2, ColName), QString("ONE"));
        QCOMPARE(Text(3, ColRxFreq), QString("145.50000"));
        QCOMPARE(int(TestDocument().Modified()), 1);

        // In list order from a chosen channel; a cancelled dialog imports nothing.
        dialogs.driver = [](QDialog& d) {
            d.findChild<QRadioButton*>("rbFromChannel")->setChecked(true);
            d.findChild<QSpinBox*>("seFirst")->setValue(50);
            return int(QDialog::Accepted);
        };
        files.paths = {list};
        app->main->ExecuteCommand(CmdImportChannels);
        QCOMPARE(Text(51, ColName), QString("TWO"));
        // Again over the channels that now hold data: asked once, before anything changes.
        const auto held = TestDocument().Image;
        messages->Clear();
        messages->answers = {MsgNo};
        files.paths = {list};
        app->main->ExecuteCommand(CmdImportChannels);
        // Channels 50 and 51 now hold data, so one question is asked. No leaves the image exactly
        // as it was held.
        QCOMPARE(messages->Texts(), QStringList({"Replaces channels 50-51, which hold data.\nGo on?"}));
        QVERIFY(TestDocument().Image == held);
        const auto before = TestDocument().Image;
        // A rejected dialog imports nothing.
        dialogs.driver = [](QDialog&) { return int(QDialog::Rejected); };
        files.paths = {list};
        app->main->ExecuteCommand(CmdImportChannels);
        QVERIFY(TestDocument().Image == before);

        // A file that is not there: the error box, nothing changed.
        messages->Clear();
        dialogs.driver = [](QDialog&) { return int(QDialog::Accepted); };
        // A path to a file that does not exist gives exactly one error message and no change.
        files.paths = {app->Path("missing.csv")};
        app->main->ExecuteCommand(CmdImportChannels);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, int(MsgError));
        QVERIFY(TestDocument().Image == before);
    }
};

RK40_TEST_MAIN(GridRowsTest)
#include "GridRowsTest.moc"
