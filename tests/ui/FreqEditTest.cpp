// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QTest>

#include "support/TestMain.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/FrequencyCodec.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/FreqEdit.h"

// Tests the frequency mode editor for records A and B: what it shows, what each control stores and
// what it refuses.
class FreqEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;
    // Set by Open to the editor window found for CmdFreqChannel.
    TfFreqEdit* edit = nullptr;

    // Creates the message script before the window, then opens the editor.
    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
        Open();
    }
    // Fetches the editor after running the command. A null result fails the current test through
    // QVERIFY.
    void Open() {
        app->main->ExecuteCommand(CmdFreqChannel);
        edit = dynamic_cast<TfFreqEdit*>(app->main->Editor(CmdFreqChannel));
        QVERIFY(edit);
    }
    template <typename T>
    T* Control(const char* name) {
        return ControlOf<T>(edit, name);
    }
    void Type(const char* name, const QString& text) { TypeInto(Control<QLineEdit>(name), text); }
    // Copies the 32 bytes that start at 32 * index - 16. For example, record 129 starts at byte
    // 4112 and record 130 at byte 4144.
    std::vector<std::uint8_t> Record(int index) {
        const auto at = TestDocument().Image.begin() + 32 * index - 16;
        return {at, at + 32};
    }

private slots:
    void cleanup() {
        app.reset();
        messages.reset();
    }

    void opensOnRecordAAndSwitchesWithoutWriting() {
        Start();
        InitChannel(TestDocument(), 1, "145.0");  // something in the image the window must not touch
        std::string b = "435.5";
        SetChannelColumn(TestDocument(), Layout::VfoB, ColRxFreq, b);
        // Starts history here, so the Modified check below sees only what the window does.
        TestDocument().StartHistory(true);
        // The editor is closed and reopened so it loads the values just put into the image.
        app->main->CloseAllEditors();
        Open();
        QVERIFY(Control<QRadioButton>("cxDown")->isChecked());
        QCOMPARE(edit->Record(), 129);
        const auto before = TestDocument().Image;
        QTest::mouseClick(Control<QRadioButton>("cxUps"), Qt::LeftButton);
        QCOMPARE(edit->Record(), 130);
        // Record 130 shows its stored 435.5 with five decimals.
        QCOMPARE(Control<QLineEdit>("cxRxSv")->text(), QString("435.50000"));
        QVERIFY(TestDocument().Image == before);
        QCOMPARE(int(TestDocument().Modified()), 0);
        // One instance: the tree node raises the same window.
        app->main->ExecuteCommand(CmdFreqChannel);
        QCOMPARE(app->main->Editor(CmdFreqChannel), static_cast<QWidget*>(edit));
    }

    void anEmptyOrOutOfBandFrequencyIsRefused() {
        Start();
        Type("cxRxSv", "145.025");
        // The typed frequency lands in field 0 of record 129.
        QCOMPARE(ReadChannelFrequency(TestDocument().Image, 129, 0), 145.025);
        const auto before = TestDocument().Image;
        // An empty entry and 146.94, which lies above the 144–146 band, each give the same
        // caution. The field falls back to the last stored 145.02500 and the image stays as it
        // was.
        Type("cxRxSv", "");
        Type("cxRxSv", "146.94");
        QCOMPARE(messages->Texts(), QStringList({QString("The frequecy number come amiss!\nBands: 144.00000\u2013146.00000, 430.00000\u2013440.00000 MHz"), QString("The frequecy number come amiss!\nBands: 144.00000\u2013146.00000, 430.00000\u2013440.00000 MHz")}));
        QCOMPARE(messages->shown.first().title, QString("Caution"));
        QCOMPARE(Control<QLineEdit>("cxRxSv")->text(), QString("145.02500"));
        QVERIFY(TestDocument().Image == before);
    }

    void offsetIsCappedAndDuplexStored() {
        Start();
        // 120 is cut to 99.995 without any message.
        Type("cxTxSv", "120");
        QCOMPARE(Control<QLineEdit>("cxTxSv")->text(), QString("99.99500"));
        QCOMPARE(ReadChannelFrequency(TestDocument().Image, 129, 2), 99.995);
        QVERIFY(messages->shown.isEmpty());
        // The duplex index is stored as it stands in the low two bits of byte 7.
        Control<QComboBox>("cxDups")->setCurrentIndex(2);
        QCOMPARE(Record(129)[7] & 0x03, 2);
    }

    void theStepLivesInTheLowNibbleAndReRoundsBothRecords() {
        Start();
        TestDocument().Image[0x11C1] = 0x32;  // FM step 3, tuning step 2 (1.25 kHz grid)
        std::string a = "145.00625", b = "435.00625";
        SetChannelColumn(TestDocument(), 129, ColRxFreq, a);
        SetChannelColumn(TestDocument(), 130, ColRxFreq, b);
        app->main->CloseAllEditors();
        Open();
        // The step's index goes to the low nibble, and the high nibble 3 stays. Both records are
        // re-rounded to the 0.5 kHz grid: 145.00625 / 0.0005 = 290012.5, which rounds to 290013,
        // giving 145.0065.
        Control<QComboBox>("cxStep")->setCurrentIndex(0);  // 0.50 kHz
        QCOMPARE(int(TestDocument().Image[0x11C1]), 0x30);
        QCOMPARE(Control<QLineEdit>("cxRxSv")->text(), QString("145.00650"));
        QCOMPARE(ReadChannelFrequency(TestDocument().Image, 130, 0), 435.0065);

        Control<QComboBox>("cxStep")->setCurrentIndex(9);  // 100.00
        QCOMPARE(int(TestDocument().Image[0x11C1]), 0x39);
        // After saving and reopening, the stored index 9 reads back as 5 and the list shows "
        // 12.50".
        ScriptedFiles files;
        files.paths = {app->Path("step.dat")};
        app->main->ExecuteCommand(CmdSave);
        files.paths = {app->Path("step.dat")};
        app->main->ExecuteCommand(CmdOpen);
        Open();
        QCOMPARE(Control<QComboBox>("cxStep")->currentText(), QString(" 12.50"));
        QCOMPARE(int(TestDocument().Image[0x11C1]), 0x35);
    }

    void checkBoxesHaveTheirPolarities() {
        Start();
        // Busy lock, VOX and ANI clear their bit when checked. Only the tail box sets its bit.
        Control<QCheckBox>("cxBclo")->setChecked(true);
        QCOMPARE(Record(129)[12] & 0x10, 0);
        Control<QCheckBox>("cxTail")->setChecked(false);
        QCOMPARE(Record(129)[12] & 0x08, 0);
        Control<QCheckBox>("cxTail")->setChecked(true);
        QCOMPARE(Record(129)[12] & 0x08, 0x08);
        Control<QCheckBox>("cxVoxs")->setChecked(true);
        QCOMPARE(Record(129)[12] & 0x40, 0);
        Control<QCheckBox>("cxAnis")->setChecked(true);
        QCOMPARE(Record(129)[13] & 0x80, 0);
    }

    void typedTonesAreNormalisedAndVoiceModeThreeSurvives() {
        Start();
        // The low two bits of byte 12 are set to 0, and the window must keep them through a later
        // change.
        SetField(TestDocument().Image[ChannelByteOffset(129, 12)], 0x03, 0);  // stored 0: voice mode 3 ("Both")
        app->main->CloseAllEditors();
        Open();
        auto* tone = Control<QComboBox>("cxRxDcts");
        tone->lineEdit()->setFocus();
        tone->lineEdit()->selectAll();
        // "d23" is completed as shown, and two tone bytes of the record are written.
        QTest::keyClicks(tone->lineEdit(), "d23");
        QTest::keyClick(tone->lineEdit(), Qt::Key_Return);
        QCOMPARE(tone->currentText(), QString("D230N"));
        QCOMPARE(Record(129)[8], std::uint8_t(0x30));
        QCOMPARE(Record(129)[9], std::uint8_t(0x82));
        // Choosing power index 0 clears bit 0x04 and leaves the voice mode bits at 0.
        Control<QComboBox>("cxPwrv")->setCurrentIndex(0);
        QCOMPARE(Record(129)[12] & 0x03, 0);  // still voice mode 3
        QCOMPARE(Record(129)[12] & 0x04, 0);
    }
};

RK40_TEST_MAIN(FreqEditTest)
#include "FreqEditTest.moc"
