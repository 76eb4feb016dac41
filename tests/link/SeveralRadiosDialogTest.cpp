// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "core/ChannelCodec.h"
#include "core/Globals.h"
#include "core/ImageLayout.h"
#include "ui/transfer/SeveralRadiosDialog.h"
#include "support/FileBytes.h"
#include "support/MainWindowFixture.h"
#include "support/SimulatedRadio.h"
#include "support/TestMain.h"
#include "ui/CommandTags.h"

// Program → Write To Several Radios against two simulated radios at once.
class SeveralRadiosDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir work;

    // Linear search by port name that returns the address of the element inside Rows(), or
    // nullptr; callers compare rows by that address.
    static const TfSeveralRadios::Row* RowOf(const TfSeveralRadios& d, const std::string& port) {
        for (const auto& row : d.Rows())
            if (row.port == port) return &row;
        return nullptr;
    }

private slots:
    // COM5 is written and verified while COM6 goes silent at block 100 and
    // fails alone; then only COM6 is left checked, and Start again writes it
    // alone. The log has a row per radio written.
    void twoRadiosOneFailingIsRetriedAlone() {
        // Points XDG_DATA_HOME into the test's temporary directory, so data the application stores
        // there stays out of the user's home.
        qputenv("XDG_DATA_HOME", work.filePath("data").toUtf8());
        SimulatedRadio good({"--memory", work.filePath("good.bin")});
        // The second radio stops answering at block 100, so its write fails partway through.
        SimulatedRadio bad({"--memory", work.filePath("bad.bin"), "--silent-at-block", "100"});
        ScriptedMessages messages;
        // COM5 and COM6 map to the two simulated radios, with ReadBeforeWrite=0 set.
        MainWindowFixture app("Com=COM5\nReadBeforeWrite=0\n[Ports]\nCOM5=" + good.Path().toStdString() +
                              "\nCOM6=" + bad.Path().toStdString() + "\n");
        InitChannel(TestDocument(), 1, "145.5");
        TestDocument().StartHistory(true);
        // A copy of the document image after setting channel 1 is the expected content of the
        // radio's memory file.
        const QByteArray image(reinterpret_cast<const char*>(TestDocument().Image.data()), int(TestDocument().Image.size()));
        const QString log = work.filePath("radios.csv");
        int goodFramesAfterFirstRun = -1;

        ScriptedDialogs dialogs([&](QDialog& d) {
            auto& dialog = dynamic_cast<TfSeveralRadios&>(d);
            d.show();
            const auto* a = RowOf(dialog, "COM5");
            const auto* b = RowOf(dialog, "COM6");
            // If either row is missing the dialog is rejected; goodFramesAfterFirstRun then stays
            // -1, and the check after the command fails.
            if (!a || !b) {
                d.reject();
                return d.result();
            }
            // Only the simulated radios: this machine's own ports are left alone.
            for (const auto& row : dialog.Rows()) row.check->setChecked(&row == a || &row == b);
            dialog.VerifyBox()->setChecked(true);
            dialog.LogEdit()->setText(log);
            dialog.StartButton()->click();
            (void)QTest::qWaitFor([&] { return dialog.Running(); }, 1000);
            (void)QTest::qWaitFor([&] { return !dialog.Running(); }, 60000);
            // QCOMPARE and QVERIFY return from the function they sit in, so they are wrapped in a
            // void lambda inside this callback, which returns a value.
            [&] {
                QCOMPARE(a->status->text(), QString("Written and verified."));
                QVERIFY2(b->status->text().startsWith("Failed: "), qPrintable(b->status->text()));
                // After the run the succeeded row is unchecked and the failed one stays checked,
                // which is why the second Start writes only COM6.
                QVERIFY(!a->check->isChecked());
                QVERIFY(b->check->isChecked());
            }();
            // The good radio's frame count is recorded here, so the end of the test can show that
            // the retry sent nothing to COM5.
            goodFramesAfterFirstRun = good.Settled().size();
            dialog.StartButton()->click();
            (void)QTest::qWaitFor([&] { return !dialog.Running(); }, 60000);
            d.reject();
            return d.result();
        });
        app.main->ExecuteCommand(CmdWriteSeveralRadios);
        // Exactly one dialog was opened, and it was identified by the object name fSeveralRadios.
        QCOMPARE(dialogs.seen, QStringList{"fSeveralRadios"});
        QVERIFY(goodFramesAfterFirstRun > 0);
        QVERIFY(messages.unexpected.isEmpty());

        QCOMPARE(Written(Bytes(work.filePath("good.bin"))), Written(image));
        // The retry wrote COM6 alone: COM5 heard nothing more.
        QCOMPARE(good.Settled().size(), goodFramesAfterFirstRun);
        // The failing radio got more than 100 frames over both runs.
        QVERIFY(bad.Received().size() > 100);
        // The log rows are split on CRLF, with empty pieces dropped.
        const QStringList rows = QString::fromUtf8(Bytes(log)).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 4);  // the header, both radios, COM6 again
        QVERIFY2(rows[1].contains(",COM5,") && rows[1].endsWith(",ok,ok"), qPrintable(rows[1]));
        QVERIFY2(rows[2].contains(",COM6,") && rows[2].contains(",failed: "), qPrintable(rows[2]));
        QVERIFY2(rows[3].contains(",COM6,"), qPrintable(rows[3]));
    }

    // Next radio, one cable after another: the radio on COM5 is written once
    // (the probes in between write nothing); taken away, the port waits; the
    // next radio plugged in on it is written in turn.
    void nextRadioWritesOneRadioAfterAnother() {
        qputenv("XDG_DATA_HOME", work.filePath("data").toUtf8());
        SimulatedRadio first({"--memory", work.filePath("first.bin")});
        SimulatedRadio second({"--memory", work.filePath("second.bin")});
        // One symlink is the single port; pointing it at a different simulated radio swaps the
        // radio on the cable.
        const QString cable = work.filePath("ttyCABLE");
        // Removes a link left over from an earlier run, or else QFile::link would fail.
        QFile::remove(cable);
        QVERIFY(QFile::link(first.Path(), cable));
        ScriptedMessages messages;
        MainWindowFixture app("Com=COM5\nReadBeforeWrite=0\nVerifyWrite=0\n[Ports]\nCOM5=" + cable.toStdString() + "\n");
        InitChannel(TestDocument(), 1, "145.5");
        TestDocument().StartHistory(true);
        const QByteArray image(reinterpret_cast<const char*>(TestDocument().Image.data()), int(TestDocument().Image.size()));
        QStringList seen;
        ScriptedDialogs dialogs([&](QDialog& d) {
            auto& dialog = dynamic_cast<TfSeveralRadios&>(d);
            d.show();
            const auto* row = RowOf(dialog, "COM5");
            if (!row) {
                d.reject();
                return d.result();
            }
            for (const auto& r : dialog.Rows()) r.check->setChecked(&r == row);
            // Next-radio mode keeps the port open for one radio after another.
            dialog.NextRadioBox()->setChecked(true);
            dialog.StartButton()->click();
            // Waits up to 60 s for the row's status to contain the text, then records the status
            // as it actually reads.
            const auto shows = [&](const QString& text) {
                (void)QTest::qWaitFor([&] { return row->status->text().contains(text); }, 60000);
                seen << row->status->text();
            };
            shows("Take the radio away");
            // Removing the link takes the radio away.
            QFile::remove(cable);
            shows("Waiting for a radio");
            // Relinking to the second radio plugs in the next radio on the same port.
            QFile::link(second.Path(), cable);
            shows("Take the radio away");
            d.reject();
            return d.result();
        });
        app.main->ExecuteCommand(CmdWriteSeveralRadios);
        QCOMPARE(seen.size(), 3);
        // Both write steps must report Written., and the middle status is the wait.
        QVERIFY2(seen[0].startsWith("Written.") && seen[2].startsWith("Written."), qPrintable(seen.join(" | ")));
        QCOMPARE(Written(Bytes(work.filePath("first.bin"))), Written(image));
        QCOMPARE(Written(Bytes(work.filePath("second.bin"))), Written(image));
        // Both radios have the same count of lines beginning with 57, so the probes made while
        // waiting added none to the first radio.
        QCOMPARE(first.Settled().filter(QRegularExpression("^57 ")).size(), 295);  // written once
        QCOMPARE(second.Settled().filter(QRegularExpression("^57 ")).size(), 295);
        QVERIFY(messages.unexpected.isEmpty());
    }
};

RK40_TEST_MAIN(SeveralRadiosDialogTest)
#include "SeveralRadiosDialogTest.moc"
