// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "support/TestMain.h"
#include "core/Globals.h"
#include "ui/transfer/TestFrm.h"
#include "support/MainWindowFixture.h"
#include "support/SimulatedRadio.h"
#include "ui/CommandTags.h"

// The power test window through a real pseudo-terminal against the simulator.
class TestFrmTest : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString calibrationFile;

    // Path of the simulator's calibration file inside the temporary directory; init removes it
    // before each test, so every test starts from the simulator's own table.
    std::unique_ptr<MainWindowFixture> StartProgram(const SimulatedRadio& radio) {
        // The settings text names COM3 as the chosen port and maps COM3 to the simulator's
        // pseudo-terminal, so messages say COM3 while the bytes go to the simulator.
        return std::make_unique<MainWindowFixture>(("Com=COM3\n[Ports]\nCOM3=" + radio.Path() + "\n").toStdString());
    }
    QByteArray Calibration() {
        // Reads the file the simulator keeps its calibration in; the tests look at offset 14*16+12
        // in it to see the byte that a write for row 14 stored.
        QFile f(calibrationFile);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    static QStringList Sent(SimulatedRadio& radio, const QString& pattern) {
        // Received frames are hex text such as "53 00 00 10", so a pattern like "^53 " selects the
        // frames of one command by their first byte.
        return radio.Received().filter(QRegularExpression(pattern));
    }
    // Waits until the list that is running has completed.
    static bool Idle(TfTestFrm& d) {
        // Both conditions are required: the session must have stopped and cxAll must be enabled
        // again before the window counts as idle.
        return QTest::qWaitFor([&] { return !d.Session().Running() && d.findChild<QWidget*>("cxAll")->isEnabled(); },
                               20000);
    }
    // Waits for the list that an action starts, then until it has completed
    // (a list stays running for half a second after its End at least).
    static bool ListRan(TfTestFrm& d) {
        // Idle alone would succeed at once if the list had not started yet, so this first waits up
        // to 2 s for Running to turn true.
        return QTest::qWaitFor([&] { return d.Session().Running(); }, 2000) && Idle(d);
    }
    static void Online(TfTestFrm& d) {
        QTest::mouseClick(d.OnlineButton(), Qt::LeftButton);
        QVERIFY(ListRan(d));
    }
    static void SelectRow(TfTestFrm& d, int row) {
        // Items are matched by the row number stored in their UserRole data, not by their position
        // in the tree.
        for (int i = 0; i < d.Segments()->topLevelItemCount(); ++i)
            if (d.Segments()->topLevelItem(i)->data(0, Qt::UserRole).toInt() == row)
                d.Segments()->setCurrentItem(d.Segments()->topLevelItem(i));
    }
    static QPoint HandleOf(QSlider* bar) {
        QStyleOptionSlider o;
        o.initFrom(bar);
        o.minimum = bar->minimum();
        o.maximum = bar->maximum();
        o.sliderPosition = bar->value();
        o.sliderValue = bar->value();
        o.orientation = bar->orientation();
        // Asks the slider's style where it draws the handle for the current value, so a press at
        // this point lands on the handle and starts a drag.
        return bar->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, bar).center();
    }
    // Runs the window with `drive`, then closes it.
    void RunWindow(MainWindowFixture& app, const std::function<void(TfTestFrm&)>& drive) {
        // The scripted driver receives the dialog when the command runs it: it shows the dialog,
        // runs drive, then rejects it so that ExecuteCommand returns.
        ScriptedDialogs dialogs([&drive](QDialog& d) {
            d.show();
            (void)QTest::qWaitForWindowExposed(&d);
            drive(dynamic_cast<TfTestFrm&>(d));
            d.reject();
            return d.result();
        });
        app.main->ExecuteCommand(CmdTestOnline);
    }

private slots:
    void init() {
        calibrationFile = work.filePath("calibration.bin");
        QFile::remove(calibrationFile);
    }

    void onlineReadsTheTableAndSetsWriteOneByte() {
        SimulatedRadio radio({"--calibration", calibrationFile});
        ScriptedMessages messages;
        auto app = StartProgram(radio);
        RunWindow(*app, [&](TfTestFrm& d) {
            QCOMPARE(d.Segments()->topLevelItemCount(), 2);  // 144-146 MHz, then 430-440 MHz
            QVERIFY(!d.Bar(1)->isEnabled());
            QVERIFY(d.PortState().contains("Closed"));
            int maximum = 0;
            // The progress maximum is sampled 260 ms after the click, while the list is still
            // running, and is compared only after Online has returned.
            QTimer::singleShot(260, [&] { maximum = d.findChild<QProgressBar*>("cxBar")->maximum(); });
            Online(d);
            QCOMPARE(maximum, 67);
            QVERIFY(d.PortState().contains("Opened"));
            QVERIFY(d.Bar(1)->isEnabled());
            QVERIFY(d.findChild<QFrame*>("fSTx")->styleSheet().contains("red"));
            // Read frames carry the row address times 16: from "53 00 00 10" to "53 04 00 10" is
            // 0x0400/0x10 = 64 steps, which gives 65 rows.
            const QStringList rows = Sent(radio, "^53 ");
            QCOMPARE(rows.size(), 65);
            QCOMPARE(rows.first(), QString("53 00 00 10"));
            QCOMPARE(rows.last(), QString("53 04 00 10"));
            QCOMPARE(radio.Received().last(), QString("45"));
            SelectRow(d, 14);
            QCOMPARE(d.SelectedRow(), 14);
            QCOMPARE(d.Bar(1)->value(), 160 + 14);  // the simulator's table
            QCOMPARE(Sent(radio, "^58 ").size(), 0);  // selecting sends nothing

            // A drag across 100 positions and one release: one write.
            QSlider* bar = d.Bar(1);
            const QPoint start = HandleOf(bar);
            // One press, 100 moves of 1 px each with the left button held, and one release at +100
            // px; the single 58 frame that follows shows the value goes out on release, not on
            // each move.
            QTest::mousePress(bar, Qt::LeftButton, {}, start);
            for (int dx = 1; dx <= 100; ++dx) {
                QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(dx, 0)), bar->mapToGlobal(QPointF(start + QPoint(dx, 0))),
                                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &move);
            }
            QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(100, 0));
            QVERIFY(ListRan(d));
            QCOMPARE(Sent(radio, "^58 ").size(), 1);
            const int dragged = bar->value();
            QVERIFY(dragged > 174);
            // Row 14, byte 12 is offset 14*16+12 = 236 = 0xEC, the address that the 58 frames
            // below carry.
            QCOMPARE(static_cast<unsigned char>(Calibration()[14 * 16 + 12]), static_cast<unsigned char>(dragged));

            // A typed 200, then a typed 300 sent as 255.
            QLineEdit* edit = d.Edit(1);
            for (const char* typed : {"200", "300"}) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, typed);
                QTest::keyClick(edit, Qt::Key_Return);
                QVERIFY(ListRan(d));
            }
            const QStringList writes = Sent(radio, "^58 ");
            QCOMPARE(writes.size(), 3);
            // Frame "58 00 EC 01 C8" is address 0x00EC, one byte, value 0xC8 = 200; the typed 300
            // goes out as 0xFF = 255, and the field is rewritten to show 255.
            QCOMPARE(writes[1], QString("58 00 EC 01 C8"));
            QCOMPARE(writes[2], QString("58 00 EC 01 FF"));
            QCOMPARE(edit->text(), QString("255"));
            QCOMPARE(static_cast<unsigned char>(Calibration()[14 * 16 + 12]), 255);

            // An emptied field is no number: nothing is sent, the bar stays.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClick(edit, Qt::Key_Return);
            // Only Idle is used here: no list is expected to start, so ListRan would wait its full
            // 2 s and fail.
            Idle(d);
            QCOMPARE(Sent(radio, "^58 ").size(), 3);
            QCOMPARE(d.Bar(1)->value(), 255);
            QCOMPARE(static_cast<unsigned char>(Calibration()[14 * 16 + 12]), 255);
            // The last list sent is three frames ending in 45, with the handshake first; the
            // emptied field added nothing after it.
            const QStringList all = radio.Received();
            QCOMPARE(all.last(), QString("45"));
            QVERIFY(all[all.size() - 3].startsWith("50 52 4F 47 52 41 4D"));  // the handshake first
        });
        // The emptied field gives the only message of the whole test, an error.
        QCOMPARE(messages.Texts(), QStringList{"'' is not a valid number"});
        QCOMPARE(messages.shown.first().kind, int(MsgError));
    }

    void aWrongReplyWaitsAndRetryGoesOnAtTheFailedRow() {
        // The simulator answers row 20 with a wrong first byte; the one scripted answer is Retry.
        SimulatedRadio radio({"--calibration", calibrationFile, "--wrong-first-byte-at-row", "20"});
        ScriptedMessages messages;
        messages.answers = {MsgRetry};
        auto app = StartProgram(radio);
        RunWindow(*app, [&](TfTestFrm& d) { Online(d); });
        QCOMPARE(messages.Texts(), QStringList({"Please check all connections and communication port settings.\nPort: COM3 (" +
                                                radio.Path() + ")"}));
        QCOMPARE(messages.shown.first().kind, int(MsgRetryCancel));
        const QStringList frames = radio.Received();
        // Row 20 is address 20*16 = 0x140. The count of 66 = 65 + 1 shows that only row 20 was
        // asked again; a restart from row 0 would give 65 + 21 = 86. The two handshakes show that
        // the retry reconnects first.
        QCOMPARE(frames.filter("53 01 40 10").size(), 2);  // row 20 asked again
        QCOMPARE(frames.filter(QRegularExpression("^53 ")).size(), 66);
        QCOMPARE(frames.filter(QRegularExpression("^50 52 4F")).size(), 2);
        QCOMPARE(frames.last(), QString("45"));
    }

    void cancelClosesThePort() {
        // The simulator stops answering at row 3; the one scripted answer is Cancel.
        SimulatedRadio radio({"--calibration", calibrationFile, "--silent-at-row", "3"});
        ScriptedMessages messages;
        messages.answers = {MsgCancel};
        auto app = StartProgram(radio);
        RunWindow(*app, [&](TfTestFrm& d) {
            QTest::mouseClick(d.OnlineButton(), Qt::LeftButton);
            // Waits on the port state rather than on Idle, because the Cancel answer is what
            // closes the port.
            QVERIFY(QTest::qWaitFor([&] { return d.PortState().contains("Closed"); }, 10000));
            QVERIFY(d.findChild<QWidget*>("cxAll")->isEnabled());
            QVERIFY(!d.Bar(0)->isEnabled());
        });
        QCOMPARE(messages.Texts().size(), 1);
        // No End frame (45) is sent after Cancel.
        QVERIFY(!radio.Received().contains("45"));
    }
};

RK40_TEST_MAIN(TestFrmTest)
#include "TestFrmTest.moc"
