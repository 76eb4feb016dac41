// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "support/TestMain.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsInfo.h"

// The keyboard and the mouse in the grid and on the lists of every window:
// moving and scrolling never change stored data.
class GridKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;
    TfChsInfo* grid = nullptr;

    // Builds a fresh window for each test slot, then fills channels 1 to 3 with the same receive
    // frequency, transmit tone, power entry 0 and name. The history is started only after the
    // fills, so the tests measure later changes against these channels.
    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
        // The cast gives null if the memory-channels editor is not a TfChsInfo, and QVERIFY then
        // fails.
        grid = dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels));
        QVERIFY(grid);
        bool replaced = false;
        // Channels are numbered from 1. Rows 4 and up stay empty, and listsOpenOnlyWhenAsked
        // relies on channel 9 being empty.
        for (int n = 1; n <= 3; ++n) {
            CommitReceive(TestDocument(), n, "435.0", replaced);
            CommitTone(TestDocument(), n, ColTxTone, "67.0", "None");
            CommitListValue(TestDocument(), n, ColPower, 0);
            CommitText(TestDocument(), n, ColName, "AB");
        }
        grid->RefreshAllRows();
        TestDocument().StartHistory(true);
    }
    QString Text(int channel, int column) {
        return grid->CellText(channel, column);
    }
    // Channel numbers are 1-based and grid rows 0-based, so channel 2 is row 1. GridColumn maps a
    // logical column constant to its position in the grid. Focus goes to the grid so that key
    // clicks reach it.
    void Current(int channel, int column) {
        grid->Grid()->setCurrentCell(channel - 1, grid->GridColumn(column));
        grid->Grid()->setFocus();
    }
    // Sends one synthetic wheel event at the widget's centre. Each step is 120 units, and positive
    // steps give a negative vertical delta, which scrolls down. For example, steps 3 gives an
    // angle delta of (0, -360).
    static void Wheel(QWidget* target, int steps) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

private slots:
    // Runs after each test slot. The window goes before the scripted messages, the reverse of the
    // order in which Start creates them.
    void cleanup() {
        app.reset();
        messages.reset();
    }

    // From a tone cell and then a power cell, presses every navigation key, then wheels down and
    // back. The image must stay byte-identical and both cells keep their text.
    void movingAndScrollingChangeNothing() {
        Start();
        // A copy of the image bytes, compared once all the keys and wheels are done.
        const auto before = TestDocument().Image;
        TChannelTable* table = grid->Grid();
        for (int column : {ColTxTone, ColPower}) {
            Current(2, column);
            const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up,      Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Right,
                                    Qt::Key_Left, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End,   Qt::Key_Home};
            for (Qt::Key key : keys) {
                QTest::keyClick(table, key);
                // After each key, focus is still on the table and the current cell is selected, so
                // no editor or list took the key.
                QCOMPARE(app->main->focusWidget(), table);  // the highlighted cell has the keys
                QVERIFY(table->selectionModel()->isSelected(table->currentIndex()));
            }
            Current(2, column);
            // Three notches down, then three up, over the viewport. The column's list must still
            // be closed afterwards.
            Wheel(table->viewport(), 3);
            Wheel(table->viewport(), -3);
            QVERIFY(!grid->ListOf(column)->isVisible());
        }
        QVERIFY(TestDocument().Image == before);
        // A count of 0 means no change was recorded after the history started.
        QCOMPARE(int(TestDocument().Modified()), 0);
        QCOMPARE(Text(2, ColTxTone), QString("67.0"));
        // Power entry 0, committed in Start, shows as "Low".
        QCOMPARE(Text(2, ColPower), QString("Low"));
    }

    // Each of F4, Alt+Down, Return and Space must open the power list of channel 1. Escape must
    // close it again without a change.
    void listsOpenOnlyWhenAsked() {
        Start();
        TChannelTable* table = grid->Grid();
        QComboBox* power = grid->ListOf(ColPower);
        for (const QKeyCombination& key : {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down),
                                           QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Space)}) {
            Current(1, ColPower);
            QVERIFY(!power->isVisible());
            QTest::keyClick(table, key.key(), key.keyboardModifiers());
            // On failure, the message names the key combination that did not open the list.
            QVERIFY2(power->isVisible(), qPrintable(QKeySequence(key).toString()));
            // The closed list sits on its own cell; the row below stays in sight.
            const QRect cell = table->CellRect(0, grid->GridColumn(ColPower));
            const QRect below = table->CellRect(1, grid->GridColumn(ColPower));
            // The list's origin is mapped into viewport coordinates, so its rectangle can be
            // compared with CellRect for the same cell.
            const QRect shown(power->mapTo(table->viewport(), QPoint(0, 0)), power->size());
            QCOMPARE(shown, cell);
            // The comparison is strict: the list's bottom must lie above the top of the next row's
            // cell.
            QVERIFY(shown.bottom() < below.top());
            // Escape is sent to the list's popup view, not to the table.
            QTest::keyClick(power->view(), Qt::Key_Escape);
            QVERIFY(!power->isVisible());
        }
        QCOMPARE(int(TestDocument().Modified()), 0);
        // An empty channel has no list to open; Enter moves on.
        Current(9, ColPower);
        // Channel 9 was never filled, so F4 must not open the list there.
        QTest::keyClick(table, Qt::Key_F4);
        QVERIFY(!power->isVisible());
        QTest::keyClick(table, Qt::Key_Return);
        // Return moves from row 8 to row 9.
        QCOMPARE(table->currentRow(), 9);
    }

    void typingReplacesF2KeepsEscapeAbandons() {
        Start();
        TChannelTable* table = grid->Grid();
        const auto before = TestDocument().Image;
        Current(1, ColRxFreq);
        // The first character typed on the table opens the editor, and that character replaces the
        // cell text. The rest of the keys go to the editor itself.
        QTest::keyClicks(table, "1");
        QTest::keyClicks(table->OpenEditor(), "46");
        QCOMPARE(table->OpenEditor()->text(), QString("146"));  // replaced, not appended
        QTest::keyClick(table->OpenEditor(), Qt::Key_Escape);
        // Events are processed before the test checks that the editor is gone.
        QCoreApplication::processEvents();
        QVERIFY(!table->OpenEditor());
        QVERIFY(TestDocument().Image == before);
        // Escape left the frequency as it was, still shown with five decimals.
        QCOMPARE(Text(1, ColRxFreq), QString("435.00000"));

        Current(1, ColName);
        // F2 keeps the existing text, so typing "C" gives "ABC" instead of replacing it.
        QTest::keyClick(table, Qt::Key_F2);
        QVERIFY(table->OpenEditor());
        QTest::keyClicks(table->OpenEditor(), "C");
        QTest::keyClick(table->OpenEditor(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(Text(1, ColName), QString("ABC"));
        // Row 1 is channel 2.
        QCOMPARE(table->currentRow(), 1);  // Enter went on to the next row

        const QRect cell = table->CellRect(2, grid->GridColumn(ColName));
        // As the window system reports a double-click: a click, then a press that comes as a double-click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // The click, the press, the double-click and the release make up the double-click on
        // channel 3's name. The editor must open holding "AB", with no text selected.
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(table->OpenEditor());
        QCOMPARE(table->OpenEditor()->text(), QString("AB"));
        QVERIFY(!table->OpenEditor()->hasSelectedText());
        QTest::keyClick(table->OpenEditor(), Qt::Key_Escape);

        // A click on a text cell only selects it.
        const QRect rx = table->CellRect(2, grid->GridColumn(ColRxFreq));
        // A single click on channel 3's frequency cell must not open an editor.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rx.center());
        QCoreApplication::processEvents();
        QVERIFY(!table->OpenEditor());
    }

    // No closed list in any window takes the wheel unless the user is in it.
    void theWheelPassesClosedListsBy() {
        Start();
        // Channel 1 is current, so the four edit windows open on a channel Start filled.
        All().CurrentChannel = 1;
        app->main->ExecuteCommand(CmdChannelEdit);
        app->main->ExecuteCommand(CmdFreqChannel);
        app->main->ExecuteCommand(CmdVox);
        app->main->ExecuteCommand(CmdOptional);
        std::vector<QComboBox*> lists;
        // Collects the lists that are shown in their window, are enabled and have more than two
        // entries. At least eight must be found across the four windows.
        for (int tag : {CmdChannelEdit, CmdFreqChannel, CmdVox, CmdOptional})
            for (QComboBox* list : app->main->Editor(tag)->findChildren<QComboBox*>())
                if (list->isVisibleTo(app->main->Editor(tag)) && list->isEnabled() && list->count() > 2) lists.push_back(list);
        QVERIFY(lists.size() >= 8);
        const auto before = TestDocument().Image;
        for (QComboBox* list : lists) {
            const int index = list->currentIndex();
            // One notch down, then one up, over each closed list. Its index must be unchanged
            // afterwards, and so must the image.
            Wheel(list, 1);
            Wheel(list, -1);
            QCOMPARE(list->currentIndex(), index);
        }
        QVERIFY(TestDocument().Image == before);

        // Clicked into, a list takes the wheel as usual.
        app->main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->main.get()));
        QComboBox* power = app->main->Editor(CmdChannelEdit)->findChild<QComboBox*>("cxPwrv");
        power->setFocus();
        const int index = power->currentIndex();
        // Wheels toward an entry that exists: from index 0 one step down to index 1, and otherwise
        // one step up.
        Wheel(power, index == 0 ? 1 : -1);
        QVERIFY(power->currentIndex() != index);
    }
};

RK40_TEST_MAIN(GridKeysTest)
#include "GridKeysTest.moc"
