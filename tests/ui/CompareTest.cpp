// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "support/TestMain.h"
#include "core/ChannelCodec.h"
#include "core/Globals.h"
#include "core/SettingsTable.h"
#include "files/DataFile.h"
#include "support/MainWindowFixture.h"
#include "ui/ChannelViews.h"
#include "ui/CommandTags.h"
#include "ui/Compare.h"
#include "ui/CompareModel.h"
#include "ui/channels/ChsInfo.h"

// File > Compare With...: the differences between the data in the window and
// a file, listed, filtered, sorted, copied, and opened where they belong.
class CompareTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    // Supplies the answers to the file dialogs: Open sets its paths, and the test reads back which
    // dialogs were asked.
    std::unique_ptr<ScriptedFiles> files;
    std::unique_ptr<MainWindowFixture> app;

    // Takes the text by value and hands it to SetChannelColumn as a named string, so callers can
    // pass literals.
    static void Column(RadioDocument& doc, int channel, int column, std::string text) {
        SetChannelColumn(doc, channel, column, text);
    }

    // The window's data has channel 7; the file also has channel 12, channel
    // 7 at low power, another squelch level and frequency mode A at low power.
    TfCompare* CompareWithChangedFile() {
        // The window's own document gets channel 7 at 145.5. The grid is reopened so it shows that
        // channel before any comparison starts.
        InitChannel(TestDocument(), 7, "145.5");
        app->main->RefreshViews(ReopenGrid);
        // A copy of the window's data after channel 7 was added, so the only differences are the
        // changes made below.
        RadioDocument other = TestDocument();
        // Power 0 is what the list later shows as "Low" against the window's "High".
        Column(other, 7, ColPower, "0");
        InitChannel(other, 12, "146");
        // This gives the "Frequency mode A | TX Power" row.
        Column(other, Layout::VfoA, ColPower, "0");
        // The squelch level is decoded, set to 2 and stored back. The copy test expects the
        // window's side to read 5.
        SettingValues values = DecodeSettings(other, "opt");
        values["cxSqlLv"] = {2, {}};
        StoreSetting(other, "opt", values, "cxSqlLv");
        // The squelch's window stores its other fields too: the same on both sides.
        values = DecodeSettings(TestDocument(), "opt");
        StoreSetting(TestDocument(), "opt", values, "cxSqlLv");
        WriteDataFile(other, app->Path("other.dat").toStdString());
        return Open("other.dat");
    }

    // Scripts the file dialog to return the given path and runs Compare With. It returns the
    // compare window among the main window's children, or null when none opened, as for a refused
    // file.
    TfCompare* Open(const QString& name) {
        files->paths = {app->Path(name)};
        app->main->ExecuteCommand(CmdCompareWith);
        auto* window = app->main->findChild<TfCompare*>();
        return window;
    }

    // Reads each row in the order the view currently shows it, after sorting and filtering, as
    // "Where | Field". A whole-channel row such as channel 12 has an empty field.
    static QStringList Shown(TfCompare* window) {
        QStringList rows;
        for (int row = 0; row < window->gvRows->model()->rowCount(); ++row)
            rows << window->gvRows->model()->index(row, CompareModel::WhereColumn).data().toString() + " | " +
                        window->gvRows->model()->index(row, CompareModel::FieldColumn).data().toString();
        return rows;
    }

    // A plain click first makes the cell current. The double click then opens the row.
    static void DoubleClick(QTableView* view, int row) {
        const QRect cell = view->visualRect(view->model()->index(row, CompareModel::FieldColumn));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

private slots:
    // Runs before each test, so every test starts with fresh scripts and a fresh main window.
    void init() {
        messages = std::make_unique<ScriptedMessages>();
        files = std::make_unique<ScriptedFiles>();
        app = std::make_unique<MainWindowFixture>();
    }
    // Tears down in the reverse order of init, so the main window goes before the scripted dialogs
    // and messages it may use.
    void cleanup() {
        app.reset();
        files.reset();
        messages.reset();
    }

    void theListNamesEveryDifferenceAndBothSides() {
        TfCompare* window = CompareWithChangedFile();
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Compare: the data in the window and other.dat"));
        // The four differences are channel 7's power, channel 12, frequency mode A's power and the
        // squelch level.
        QCOMPARE(window->lbSummary->text(), QString("Differences: 4."));
        QCOMPARE(Shown(window), (QStringList{"Channel 7 | TX Power", "Channel 12 | ", "Frequency mode A | TX Power",
                                             "Optional Function | Squelch level"}));
        QAbstractItemModel* rows = window->gvRows->model();
        QCOMPARE(rows->headerData(CompareModel::BeforeColumn, Qt::Horizontal).toString(), QString("the data in the window"));
        QCOMPARE(rows->headerData(CompareModel::AfterColumn, Qt::Horizontal).toString(), QString("other.dat"));
        // Row 0 is channel 7. Row 1 is channel 12, which is empty in the window and "in use" in
        // the file.
        QCOMPARE(rows->index(0, CompareModel::BeforeColumn).data().toString(), QString("High"));
        QCOMPARE(rows->index(0, CompareModel::AfterColumn).data().toString(), QString("Low"));
        QCOMPARE(rows->index(1, CompareModel::BeforeColumn).data().toString(), QString());
        QCOMPARE(rows->index(1, CompareModel::AfterColumn).data().toString(), QString("in use"));
        // A successful comparison shows no message box.
        QVERIFY(messages->shown.isEmpty());
    }

    // Channels sort by number, not as text; any column sorts both ways.
    void sortingAndFilteringByKind() {
        TfCompare* window = CompareWithChangedFile();
        QVERIFY(window);
        // In descending order, a numeric sort gives Optional Function, Frequency mode A, Channel
        // 12, Channel 7. A text sort would put "Channel 7" before "Channel 12".
        window->gvRows->sortByColumn(CompareModel::WhereColumn, Qt::DescendingOrder);
        QCOMPARE(Shown(window).first(), QString("Optional Function | Squelch level"));
        QCOMPARE(Shown(window).at(2), QString("Channel 12 | "));
        // Ascending by field, channel 12's empty field comes first, then "Squelch level", then the
        // two "TX Power" rows.
        window->gvRows->sortByColumn(CompareModel::FieldColumn, Qt::AscendingOrder);
        QCOMPARE(Shown(window).first(), QString("Channel 12 | "));
        QCOMPARE(Shown(window).at(1), QString("Optional Function | Squelch level"));
        // Back to the default order, so the filter expectations below follow Where ascending.
        window->gvRows->sortByColumn(CompareModel::WhereColumn, Qt::AscendingOrder);

        // Each kind index maps to the rows it keeps. Index 0 shows all four rows again, and index
        // 4 matches none of these differences.
        const QList<std::pair<int, QStringList>> filters = {
            {1, {"Channel 7 | TX Power", "Channel 12 | "}},
            {2, {"Frequency mode A | TX Power"}},
            {3, {"Optional Function | Squelch level"}},
            {4, {}},
            {0, {"Channel 7 | TX Power", "Channel 12 | ", "Frequency mode A | TX Power", "Optional Function | Squelch level"}},
        };
        // Each index change refilters at once, so the rows can be read straight after.
        for (const auto& [item, expected] : filters) {
            window->cxKind->setCurrentIndex(item);
            QCOMPARE(Shown(window), expected);
        }
    }

    // A channel row selects the channel (and its column) in the grid; a
    // settings row opens its window; the frequency mode row opens its editor.
    void openingARowShowsWhereItBelongs() {
        TfCompare* window = CompareWithChangedFile();
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        // The memory channels grid is already open, because CompareWithChangedFile reopened it.
        auto* grid = dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels));
        QVERIFY(grid);
        // Row 1 is channel 12. Row 0 is channel 7, and it also puts the grid's current cell on the
        // power column.
        DoubleClick(window->gvRows, 1);
        QCOMPARE(All().CurrentChannel, 12);
        DoubleClick(window->gvRows, 0);
        QCOMPARE(All().CurrentChannel, 7);
        QCOMPARE(grid->Grid()->currentIndex().column(), grid->GridColumn(ColPower));
        // The Optional Function window is not open until its settings row is opened.
        QVERIFY(!app->main->Editor(CmdOptional));
        DoubleClick(window->gvRows, 3);
        QVERIFY(app->main->Editor(CmdOptional));
        DoubleClick(window->gvRows, 2);
        QVERIFY(app->main->Editor(CmdFreqChannel));
        QVERIFY(messages->shown.isEmpty());
    }

    void copyingGivesTheRowsAsText() {
        TfCompare* window = CompareWithChangedFile();
        QVERIFY(window);
        // The format is one line per row: "Where, Field: before → after". A whole-channel row
        // instead names the only side that has it.
        const QString all = QString::fromUtf8("Channel 7, TX Power: High \u2192 Low\n"
                                              "Channel 12: only in other.dat\n"
                                              "Frequency mode A, TX Power: High \u2192 Low\n"
                                              "Optional Function, Squelch level: 5 \u2192 2\n");
        // The button copies every row. The Copy key with row 3 selected copies only that row.
        window->btnCopy->click();
        QCOMPARE(QApplication::clipboard()->text(), all);
        window->gvRows->selectRow(3);
        window->gvRows->setFocus();
        QTest::keySequence(window->gvRows, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("Optional Function, Squelch level: 5 \u2192 2\n"));
    }

    // The same data says so; a file of another model is refused with the program's message.
    void theSameDataAndAnotherModel() {
        // An unchanged copy of the window's data must give no rows.
        WriteDataFile(TestDocument(), app->Path("same.dat").toStdString());
        TfCompare* window = Open("same.dat");
        QVERIFY(window);
        QCOMPARE(window->lbSummary->text(), QString("The two hold the same data."));
        QCOMPARE(window->gvRows->model()->rowCount(), 0);
        // Waits until the closed window is gone, so the next Open cannot find this one with
        // findChild.
        window->close();
        QTRY_VERIFY(!app->main->findChild<TfCompare*>());

        // A file with a header unlike the window's model. Open must return null and show only the
        // model error.
        QByteArray foreign(4768, char(0xFF));
        foreign.replace(0, 5, "PZZ99");
        QFile f(app->Path("foreign.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(foreign);
        f.close();
        QVERIFY(!Open("foreign.dat"));
        QCOMPARE(messages->Texts(), QStringList{QString::fromStdString(Lang().ModError)});
        // One open dialog was asked for each of the two Open calls.
        QCOMPARE(files->asked, (QStringList{"open", "open"}));
    }
};

RK40_TEST_MAIN(CompareTest)
#include "CompareTest.moc"
