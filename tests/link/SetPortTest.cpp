// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "support/TestMain.h"
#include "core/Globals.h"
#include "link/PortSearch.h"
#include "ui/transfer/SetPort.h"
#include "support/MainWindowFixture.h"
#include "support/PseudoTerminal.h"
#include "support/SimulatedRadio.h"
#include "ui/CommandTags.h"

// Qt Test cases for the port dialog, driven through the main window. Each case builds its own
// MainWindowFixture from a settings text whose [Ports] section maps COM names to device paths.
// Pseudo-terminals or simulated radios stand in as the present devices, and paths that do not
// exist stand in as absent ones.
class SetPortTest : public QObject {
    Q_OBJECT

    // Opens the port dialog from the main window and lets `inspect` look at it
    // before OK is pressed.
    static void RunDialog(TfMainFrm& main, std::function<void(TfSetPort&)> inspect) {
        // The scripted callback gets whatever dialog the command opens; the reference dynamic_cast
        // throws std::bad_cast if that is not a TfSetPort.
        ScriptedDialogs dialogs([&](QDialog& d) {
            auto& dialog = dynamic_cast<TfSetPort&>(d);
            d.show();
            inspect(dialog);
            // OK is clicked only after inspect has run, so the checks see the dialog as it opened,
            // and any button or row that inspect changed is what OK then applies.
            dialog.OkButton()->click();
            // The dialog's result after OK is handed back as the outcome of the scripted dialog
            // run.
            return d.result();
        });
        // Running the port command is what opens the dialog, so every case goes through the same
        // path a menu choice would.
        main.ExecuteCommand(CmdPort);
    }

private slots:
    void presentPortsAreEnabled() {
        PseudoTerminal cable;
        ScriptedMessages messages;
        // COM4 points at a live pseudo-terminal and is the configured port, while COM7 points at a
        // path that does not exist.
        MainWindowFixture app("Com=COM4\n[Ports]\nCOM4=" + cable.Path() + "\nCOM7=/dev/nonexistent-rk40\n");
        // The configured port is already in effect before the dialog is opened.
        QCOMPARE(QString::fromStdString(All().PortName), QString("COM4"));
        RunDialog(*app.main, [&](TfSetPort& d) {
            QVERIFY(d.PortButton(4)->isEnabled());
            QVERIFY(d.PortButton(4)->isChecked());
            // COM7 has a [Ports] entry, but its device is missing, so its button is disabled.
            QVERIFY(!d.PortButton(7)->isEnabled());
            QCOMPARE(d.PortButton(4)->toolTip(), QString::fromStdString(cable.Path()));
            // Ports with no [Ports] entry are expected to show default device paths as tooltips,
            // for example button 1 and button 11.
            QCOMPARE(d.PortButton(1)->toolTip(), QString("/dev/ttyUSB0"));
            QCOMPARE(d.PortButton(11)->toolTip(), QString("/dev/ttyACM0"));
            QCOMPARE(d.PortButton(20)->text(), QString("COM20"));
            QCOMPARE(d.findChild<QGroupBox*>("cxPort")->title(), QString("Communication Port"));
        });
        // After OK, status panel 3 names the chosen port.
        QCOMPARE(app.main->PanelText(3), QString("Port: COM4"));
    }

    void anAbsentConfiguredPortStaysSelected() {
        ScriptedMessages messages;
        MainWindowFixture app("Com=COM4\n[Ports]\nCOM4=/dev/nonexistent-rk40\n");
        All().PortName = "COM4";  // the start-up check may have picked a port of this machine
        RunDialog(*app.main, [](TfSetPort& d) {
            QVERIFY(d.PortButton(4)->isChecked());
            // The configured port stays checked even though it is disabled, so opening the dialog
            // does not move the selection to another port.
            QVERIFY(!d.PortButton(4)->isEnabled());
        });
        // Pressing OK with an absent port checked keeps that port as the setting.
        QCOMPARE(QString::fromStdString(All().PortName), QString("COM4"));
    }

    void aPortAbove20SelectsNothingAndIsKept() {
        PseudoTerminal cable;
        ScriptedMessages messages;
        MainWindowFixture app("Com=COM25\n[Ports]\nCOM25=" + cable.Path() + "\n");
        QCOMPARE(QString::fromStdString(All().PortName), QString("COM25"));
        RunDialog(*app.main, [](TfSetPort& d) {
            // Only buttons 1 to 20 are checked here, and COM25 has none of them, so no button is
            // checked; OK then leaves COM25 unchanged rather than replacing it.
            for (int n = 1; n <= 20; ++n) QVERIFY(!d.PortButton(n)->isChecked());
        });
        QCOMPARE(QString::fromStdString(All().PortName), QString("COM25"));
    }

    // Every port that is there can be picked, whatever its number; the list
    // shows each device and the configured port even when it is absent.
    void theListOffersEveryPortWithItsDevice() {
        PseudoTerminal low, high;
        ScriptedMessages messages;
        // COM2 and COM25 are present pseudo-terminals, while the configured COM4 is absent.
        MainWindowFixture app("Com=COM4\n[Ports]\nCOM2=" + low.Path() + "\nCOM25=" + high.Path() +
                              "\nCOM4=/dev/nonexistent-rk40\n");
        RunDialog(*app.main, [&](TfSetPort& d) {
            QTreeWidget* list = d.PortList();
            // row returns nullptr when no row matches exactly, so each QVERIFY(row(...)) runs
            // before its text is read.
            auto row = [list](const QString& name) {
                const auto found = list->findItems(name, Qt::MatchExactly, 0);
                return found.isEmpty() ? nullptr : found.first();
            };
            QVERIFY(row("COM2"));
            QCOMPARE(row("COM2")->text(1), QString::fromStdString(low.Path()));
            QVERIFY(row("COM4"));
            // Column 1 of a row holds the device path and column 3 holds its state.
            QCOMPARE(row("COM4")->text(3), QString("(not plugged in)"));
            QVERIFY(row("COM4")->isSelected());
            QCOMPARE(list->headerItem()->text(1), QString("Device"));
            list->setCurrentItem(row("COM2"));
            QVERIFY(d.PortButton(2)->isChecked());  // the button follows the list
            list->setCurrentItem(row("COM25"));
            // Picking COM25 in the list unchecks every button, since no button exists for it.
            for (int n = 1; n <= 20; ++n) QVERIFY(!d.PortButton(n)->isChecked());
        });
        // OK takes the list's current row, even one above 20, as the port.
        QCOMPARE(QString::fromStdString(All().PortName), QString("COM25"));
        QVERIFY(app.main->PanelText(3).endsWith("COM25"));
        // On a second opening, checking button 2 makes COM2 the port.
        RunDialog(*app.main, [](TfSetPort& d) { d.PortButton(2)->setChecked(true); });
        QCOMPARE(QString::fromStdString(All().PortName), QString("COM2"));
    }

    // A cable plugged in while the dialog is open appears in its list within
    // a second, the row the user picked staying picked.
    void theListFollowsCablesWhileOpen() {
        PseudoTerminal low, later;
        ScriptedMessages messages;
        QTemporaryDir dir;
        // The link sits in a fresh temporary directory and does not exist yet, so COM6 starts out
        // absent.
        const QString link = dir.filePath("ttyLATER");
        MainWindowFixture app("Com=COM2\n[Ports]\nCOM2=" + low.Path() + "\nCOM6=" + link.toStdString() + "\n");
        RunDialog(*app.main, [&](TfSetPort& d) {
            QTreeWidget* list = d.PortList();
            QVERIFY(list->findItems("COM6", Qt::MatchExactly, 0).isEmpty());
            // Creating a symlink to a live pseudo-terminal plugs the cable in; the list must show
            // COM6 within the 2000 ms timeout.
            QVERIFY(QFile::link(QString::fromStdString(later.Path()), link));
            QTRY_VERIFY_WITH_TIMEOUT(!list->findItems("COM6", Qt::MatchExactly, 0).isEmpty(), 2000);
            // Refreshing the list must not drop the selection of COM2.
            QVERIFY(list->findItems("COM2", Qt::MatchExactly, 0).first()->isSelected());
            // Removing the link unplugs the cable, and its row has to disappear again.
            QVERIFY(QFile::remove(link));
            QTRY_VERIFY_WITH_TIMEOUT(list->findItems("COM6", Qt::MatchExactly, 0).isEmpty(), 2000);
        });
    }

    // Find Radio probes every present port at once: each row says what
    // answered, and the only radio is picked; OK makes it the port.
    void findRadioPicksTheOnlyRadio() {
        // The radio started with --no-handshake is expected to leave its port showing no radio
        // answered.
        SimulatedRadio radio({}), silent({"--no-handshake"});
        ScriptedMessages messages;
        MainWindowFixture app("Com=COM2\n[Ports]\nCOM2=" + silent.Path().toStdString() + "\nCOM5=" +
                              radio.Path().toStdString() + "\n");
        RunDialog(*app.main, [&](TfSetPort& d) {
            d.FindButton()->click();
            // The Find button stays disabled while the search runs and is enabled again when it
            // ends, which may take up to 10 s.
            QVERIFY(!d.FindButton()->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(d.FindButton()->isEnabled(), 10000);
            QTreeWidget* list = d.PortList();
            const auto state = [list](const QString& name) {
                const auto found = list->findItems(name, Qt::MatchExactly, 0);
                return found.isEmpty() ? QString() : found.first()->text(3);
            };
            QCOMPARE(state("COM5"), QString("RK-40"));
            QCOMPARE(state("COM2"), QString("no radio answered"));
            // The one port where the radio answered gets its button checked.
            QVERIFY(d.PortButton(5)->isChecked());
        });
        QCOMPARE(QString::fromStdString(All().PortName), QString("COM5"));
        QVERIFY(radio.Settled().filter(QRegularExpression("^(52|57) ")).isEmpty());  // nothing read or written
    }

    // RK40Cps --port auto: the only radio found is this run's port; none
    // found says so, with what to check.
    void portAutoTakesTheOnlyRadio_data() {
        // Rows: in "one radio" COM5 answers, while in "none" both ports are silent.
        QTest::addColumn<bool>("withRadio");
        QTest::newRow("one radio") << true;
        QTest::newRow("none") << false;
    }
    void portAutoTakesTheOnlyRadio() {
        QFETCH(bool, withRadio);
        SimulatedRadio radio(withRadio ? QStringList{} : QStringList{"--no-handshake"}), silent({"--no-handshake"});
        ScriptedMessages messages;
        MainWindowFixture app("Com=COM2\n[Ports]\nCOM2=" + silent.Path().toStdString() + "\nCOM5=" +
                              radio.Path().toStdString() + "\n");
        // The search uses the configured baud rate and runs asynchronously after
        // FindPortForThisRun starts it; the test polls until it stops.
        PortSearch search(All().BaudRate);
        app.main->FindPortForThisRun(search);
        QVERIFY(search.Running());
        QTRY_VERIFY_WITH_TIMEOUT(!search.Running(), 10000);
        if (withRadio) {
            QCOMPARE(QString::fromStdString(All().PortName), QString("COM5"));
            QVERIFY(app.main->PanelText(3).endsWith("COM5"));
            QVERIFY(messages.shown.isEmpty());
        } else {
            // With no answer the configured COM2 stays the port, and exactly one message is shown;
            // it is polled for, so it may appear after the search has stopped.
            QCOMPARE(QString::fromStdString(All().PortName), QString("COM2"));
            QTRY_COMPARE(messages.shown.size(), 1);
            QVERIFY2(messages.shown[0].text.startsWith("No radio answered on any port.\nNothing answered. Is the radio "
                                                       "switched on"),
                     qPrintable(messages.shown[0].text));
        }
    }

    void choosingAPortAndTheTranslatedCaptions() {
        PseudoTerminal cable;
        ScriptedMessages messages;
        // German settings, plus a translation text that overrides the dialog label caption; the
        // expected button text is that caption joined to the port number.
        MainWindowFixture app(std::string(GermanSettings) + "[Ports]\nCOM2=" + cable.Path() + "\n",
                              "[fSetPort]\nlbName.Caption=Anschluss \n");
        RunDialog(*app.main, [](TfSetPort& d) {
            QCOMPARE(d.PortButton(2)->text(), QString("Anschluss2"));
            d.PortButton(2)->setChecked(true);
        });
        QCOMPARE(QString::fromStdString(All().PortName), QString("COM2"));
    }
};

RK40_TEST_MAIN(SetPortTest)
#include "SetPortTest.moc"
