// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "support/TestMain.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsEdit.h"
#include "ui/channels/ChsInfo.h"
#include "ui/channels/ToneOption.h"

// Drives the channel edit window alongside the channels grid. Each test checks three things: what
// each control shows, which bytes reach the channel's 32-byte record in the test document, and
// what the grid then displays. Every test calls Start first. Start builds the scripted message
// sink and the main-window fixture, opens the edit window by command, and looks up both the edit
// window and the grid. cleanup drops both after each test. The helpers find controls by object
// name, choose a channel by number, and read a record or a grid cell back so each step can be
// compared with the document.
class ChsEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;
    TfChsEdit* edit = nullptr;
    TfChsInfo* grid = nullptr;

    // The message sink is created before the fixture and dropped after it in cleanup, so it exists
    // for the fixture's whole life. Opening the edit window by its command is what registers it as
    // an editor that can be looked up.
    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
        app->main->ExecuteCommand(CmdChannelEdit);
        edit = dynamic_cast<TfChsEdit*>(app->main->Editor(CmdChannelEdit));
        grid = dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels));
        QVERIFY(edit && grid);
    }
    // Finds a control of the edit window by its object name, for example "cxRxSv" for the receive
    // frequency.
    template <typename T>
    T* Control(const char* name) {
        return ControlOf<T>(edit, name);
    }
    void Type(const char* name, const QString& text) { TypeInto(Control<QLineEdit>(name), text); }
    // The combo lists channels from 1, so channel n is index n - 1. Changing the index makes the
    // window load that channel and makes it current.
    void SelectChannel(int n) { Control<QComboBox>("cxChs")->setCurrentIndex(n - 1); }
    // Each channel owns 32 bytes starting at 32 * channel - 16 in the image. Channel 10 spans
    // bytes 304 to 335, and channel 1 spans bytes 16 to 47.
    std::vector<std::uint8_t> Record(int channel) {
        const auto at = TestDocument().Image.begin() + 32 * channel - 16;
        return {at, at + 32};
    }
    QString GridText(int channel, int column) {
        return grid->CellText(channel, column);
    }

private slots:
    // Drops the fixture before the message sink, the reverse of the order Start made them.
    void cleanup() {
        app.reset();
        messages.reset();
    }

    // An empty channel shows a blank receive field, a disabled transmit field, the Epilogue box
    // checked but disabled, ID code "000" and High power. Typing a receive frequency creates the
    // channel and copies that frequency to transmit, both shown with five decimals.
    void anEmptyChannelShowsDefaultsAndTypingCreatesIt() {
        Start();
        SelectChannel(10);
        QCOMPARE(All().CurrentChannel, 10);
        QCOMPARE(Control<QLineEdit>("cxRxSv")->text(), QString());
        QVERIFY(!Control<QLineEdit>("cxTxSv")->isEnabled());
        QVERIFY(!Control<QCheckBox>("cxTail")->isEnabled());
        QVERIFY(Control<QCheckBox>("cxTail")->isChecked());
        QCOMPARE(Control<QLineEdit>("cxIdSv")->text(), QString("000"));
        QCOMPARE(Control<QComboBox>("cxPwrv")->currentText(), QString("High"));

        Type("cxRxSv", "435.5");
        QCOMPARE(Control<QLineEdit>("cxRxSv")->text(), QString("435.50000"));
        QCOMPARE(Control<QLineEdit>("cxTxSv")->text(), QString("435.50000"));
        QVERIFY(Control<QLineEdit>("cxTxSv")->isEnabled());
        // Exactly what InitChannel makes on an erased record.
        const std::vector<std::uint8_t> made = Record(10);
        // Erases channel 11 by filling its 32 bytes with 0xFF, then builds it from the same
        // frequency text. The two records must then match byte for byte.
        std::fill_n(TestDocument().Image.begin() + 32 * 11 - 16, 32, 0xFF);
        InitChannel(TestDocument(), 11, "435.5");
        QCOMPARE(made, Record(11));
        QCOMPARE(GridText(10, ColRxFreq), QString("435.50000"));
        QCOMPARE(GridText(10, ColPower), QString("High"));
    }

    void clearingTheReceiveFrequencyDeletesTheChannel() {
        Start();
        SelectChannel(2);
        Type("cxRxSv", "145.5");
        // The name field keeps only seven characters, so "abcdefgh" ends as "abcdefg", and byte 18
        // of the record holds its first character.
        Type("cxNameSv", "abcdefgh");
        QCOMPARE(Control<QLineEdit>("cxNameSv")->text(), QString("abcdefg"));
        QCOMPARE(int(Record(2)[18]), 'a' - 32);  // lower case stored as typed
        // Emptying the receive field sets all 32 record bytes back to 0xFF, disables and empties
        // the name, and blanks the grid row.
        Type("cxRxSv", "");
        QCOMPARE(Record(2), std::vector<std::uint8_t>(32, 0xFF));
        QVERIFY(!Control<QLineEdit>("cxNameSv")->isEnabled());
        QCOMPARE(Control<QLineEdit>("cxNameSv")->text(), QString());
        QCOMPARE(GridText(2, ColRxFreq), QString());
    }

    // Whatever arrives in a field passes its rule: pasted, or set by the program.
    void pastedAndSetTextsPassTheRules() {
        Start();
        SelectChannel(3);
        auto* rx = Control<QLineEdit>("cxRxSv");
        rx->setFocus();
        // From "4x3y5,5" the letters are dropped and the comma becomes a point, giving "435.5".
        // Return then commits it and the grid shows 435.50000.
        QApplication::clipboard()->setText("4x3y5,5");
        QTest::keySequence(rx, QKeySequence::Paste);
        QCOMPARE(rx->text(), QString("435.5"));
        QTest::keyClick(rx, Qt::Key_Return);
        QCOMPARE(GridText(3, ColRxFreq), QString("435.50000"));
        auto* name = Control<QLineEdit>("cxNameSv");
        name->setFocus();
        // Selecting all first makes the paste replace the text. The braces, tilde, bar and
        // accented letter are dropped, leaving "Ab".
        name->selectAll();
        QApplication::clipboard()->setText("{~}|\u00e9Ab");
        QTest::keySequence(name, QKeySequence::Paste);
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(GridText(3, ColName), QString("Ab"));
        auto* id = Control<QLineEdit>("cxIdSv");
        // Text set by the program passes the same rule, so only the digits "12" survive. The field
        // shows them unpadded.
        id->setText("12AB*#");
        QCOMPARE(id->text(), QString("12"));
        auto* tone = Control<QComboBox>("cxRxDcts");
        // The tone combo's own line edit filters as well, so "x88.5y" becomes "88.5".
        tone->lineEdit()->setText("x88.5y");
        QCOMPARE(tone->currentText(), QString("88.5"));
        tone->setEditText("None");
        QCOMPARE(tone->currentText(), QString("None"));  // the list's own items pass
    }

    // Byte 12 of the record holds bits for several boxes, and the polarities differ. Busy Lock on
    // clears bit 0x10, while Epilogue on sets bit 0x08. Scan on clears the channel's flag at
    // offset 16, and PTT ID index 2 reads EOT in the grid.
    void checkBoxPolarities() {
        Start();
        SelectChannel(3);
        Type("cxRxSv", "145.0");
        Control<QCheckBox>("cxBclo")->setChecked(true);
        QCOMPARE(Record(3)[12] & 0x10, 0);  // Busy Lock on: record value 0
        Control<QCheckBox>("cxTail")->setChecked(false);
        QCOMPARE(Record(3)[12] & 0x08, 0);  // Epilogue off: record value 0
        Control<QCheckBox>("cxTail")->setChecked(true);
        QCOMPARE(Record(3)[12] & 0x08, 0x08);
        Control<QCheckBox>("cxScan")->setChecked(true);
        QVERIFY(IsFlagClear(TestDocument().Image, 16, 3));
        QCOMPARE(GridText(3, ColBusyLock), QString("On"));
        QCOMPARE(GridText(3, ColScan), QString("Add"));
        Control<QComboBox>("cxPtts")->setCurrentIndex(2);
        QCOMPARE(GridText(3, ColPttId), QString("EOT"));
    }

    void voiceModeSurvivesEdits() {
        Start();
        InitChannel(TestDocument(), 4, "145.0");
        std::string mode = "2";
        // Voice mode is set straight in the document, because no control in this window edits it.
        // The name edit below must re-encode the channel without losing the 2.
        SetChannelColumn(TestDocument(), 4, ColVoiceMode, mode);
        SelectChannel(4);
        Type("cxNameSv", "VOICE");
        TChannel ch;
        QVERIFY(DecodeChannel(TestDocument(), 4, ch));
        QCOMPARE(int(ch.VoiceMode), 2);
    }

    void receiveOnlyChannelGetsTheReceiveFrequencyAsTransmit() {
        Start();
        InitChannel(TestDocument(), 5, "145.0");
        std::string none;
        // An empty transmit text makes the channel receive-only, so the transmit field opens
        // blank.
        SetChannelColumn(TestDocument(), 5, ColTxFreq, none);
        SelectChannel(5);
        QCOMPARE(Control<QLineEdit>("cxTxSv")->text(), QString());
        // Changing the receive frequency of a receive-only channel also fills transmit with the
        // same value.
        Type("cxRxSv", "145.5");
        QCOMPARE(Control<QLineEdit>("cxTxSv")->text(), QString("145.50000"));
        TChannel ch;
        QVERIFY(DecodeChannel(TestDocument(), 5, ch));
        QCOMPARE(ch.TxFreq, 145.5);

        Type("cxTxSv", "999");  // refused: the field shows what the channel holds
        // The refusal raises a Caution message naming both bands, and the decoded channel still
        // transmits on 145.5.
        QCOMPARE(messages->shown.last().title, QString("Caution"));
        QCOMPARE(messages->shown.last().text, QString("The frequecy number come amiss!\nBands: 144.00000\u2013146.00000, 430.00000\u2013440.00000 MHz"));
        QCOMPARE(Control<QLineEdit>("cxTxSv")->text(), QString("145.50000"));
        QVERIFY(DecodeChannel(TestDocument(), 5, ch));
        QCOMPARE(ch.TxFreq, 145.5);
    }

    void tonesAreNormalisedAndPickedFromThePicker() {
        Start();
        SelectChannel(6);
        Type("cxRxSv", "145.0");
        auto* rx = Control<QComboBox>("cxRxDcts");
        rx->lineEdit()->selectAll();
        // Selecting all first makes "d23" replace the text. Return then normalises it to "D230N"
        // in both the combo and the grid.
        QTest::keyClicks(rx->lineEdit(), "d23");
        QTest::keyClick(rx->lineEdit(), Qt::Key_Return);
        QCOMPARE(rx->currentText(), QString("D230N"));
        QCOMPARE(GridText(6, ColRxTone), QString("D230N"));

        // Closing the picker without a choice changes nothing.
        ScriptedDialogs dialogs;
        // A double click on the tone's line edit opens the picker dialog. The script records the
        // dialog's object name.
        QTest::mouseDClick(rx->lineEdit(), Qt::LeftButton);
        QCOMPARE(dialogs.seen, QStringList({"fToneOption"}));
        QCOMPARE(rx->currentText(), QString("D230N"));

        // Shows the dialog, switches it to kind 2, and double-clicks row 0, column 1 of that
        // kind's table. It then returns the dialog's result. The transmit tone becomes "D023I",
        // stored as 0x23 and 0xC0 in bytes 10 and 11.
        dialogs.driver = [](QDialog& d) {
            d.show();
            auto& picker = dynamic_cast<TfToneOption&>(d);
            picker.Kind(2)->click();
            QTableWidget* table = picker.Table(2);
            emit table->cellDoubleClicked(0, 1);
            return d.result();
        };
        QTest::mouseDClick(Control<QComboBox>("cxTxDcts")->lineEdit(), Qt::LeftButton);
        QCOMPARE(Control<QComboBox>("cxTxDcts")->currentText(), QString("D023I"));
        QCOMPARE(int(Record(6)[10]), 0x23);
        QCOMPARE(int(Record(6)[11]), 0xC0);
    }

    void gridAndEditWindowStayInStep() {
        Start();
        SelectChannel(7);
        Type("cxRxSv", "145.25");
        QCOMPARE(GridText(7, ColRxFreq), QString("145.25000"));

        // A commit in the grid reloads the edit window.
        grid->gvChsSetForeText(grid->GridColumn(ColName), 6, "GRID");
        QCOMPARE(Control<QLineEdit>("cxNameSv")->text(), QString("GRID"));

        // Making another channel current in the grid reloads the window.
        InitChannel(TestDocument(), 9, "146.0");
        grid->RefreshChannelRow(9);
        grid->Grid()->setCurrentCell(8, grid->GridColumn(ColPower));
        QCOMPARE(All().CurrentChannel, 9);
        QCOMPARE(Control<QComboBox>("cxChs")->currentText(), QString("9"));
        QCOMPARE(Control<QLineEdit>("cxRxSv")->text(), QString("146.00000"));

        // Choosing a channel in the window keeps the grid's selected cell.
        SelectChannel(7);
        // Row 8 stays current in the grid even though the window now shows channel 7 again.
        QCOMPARE(grid->Grid()->currentRow(), 8);
        QCOMPARE(Control<QLineEdit>("cxNameSv")->text(), QString("GRID"));
    }
};

RK40_TEST_MAIN(ChsEditTest)
#include "ChsEditTest.moc"
