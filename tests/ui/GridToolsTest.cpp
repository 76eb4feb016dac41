// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>

#include "support/TestMain.h"
#include "core/BitCodec.h"
#include "core/ChannelEditing.h"
#include "core/ChannelFields.h"
#include "core/Globals.h"
#include "core/ImageLayout.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsInfo.h"
#include "ui/channels/SortChannels.h"

// The channel grid's tools: sorting, finding, filling a column and dragging rows.
class GridToolsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;
    TfChsInfo* grid = nullptr;

    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
        grid = dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels));
        QVERIFY(grid);
        app->main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->main.get()));
    }
    void Make(int n, const std::string& rx, const std::string& name, const std::string& tone = "") {
        bool replaced = false;
        CommitReceive(TestDocument(), n, rx, replaced);
        CommitText(TestDocument(), n, ColName, name);
        CommitTone(TestDocument(), n, ColTxTone, tone, "None");
    }
    // Channels 1..6 as the tests find them; recorded as the starting state.
    void MakeSix() {
        Make(1, "438.5", "A");
        Make(2, "144.9", "B", "88.5");
        Make(4, "438.5", "C");
        Make(5, "145.5", "D", "D023N");
        Make(6, "144.9", "E");
        TestDocument().Record("made");
        grid->RefreshAllRows();
    }
    QString Names(int first, int last) {
        QStringList names;
        for (int n = first; n <= last; ++n) names << (grid->InUse(n) ? grid->CellText(n, ColName) : QString("-"));
        return names.join(' ');
    }
    void ClickHeader(int columnNumber) {
        QHeaderView* header = grid->Grid()->horizontalHeader();
        const int section = grid->GridColumn(columnNumber);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
    }
    void Command(int tag) { app->main->ExecuteCommand(tag); }

private slots:
    void cleanup() {
        app.reset();
        messages.reset();
    }

    // A header click sorts every channel by that column, a second one the
    // other way; either is one undo step.
    void headerClickSortsAndUndoes() {
        Start();
        MakeSix();
        const auto before = TestDocument().Image;
        ClickHeader(ColRxFreq);
        QCOMPARE(Names(1, 7), QString("B E D A C - -"));
        ClickHeader(ColRxFreq);
        QCOMPARE(Names(1, 7), QString("A C D B E - -"));
        QVERIFY(app->main->History().UndoName().find("Sort Channels") != std::string::npos);
        Command(CmdUndo);
        QCOMPARE(Names(1, 7), QString("B E D A C - -"));
        Command(CmdUndo);
        QVERIFY(TestDocument().Image == before);
        QCOMPARE(Names(1, 7), QString("A B - C D E -"));
    }

    // The scan's priority channel follows its channel through a header click
    // and back through its undo.
    void aSortKeepsThePriorityChannel() {
        Start();
        MakeSix();
        SetSetting(TestDocument().Image, Layout::Setting::ScanPriority, 0xFF, 4);  // "C"
        TestDocument().Record("priority");
        ClickHeader(ColTxFreq);
        QCOMPARE(Names(1, 7), QString("B E D A C - -"));
        QCOMPARE(int(GetSetting(TestDocument().Image, Layout::Setting::ScanPriority, 0xFF)), 5);
        Command(CmdUndo);
        QCOMPARE(int(GetSetting(TestDocument().Image, Layout::Setting::ScanPriority, 0xFF)), 4);
    }

    // Edit → Sort Channels asks for the field and the direction, and sorts
    // only the selected rows when several are selected.
    void sortDialogSortsTheSelectedRows() {
        Start();
        MakeSix();
        grid->Grid()->selectionModel()->select(
            QItemSelection(grid->Model()->index(0, 0), grid->Model()->index(4, grid->Model()->columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect);
        ScriptedDialogs dialogs([](QDialog& d) {
            auto& sort = dynamic_cast<TfSortChannels&>(d);
            d.show();
            sort.cbSortBy->setCurrentIndex(sort.cbSortBy->findData(int(ColTxTone)));
            sort.rbDescending->setChecked(true);
            d.accept();
            return int(QDialog::Accepted);
        });
        Command(CmdSortChannels);
        QCOMPARE(dialogs.seen, QStringList{"fSortChannels"});
        // DCS after CTCSS after none; channel 6 stays where it was.
        QCOMPARE(Names(1, 6), QString("D B A C - E"));
    }

    // Ctrl+F opens the bar; names, frequencies and tones are found in turn
    // from the current row, around the end; Escape closes the bar.
    void findByNameFrequencyAndTone() {
        Start();
        MakeSix();
        grid->Grid()->setCurrentCell(0, 1);
        QTest::keyClick(app->main.get(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(grid->FindBar()->isVisible());
        QLineEdit* field = grid->FindField();
        QTRY_VERIFY(field->hasFocus());
        const struct {
            const char* query;
            int from;
            std::vector<int> rows;
        } steps[] = {
            {"438.5", 1, {4, 1, 4}},
            {"144.90000", 1, {2, 6, 2}},
            {"88.5", 3, {2, 2}},
            {"D023", 1, {5, 5}},
            {"e", 1, {6, 6}},
        };
        for (const auto& s : steps) {
            grid->Grid()->setCurrentCell(s.from - 1, 1);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, s.query);
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(grid->Grid()->currentRow() + 1, s.rows[0]);
            for (std::size_t i = 1; i < s.rows.size(); ++i) {
                QTest::keyClick(field, Qt::Key_F3);
                QCOMPARE(grid->Grid()->currentRow() + 1, s.rows[i]);
            }
        }
        grid->Grid()->setCurrentCell(5, 1);
        field->setText("438.5");
        QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(grid->Grid()->currentRow() + 1, 4);
        field->setText("nowhere");
        QTest::keyClick(field, Qt::Key_F3);
        QCOMPARE(grid->Grid()->currentRow() + 1, 4);
        QVERIFY(grid->findChild<QWidget*>("lFindNone")->isVisible());
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!grid->FindBar()->isVisible());
        field->setText("D023");  // F3 with the bar closed: its text again
        QTest::keyClick(grid->Grid(), Qt::Key_F3);
        QCOMPARE(grid->Grid()->currentRow() + 1, 5);
        QVERIFY(TestDocument().Image == TestDocument().History.Current());  // finding changes nothing
    }

    // An edit of one cell of several selected rows offers the value to them
    // all; Ctrl+Enter gives it without asking. Either is one undo step, and
    // each cell takes it through its own rules (an empty channel takes none).
    void fillAColumnOfTheSelectedRows() {
        Start();
        MakeSix();
        TChannelTable* table = grid->Grid();
        const int name = grid->GridColumn(ColName);
        table->setCurrentCell(0, name);
        table->selectionModel()->select(QItemSelection(grid->Model()->index(0, name), grid->Model()->index(3, name)),
                                        QItemSelectionModel::Select);
        messages->answers = {MsgYes};
        QTest::keyClicks(table, "R");
        QVERIFY(table->OpenEditor());
        QTest::keyClicks(table->OpenEditor(), "PT");
        QTest::keyClick(table->OpenEditor(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QString("Set NAME to \"RPT\" in every selected channel (1-4)?"));
        QCOMPARE(Names(1, 6), QString("RPT RPT - RPT D E"));
        QCOMPARE(QString::fromStdString(app->main->History().UndoName()), QString("Fill NAME"));
        Command(CmdUndo);
        QCOMPARE(Names(1, 6), QString("A B - C D E"));

        // A list column, picked, and Ctrl+Enter in a text column.
        const int power = grid->GridColumn(ColPower);
        table->setCurrentCell(4, power);
        table->selectionModel()->select(QItemSelection(grid->Model()->index(1, power), grid->Model()->index(4, power)),
                                        QItemSelectionModel::Select);
        messages->Clear();
        messages->answers = {MsgYes};
        QVERIFY(table->EditWithList());
        auto* list = qobject_cast<QComboBox*>(table->OpenEditorWidget());
        QVERIFY(list);
        list->setCurrentIndex(0);
        table->CommitAndCloseEditor();
        for (int n : {2, 4, 5}) QCOMPARE(grid->CellText(n, ColPower), QString("Low"));
        QCOMPARE(grid->CellText(1, ColPower), QString("High"));

        table->setCurrentCell(5, grid->GridColumn(ColRxFreq));
        table->selectionModel()->select(
            QItemSelection(grid->Model()->index(3, grid->GridColumn(ColRxFreq)), grid->Model()->index(5, grid->GridColumn(ColRxFreq))),
            QItemSelectionModel::Select);
        messages->Clear();
        QTest::keyClicks(table, "1");
        QVERIFY(table->OpenEditor());
        QTest::keyClicks(table->OpenEditor(), "45.55");
        QTest::keyClick(table->OpenEditor(), Qt::Key_Return, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->Texts().join('|')));
        for (int n : {4, 5, 6}) QCOMPARE(grid->CellText(n, ColRxFreq), QString("145.55000"));
        QCOMPARE(grid->CellText(4, ColName), QString("C"));  // the rest of each channel stays
        Command(CmdUndo);
        QCOMPARE(grid->CellText(6, ColRxFreq), QString("144.90000"));
        QCOMPARE(grid->CellText(4, ColRxFreq), QString("438.50000"));
    }

    // Selected rows dropped elsewhere move there together, as whole channels;
    // one undo step.
    void dragRowsToAnotherPlace() {
        Start();
        MakeSix();
        TChannelTable* table = grid->Grid();
        table->selectionModel()->select(
            QItemSelection(grid->Model()->index(0, 0), grid->Model()->index(1, grid->Model()->columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect);
        QVERIFY(table->dragAllowed());
        std::unique_ptr<QMimeData> data(grid->Model()->mimeData(table->selectionModel()->selectedIndexes()));
        QVERIFY(!grid->Model()->dropMimeData(data.get(), Qt::MoveAction, -1, -1, grid->Model()->index(5, 3)));
        QCOMPARE(Names(1, 6), QString("- C D A B E"));
        QCOMPARE(table->selectionModel()->selectedRows().size(), 2);
        QCOMPARE(table->selectionModel()->selectedRows().first().row(), 3);  // the moved rows stay selected
        Command(CmdUndo);
        QCOMPARE(Names(1, 6), QString("A B - C D E"));
        table->setCurrentCell(2, 3);  // a single cell, not whole rows: nothing to drag
        QVERIFY(!table->dragAllowed());
    }
};

RK40_TEST_MAIN(GridToolsTest)
#include "GridToolsTest.moc"
