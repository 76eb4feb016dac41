// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "core/DataModule.h"
#include "core/Globals.h"
#include "support/GuiTestSupport.h"
#include "support/TestMain.h"
#include "ui/channels/ToneOption.h"

// Tests for the tone picker dialog: its CTCSS and DCS tables, picking by double-click or Enter,
// closing without a tone, placement, and localised captions.
class ToneOptionTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Double-clicks a cell the way the window system reports it: a click,
    // then a press that comes as a double-click.
    static void DoubleClick(QTableWidget* table, int row, int column) {
        // The centre of the cell's rectangle in viewport coordinates, where the mouse events must
        // be sent.
        const QPoint at = table->visualItemRect(table->item(row, column)).center();
        QWidget* viewport = table->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase() { InitDataModule(dir.path().toStdString() + "/"); }

    // Opened from a child window, the picker sits on the main window's centre.
    void thePickerIsCentredOnTheMainWindow() {
        QMainWindow main;
        // The picker's centre must end within 4 pixels (Manhattan distance) of this window's
        // centre.
        main.setGeometry(100, 80, 1000, 700);
        auto* child = new QWidget;
        main.setCentralWidget(child);
        main.show();
        // The parent is the central widget, not the main window itself.
        TfToneOption picker(child);
        picker.show();
        // The layout settles the final size.
        QTRY_VERIFY((picker.geometry().center() - main.geometry().center()).manhattanLength() <= 4);
    }

    void tablesHoldThePickersOwnCodes() {
        TfToneOption picker;
        picker.show();
        // Table 0 is CTCSS, 1 is DCS normal and 2 is DCS inverted, the same indices that Kind
        // takes.
        QTableWidget* ctcss = picker.Table(0);
        // Columns come in threes (number, tone, code), five groups of 9 rows. The last group has
        // empty cells after its sixth row.
        QCOMPARE(ctcss->rowCount(), 9);
        QCOMPARE(ctcss->columnCount(), 15);
        QCOMPARE(ctcss->item(0, 0)->text(), QString("01"));
        QCOMPARE(ctcss->item(8, 1)->text(), QString("88.5"));
        QCOMPARE(ctcss->item(8, 2)->text(), QString("YB"));
        QCOMPARE(ctcss->item(5, 13)->text(), QString("254.1"));  // text 41: group 5, row 6
        QCOMPARE(ctcss->item(6, 13)->text(), QString());
        QCOMPARE(ctcss->columnWidth(1), 47);
        QCOMPARE(ctcss->item(0, 0)->background().color(), QColor(249, 141, 227));
        QTableWidget* dcsN = picker.Table(1);
        // Columns come in pairs with the codes in the odd columns, eight pairs of 11 rows.
        QCOMPARE(dcsN->rowCount(), 11);
        QCOMPARE(dcsN->columnCount(), 16);
        QCOMPARE(dcsN->item(0, 1)->text(), QString("D023N"));
        QCOMPARE(dcsN->item(7, 15)->text(), QString("D754N"));  // text 84 + 45: group 8, row 8
        QStringList codes;
        // Collects every code from the odd columns to find one from the middle of the list.
        for (int c = 1; c < 16; c += 2)
            for (int r = 0; r < 11; ++r) codes << dcsN->item(r, c)->text();
        QVERIFY(codes.contains("D525N"));
        QCOMPARE(picker.Table(2)->item(0, 1)->text(), QString("D023I"));
        QVERIFY(ctcss->isVisible());
        // Only the CTCSS table is visible at first.
        QVERIFY(!dcsN->isVisible());
        QCOMPARE(picker.CodeGroup()->title(), QString("CTCSS"));
    }

    void pickingReturnsTheToneOrNothing() {
        {
            TfToneOption picker;
            picker.show();
            DoubleClick(picker.Table(0), 8, 0);  // the number "09"
            DoubleClick(picker.Table(0), 8, 2);  // the code "YB"
            QVERIFY(picker.isVisible());
            // The double-clicks on the number and code columns left the dialog open; only the tone
            // column picks and accepts.
            DoubleClick(picker.Table(0), 8, 1);
            QCOMPARE(picker.SelectedTone, QString("88.5"));
            QCOMPARE(picker.result(), int(QDialog::Accepted));
        }
        {
            TfToneOption picker;
            picker.show();
            picker.Kind(2)->click();
            QVERIFY(picker.Table(2)->isVisible());
            QVERIFY(!picker.Table(0)->isVisible());
            QCOMPARE(picker.CodeGroup()->title(), QString("DCS-I"));
            DoubleClick(picker.Table(2), 0, 1);
            QCOMPARE(picker.SelectedTone, QString("D023I"));
        }
        {
            TfToneOption picker;
            picker.show();
            DoubleClick(picker.Table(0), 8, 13);  // one of the empty cells at the end
            QCOMPARE(picker.SelectedTone, QString());
            // An empty cell closes the dialog with no tone.
            QVERIFY(!picker.isVisible());
        }
    }

    // Every tone and code whole in its cell, every table whole in the dialog.
    void codesAreShownWholeAndTheTablesFit() {
        TfToneOption picker;
        picker.show();
        for (int kind = 0; kind < 3; ++kind) {
            picker.Kind(kind)->click();
            QTableWidget* table = picker.Table(kind);
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c) {
                    QTableWidgetItem* cell = table->item(r, c);
                    // The text's pixel width in the cell's own font; 4 pixels of margin are
                    // required.
                    const int needed = QFontMetrics(cell->font()).horizontalAdvance(cell->text());
                    QVERIFY2(needed + 4 <= table->columnWidth(c), qPrintable(cell->text()));
                }
            // The table's rectangle, in dialog coordinates, must lie inside the dialog.
            const QRect inDialog(table->mapTo(&picker, QPoint(0, 0)), table->size());
            QVERIFY(picker.rect().contains(inDialog));
        }
    }

    void theCallersToneIsMarked_data() {
        QTest::addColumn<QString>("tone");
        QTest::addColumn<int>("kind");
        QTest::newRow("CTCSS") << "88.5" << 0;
        QTest::newRow("DCS normal") << "D023N" << 1;
        // The input is lower-case; the marked cell and the picked tone are upper-case.
        QTest::newRow("DCS inverted") << "d754i" << 2;
    }
    void theCallersToneIsMarked() {
        QFETCH(QString, tone);
        QFETCH(int, kind);
        TfToneOption picker;
        // Set before show, so the dialog opens on that tone's kind and table.
        picker.SetCurrentTone(tone);
        picker.show();
        QVERIFY(picker.Kind(kind)->isChecked());
        QVERIFY(picker.Table(kind)->isVisible());
        QTableWidgetItem* current = picker.Table(kind)->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(), tone.toUpper());
        // The marked cell uses the palette's highlight colour.
        QCOMPARE(current->background().color(), picker.palette().color(QPalette::Highlight));
        // Enter picks the marked tone.
        QTest::keyClick(picker.Table(kind), Qt::Key_Return);
        QCOMPARE(picker.SelectedTone, tone.toUpper());
        QCOMPARE(picker.result(), int(QDialog::Accepted));
    }

    void escapeAndCancelCloseWithoutATone() {
        for (bool escape : {true, false}) {
            TfToneOption picker;
            // A value that matches no cell.
            picker.SetCurrentTone("None");
            picker.show();
            if (escape)
                QTest::keyClick(&picker, Qt::Key_Escape);
            else
                picker.findChild<QPushButton*>("btnCancel")->click();
            QVERIFY(!picker.isVisible());
            QCOMPARE(picker.result(), int(QDialog::Rejected));
            QCOMPARE(picker.SelectedTone, QString());
        }
    }

    void captionOfTheCodeGroupIsLocalised() {
        // Writes a language file with two picker captions into the temporary data directory set in
        // initTestCase.
        WriteText(dir.filePath("Deutsch.Ini"), "[fToneOption]\nlbSel.1=DCS normal\nrDCSN.Caption=DCS-N (normal)\n");
        All().LanguageId = 1;
        All().LanguageName = "Deutsch";
        TfToneOption picker;
        picker.show();
        picker.Kind(1)->click();
        QCOMPARE(picker.CodeGroup()->title(), QString("DCS normal"));
        QCOMPARE(picker.Kind(1)->text(), QString("DCS-N (normal)"));
        // The language id is set back to 0 after the checks.
        All().LanguageId = 0;
    }
};

RK40_TEST_MAIN(ToneOptionTest)
#include "ToneOptionTest.moc"
