// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "support/FileBytes.h"
#include "support/TestMain.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/BatchEdit.h"
#include "ui/channels/ChsEdit.h"
#include "ui/channels/ChsInfo.h"

// Drives the batch edit window inside a full, shown main window. Start creates ScriptedMessages to
// answer every message box, builds the program through MainWindowFixture, runs the batch edit
// command and takes its TfBatch editor. Tests set controls by object name through Control, Type
// and Range, press OK, and then check the document through Decoded, the memory-channel grid
// through GridText, or the messages shown. cleanup drops the main window first and the message
// script after it. One test also saves the result and compares it byte for byte with a file the
// rk40cli tool builds from the same options.
class BatchEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;
    TfBatch* batch = nullptr;

    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
        app->main->ExecuteCommand(CmdBatchEdit);
        batch = dynamic_cast<TfBatch*>(app->main->Editor(CmdBatchEdit));
        QVERIFY(batch);
    }
    template <typename T>
    T* Control(const char* name) {
        return ControlOf<T>(batch, name);
    }
    void Type(const char* name, const QString& text) { TypeInto(Control<QLineEdit>(name), text); }
    void Ok() { QTest::mouseClick(Control<QPushButton>("btnOk"), Qt::LeftButton); }
    // To is set before From, so a From above the old To is not held down by it; for example,
    // Range(12, 14) after a To of 10 would otherwise leave From at 10.
    void Range(int from, int to) {
        Control<QRadioButton>("cxChs")->click();
        Control<QSpinBox>("cxTo")->setValue(to);
        Control<QSpinBox>("cxFrom")->setValue(from);
    }
    // A channel that does not decode gets RxFreq -1, which no expected frequency equals.
    TChannel Decoded(int n) {
        TChannel ch;
        if (!DecodeChannel(TestDocument(), n, ch)) ch.RxFreq = -1;
        return ch;
    }
    // Reads a cell of the memory-channel grid editor by channel number and column.
    QString GridText(int channel, int column) {
        auto* grid = dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels));
        return grid->CellText(channel, column);
    }

private slots:
    // The main window is destroyed before the message script is removed.
    void cleanup() {
        app.reset();
        messages.reset();
    }

    // The defaults are a receive begin of 144.00000, the range off with To at 128, and the reverse
    // box checked; OK with no channels holding data asks nothing and updates the grid and the open
    // channel editor.
    void defaultsFillEveryChannelAndRefreshTheViews() {
        Start();
        QCOMPARE(Control<QLineEdit>("cxRx_freq")->text(), QString("144.00000"));
        QVERIFY(!Control<QSpinBox>("cxFrom")->isEnabled());
        QCOMPARE(Control<QSpinBox>("cxTo")->value(), 128);
        QVERIFY(Control<QCheckBox>("cxTxRev")->isChecked());
        app->main->ExecuteCommand(CmdChannelEdit);
        TestDocument().StartHistory(true);
        Ok();
        QCOMPARE(GridText(1, ColRxFreq), QString("144.00000"));
        QCOMPARE(GridText(128, ColTxFreq), QString("144.00000"));
        QCOMPARE(GridText(77, ColPower), QString("High"));
        QCOMPARE(GridText(77, ColScan), QString("Del"));
        QCOMPARE(app->main->Editor(CmdChannelEdit)->findChild<QLineEdit*>("cxRxSv")->text(), QString("144.00000"));
        QCOMPARE(int(TestDocument().Modified()), 1);
        QVERIFY(messages->shown.isEmpty());
    }

    // Channels that hold data are not overwritten without one question; No changes nothing.
    void overwritingChannelsThatHoldDataAsksOnce() {
        Start();
        for (int n = 1; n <= 3; ++n) InitChannel(TestDocument(), n, "435.0");
        TestDocument().StartHistory(true);
        // The image is kept so the test can show that No changes nothing and that one Undo
        // restores it.
        const auto before = TestDocument().Image;
        messages->answers = {MsgNo};
        Ok();
        QCOMPARE(messages->Texts(), QStringList({"Batch edit changes 3 channels that hold data. Go on?"}));
        QVERIFY(TestDocument().Image == before);
        messages->Clear();
        messages->answers = {MsgYes};
        Ok();
        // Yes produces only the single question; the whole batch then undoes as one history step.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(GridText(3, ColRxFreq), QString("144.00000"));
        QVERIFY(TestDocument().History.CanUndo());
        app->main->ExecuteCommand(CmdUndo);  // one step takes it all back
        QVERIFY(TestDocument().Image == before);
    }

    // Each click switches which fields are enabled: an excursion or a direct transmit frequency,
    // step fields, and a random tone turning off its tone list.
    void enablingRules() {
        Start();
        Control<QRadioButton>("cxTx_Exc")->click();
        QVERIFY(Control<QLineEdit>("cxExc_Freq")->isEnabled());
        QVERIFY(!Control<QLineEdit>("cxTx_Freq")->isEnabled());
        Control<QRadioButton>("cxTx_Self")->click();
        QVERIFY(!Control<QLineEdit>("cxExc_Freq")->isEnabled());
        QVERIFY(Control<QLineEdit>("cxTx_step")->isEnabled());
        QVERIFY(!Control<QCheckBox>("cxTx_ran")->isEnabled());
        Control<QRadioButton>("cxTx_Dcts_self")->click();
        QVERIFY(Control<QCheckBox>("cxTx_ran")->isEnabled());
        QVERIFY(Control<QComboBox>("cxTx_Dcts")->isEnabled());
        Control<QCheckBox>("cxTx_ran")->click();
        QVERIFY(!Control<QComboBox>("cxTx_Dcts")->isEnabled());
        Control<QCheckBox>("cxRx_Ran")->click();
        QVERIFY(!Control<QSpinBox>("cxRx_Dcts_step")->isEnabled());
        Control<QRadioButton>("cxChs")->click();
        QVERIFY(Control<QSpinBox>("cxFrom")->isEnabled());
    }

    // A begin outside the bands is refused, naming them; steps are corrected silently.
    void typedBeginValuesAreCheckedOrCorrected() {
        Start();
        Type("cxRx_freq", "430.5");
        // 150 MHz lies in neither band, so the field keeps 430.50000 and one message names both
        // bands.
        Type("cxRx_freq", "150");
        QCOMPARE(Control<QLineEdit>("cxRx_freq")->text(), QString("430.50000"));
        QCOMPARE(messages->Texts(),
                 QStringList{"The frequecy number come amiss!\nBands: 144.00000\u2013146.00000, 430.00000\u2013440.00000 MHz"});
        messages->shown.clear();
        Type("cxRx_freq", "430");
        // A step of 120 is corrected to 0.00000 with no message.
        Type("cxRx_Step", "120");
        QCOMPARE(Control<QLineEdit>("cxRx_Step")->text(), QString("0.00000"));
        Control<QRadioButton>("cxTx_Self")->click();
        Type("cxTx_Freq", "435");
        QCOMPARE(Control<QLineEdit>("cxTx_Freq")->text(), QString("435.00000"));
        Type("cxTx_Freq", "145");  // more than 99.995 MHz from the receive begin
        // The gap is 430 − 145 = 285 MHz, more than 99.995 MHz, so the transmit field falls back
        // to the receive begin, 430.00000.
        QCOMPARE(Control<QLineEdit>("cxTx_Freq")->text(), QString("430.00000"));
        QVERIFY(messages->shown.isEmpty());
    }

    void rangesClearAndNames() {
        Start();
        for (int n = 1; n <= 12; ++n) InitChannel(TestDocument(), n, "435.0");
        // A From typed above To is held to To; a To set below From stays.
        Range(1, 3);
        // Typing 5 into From while To is 3 leaves From at 3.
        auto* from = Control<QSpinBox>("cxFrom");
        from->setFocus();
        from->selectAll();
        QTest::keyClicks(from, "5");
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(from->value(), 3);
        Range(5, 128);
        // A To of 3 below From 5 is accepted, and OK then leaves the image unchanged.
        Control<QSpinBox>("cxTo")->setValue(3);
        const auto before = TestDocument().Image;
        Ok();
        QVERIFY(TestDocument().Image == before);

        // Clear over 1..10 empties those ten channels after one question and leaves channel 11 as
        // it was.
        Range(1, 10);
        Control<QCheckBox>("cxClear")->click();
        messages->answers = {MsgYes};  // the channels hold data
        Ok();
        QCOMPARE(messages->Texts(), QStringList({"Batch edit changes 10 channels that hold data. Go on?"}));
        for (int n = 1; n <= 10; ++n) QCOMPARE(GridText(n, ColRxFreq), QString());
        QCOMPARE(GridText(11, ColRxFreq), QString("435.00000"));

        Control<QCheckBox>("cxClear")->click();
        // Of channels 12..14 only 12 still holds data; Use_Chs names each channel in range by its
        // number, and channel 15 stays unnamed.
        Range(12, 14);
        Control<QCheckBox>("cxUse_Chs")->click();
        messages->answers = {MsgYes};  // channel 12 holds data
        Ok();
        QCOMPARE(GridText(12, ColName), QString("12"));
        QCOMPARE(GridText(14, ColName), QString("14"));
        QCOMPARE(GridText(15, ColName), QString());
    }

    // The same options in the window and on the command line give the same file.
    void theWindowAndTheCommandLineAgree() {
        Start();
        Range(5, 20);
        Type("cxRx_freq", "145.0125");
        Type("cxRx_Step", "0.025");
        Control<QRadioButton>("cxTx_Exc")->click();
        Type("cxExc_Freq", "0.6");
        Control<QRadioButton>("cxDup_Dec")->click();
        Control<QComboBox>("cxRx_Dcts")->setCurrentText("88.5");
        Control<QSpinBox>("cxRx_Dcts_step")->setValue(2);
        Control<QRadioButton>("cxTx_Dcts_self")->click();
        Control<QComboBox>("cxTx_Dcts")->setCurrentText("D023N");
        Control<QRadioButton>("cxTx_Dcts_dec")->click();
        Control<QSpinBox>("cxTx_Dcts_step")->setValue(1);
        Control<QComboBox>("cxPower")->setCurrentIndex(0);
        Control<QComboBox>("cxWn")->setCurrentIndex(0);
        Control<QComboBox>("cxApro")->setCurrentIndex(1);
        Control<QCheckBox>("cxBclo")->click();
        Control<QCheckBox>("cxScan")->click();
        Control<QCheckBox>("cxVox")->click();
        Control<QCheckBox>("cxTxRev")->click();
        Control<QLineEdit>("cxName")->setText("ab7");
        // The name field upper-cases what is set into it.
        QCOMPARE(Control<QLineEdit>("cxName")->text(), QString("AB7"));
        Ok();
        // The save dialog is answered with window.dat.
        ScriptedFiles files;
        files.paths = {app->Path("window.dat")};
        app->main->ExecuteCommand(CmdSave);

        const QString cli = QCoreApplication::applicationDirPath() + "/rk40cli";
        QCOMPARE(QProcess::execute(cli, {"new", "-o", app->Path("cli.dat")}), 0);
        QCOMPARE(QProcess::execute(cli, {"batch", app->Path("cli.dat"), "--from", "5", "--to", "20", "--rx-begin",
                                         "145.0125", "--rx-step", "0.025", "--tx", "excursion", "--offset", "0.6",
                                         "--minus", "--rx-tone", "88.5", "--rx-tone-space", "2", "--tx-tone", "D023N",
                                         "--tx-tone-down", "--tx-tone-space", "1", "--power", "low", "--bw", "narrow",
                                         "--voice", "Compander", "--busy", "--scan", "--vox", "--no-epilogue",
                                         "--name", "ab7"}),
                 0);
        QByteArray a = Bytes(app->Path("window.dat")), b = Bytes(app->Path("cli.dat"));
        // 4768 bytes are expected; the 7 bytes at 4704 hold the write time, which differs between
        // the two saves, so both files get the same filler there before comparison.
        QCOMPARE(a.size(), 4768);
        constexpr int stamp = 4704;
        a.replace(stamp, 7, QByteArray(7, 'T'));
        b.replace(stamp, 7, QByteArray(7, 'T'));
        QCOMPARE(a, b);
        // Channel 6 is the second of the range 5..20: 88.5 two tones up gives 94.8, and 145.0125 +
        // 0.025 = 145.0375 minus the 0.6 MHz offset gives 144.4375.
        QCOMPARE(Decoded(6).RxTone, std::string("94.8"));
        QCOMPARE(Decoded(6).TxFreq, 144.4375);
    }

    // The transmit begin the window shows is what the channels get, even
    // after the receive begin moved to another band; a number typed beyond the
    // channel count is held to it.
    void theBatchUsesWhatTheWindowShows() {
        // A transmit begin of 144.5 survives moving the receive begin to 430, and 200 typed into
        // To is held to 128.
        Start();
        Control<QRadioButton>("cxTx_Self")->click();
        Type("cxTx_Freq", "144.5");
        QCOMPARE(Control<QLineEdit>("cxTx_Freq")->text(), QString("144.50000"));
        Type("cxRx_freq", "430");
        QCOMPARE(Control<QLineEdit>("cxTx_Freq")->text(), QString("144.50000"));
        Control<QRadioButton>("cxChs")->click();
        auto* to = Control<QSpinBox>("cxTo");
        to->setFocus();
        to->selectAll();
        QTest::keyClicks(to, "200");
        QTest::keyClick(to, Qt::Key_Return);
        QCOMPARE(to->value(), 128);
        Ok();
        QCOMPARE(Decoded(1).RxFreq, 430.0);
        QCOMPARE(Decoded(1).TxFreq, 144.5);
        QCOMPARE(Decoded(128).TxFreq, 144.5);
    }

    // Steps typed in the window land on the band edge as on the command line.
    void stepsDoNotDrift() {
        // Channel n receives 144 + (n − 1) × 0.025: channel 80 gives 145.975, 81 reaches 146.0,
        // and channels past it stay at the band edge 146.0.
        Start();
        Type("cxRx_freq", "144");
        Type("cxRx_Step", "0.025");
        Ok();
        QCOMPARE(Decoded(80).RxFreq, 145.975);
        QCOMPARE(Decoded(81).RxFreq, 146.0);
        QCOMPARE(Decoded(128).RxFreq, 146.0);
    }

    // The injected source counts its calls and always returns the highest index it may; two
    // channels in range mean two draws.
    void randomTonesComeFromTheWindowsSource() {
        Start();
        int draws = 0;
        batch->SetRandom([&draws](int n) {
            ++draws;
            return n - 1;  // the last item that may be drawn: D754N... "D754I" is never drawn
        });
        Range(1, 2);
        Control<QCheckBox>("cxRx_Ran")->click();
        Ok();
        QCOMPARE(draws, 2);
        QCOMPARE(Decoded(1).RxTone, std::string("D743I"));
    }
};

// Runs the test object under the program's own CpsApplication at 96 dpi.
RK40_TEST_MAIN(BatchEditTest)
#include "BatchEditTest.moc"
