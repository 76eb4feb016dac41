// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/TestMain.h"
#include "core/Derivation.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/functions/InfoMsg.h"
#include "ui/functions/Model.h"

// The radio information window and the model dialog.
class InfoModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;

    // Each test calls this first; the scripted messages are made before the main window fixture,
    // and cleanup drops them in the reverse order.
    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
    }
    // The named line edit must exist in w, because findChild returns null when no child has that
    // name.
    QString Field(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name)->text(); }

    // Runs the model dialog with `drive` working its controls.
    void RunModelDialog(const std::function<void(TfModel&)>& drive) {
        // The lambda receives the dialog that the command opens. It shows the dialog, lets drive
        // work it as a TfModel (the reference dynamic_cast throws if it is another type), and
        // returns d.result(), the code the dialog was closed with.
        ScriptedDialogs dialogs([&drive](QDialog& d) {
            d.show();
            drive(dynamic_cast<TfModel&>(d));
            return d.result();
        });
        // The command has to run while dialogs is in scope, which is why it is called inside this
        // function.
        app->main->ExecuteCommand(CmdModel);
    }

private slots:
    // This runs after each test slot, and the window is dropped before the scripted messages.
    void cleanup() {
        app.reset();
        messages.reset();
    }

    // A fixed time stamp and serial are written into the image, then the information window is
    // opened. The window may only read: the image bytes and the modified flag must stay as they
    // were.
    void informationShowsTheImageAndChangesNothing() {
        Start();
        const std::uint8_t stamp[] = {0xE8, 0x07, 0x0C, 0x1F, 0x17, 0x3B, 0x09};
        std::copy(std::begin(stamp), std::end(stamp), TestDocument().Image.begin() + Layout::WriteTime);
        const std::uint8_t serial[] = {0x41, 0x42, 0x2D, 0x31, 0x32};
        // All 16 serial bytes are zeroed before the five bytes are copied. The expected field is
        // 16 characters, 5 shown and 11 blanks, one blank for each zeroed byte after the copy.
        std::fill_n(TestDocument().Image.begin() + Layout::SerialNumber, 16, 0);
        std::copy(std::begin(serial), std::end(serial), TestDocument().Image.begin() + Layout::SerialNumber);
        TestDocument().StartHistory(true);
        // This is a copy of the bytes, compared after the window has filled its fields.
        const auto before = TestDocument().Image;
        app->main->ExecuteCommand(CmdRadioInfo);
        auto* info = dynamic_cast<TfInfoMsg*>(app->main->Editor(CmdRadioInfo));
        QVERIFY(info);
        QCOMPARE(Field(info, "cxRadioTime"), QString("2024-12-31 23:59:09"));
        QCOMPARE(Field(info, "cxSerial"), QString("AB 12") + QString(11, ' '));
        QCOMPARE(Field(info, "cxModel"), QString("RK-40"));
        QCOMPARE(Field(info, "cxFreq"), QString("430.00000 - 440.00000/144.00000 - 146.00000MHz"));
        // Without SerialEditable set, the serial field is read-only.
        QVERIFY(info->Serial()->isReadOnly());
        QVERIFY(TestDocument().Image == before);
        QCOMPARE(int(TestDocument().Modified()), 0);
    }

    // With SerialEditable set, the field takes typing. The lower-case text is stored upper-case
    // and padded with blanks to the 16 bytes, and the document counts as modified.
    void anEditableSerialIsStoredWithBlanks() {
        Start();
        TestDocument().SerialEditable = 1;
        app->main->ExecuteCommand(CmdRadioInfo);
        auto* info = dynamic_cast<TfInfoMsg*>(app->main->Editor(CmdRadioInfo));
        QVERIFY(!info->Serial()->isReadOnly());
        info->Serial()->selectAll();
        QTest::keyClicks(info->Serial(), "x7z");
        // The stored 16 bytes are read straight from the image, not from the field.
        const std::string stored(TestDocument().Image.begin() + Layout::SerialNumber, TestDocument().Image.begin() + Layout::SerialNumber + 16);
        QCOMPARE(stored, std::string("X7Z") + std::string(13, ' '));
        QCOMPARE(int(TestDocument().Modified()), 1);
    }

    void theBuiltInModelsDialog() {
        Start();
        // These are captured inside the lambda because the dialog is gone once RunModelDialog
        // returns. Each starts at the opposite of its expected value, so a lambda that never ran
        // fails the checks.
        int height = 0;
        QStringList labels;
        bool editable = true, checksShown = true, radiosShown = true;
        RunModelDialog([&](TfModel& d) {
            height = d.height();
            // Collects the labels of rows 1 to 4 whose panel is shown.
            for (int n = 1; n <= 4; ++n)
                if (!d.Row(n).panel->isHidden()) labels << d.Row(n).label->text();
            // True if either edge field can be typed in.
            editable = !d.Row(1).low->isReadOnly() || !d.Row(2).high->isReadOnly();
            checksShown = !d.Row(1).use->isHidden();
            radiosShown = !d.Row(1).select->isHidden();
            QCOMPARE(d.Row(1).low->text(), QString("430.00000"));
            QCOMPARE(d.Row(2).high->text(), QString("146.00000"));
            QTest::mouseClick(d.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        });
        QCOMPARE(height, 189);
        QCOMPARE(labels, QStringList({"Freq. Rang1", "Freq. Rang2"}));
        QVERIFY(!editable);
        QVERIFY(!checksShown);
        QVERIFY(!radiosShown);
        // The mask is checked in the document state here and, at the end, as StoredBandMask reads
        // it from the image.
        QCOMPARE(int(TestDocument().BandMask), 0x05);
        QCOMPARE(TestDocument().ModelCode, std::string("RK40"));
        QCOMPARE(TestDocument().Band[2].Lo, 0.0);
        QCOMPARE(TestDocument().Band[3].Hi, 0.0);
        QVERIFY(messages->shown.isEmpty());  // nothing was modified: no question, a new image
        QCOMPARE(int(StoredBandMask(TestDocument().Image)), 0x05);
    }

    // A model whose edges may be typed: clamps, alignment, unchecking, no band, Cancel.
    void editableBands() {
        Start();
        // A custom model whose band i is limited to 410 - 100i up to 470 - 100i. Band 0 is 410 to
        // 470 and band 3 is 110 to 170.
        auto model = std::make_unique<TMacType>("RK4E", "RK-40E", 128);
        for (int i = 0; i < 4; ++i) model->SetBandLimit(i, 410 - i * 100 + 0.0, 470 - i * 100 + 0.0);
        // Band 0 defaults to 430 to 440, inside its limit. The dialog's first row shows these
        // values and goes back to them when unchecked.
        model->SetBandDefault(0, 1, 430, 440, 1, 1);
        model->SetBandDefault(1, 1, 320, 340, 1, 1);
        model->SetBandDefault(2, 1, 220, 230, 1, 0);
        model->SetBandDefault(3, 1, 120, 130, 1, 0);
        model->SetMasks(0x0F, 0x05, 1);
        // Once it is in the global list, the dialog's model list offers it by the name "RK-40E".
        MacList().Add(std::move(model));
        TestDocument().StartHistory(false);
        // A full copy of the document, so the test can show that Cancel leaves the model, mask and
        // image alone.
        const RadioDocument before = TestDocument();

        RunModelDialog([&](TfModel& d) {
            d.ModelList()->setCurrentText("RK-40E");
            QCOMPARE(d.height(), 189);
            // The window must be active for focus changes to happen, and losing focus is what
            // commits an edge.
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // An edge is taken when the field is left (Enter would be the dialog's OK).
            auto type = [](QLineEdit* edit, const QString& text) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, text);
                edit->clearFocus();
            };
            const TfModel::BandRow& band1 = d.Row(1);
            QVERIFY(!band1.use->isHidden());
            type(band1.low, "480");  // above the hard limit, then above the high edge
            // 480 is first limited to band 0's hard limit of 470 and then to the high edge of 440.
            QCOMPARE(band1.low->text(), QString("440.00000"));
            type(band1.low, "430.0013");
            // The typed 430.0013 is not kept as typed; it is aligned to 430.00250.
            QCOMPARE(band1.low->text(), QString("430.00250"));
            type(band1.high, "0");
            // 0 does not move the high edge down to the low edge; it gives the hard upper limit,
            // 470.
            QCOMPARE(band1.high->text(), QString("470.00000"));
            band1.use->click();  // unchecked: back to the initial values
            QCOMPARE(band1.low->text(), QString("430.00000"));
            QCOMPARE(band1.high->text(), QString("440.00000"));
            // With rows 1 and 2 unchecked, OK is refused with a caution and the dialog stays open;
            // reject then closes it as Cancel.
            d.Row(2).use->setChecked(false);
            QTest::mouseClick(d.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            QVERIFY(d.isVisible());  // no band: refused, the dialog stays
            d.reject();
        });
        // The only message is the caution from the refused OK, shown with the title "Caution".
        QCOMPARE(messages->Texts(), QStringList({"The frequecy number come amiss!"}));
        QCOMPARE(messages->shown.first().title, QString("Caution"));
        // After Cancel the model code, mask and image are the same as before the dialog.
        QCOMPARE(TestDocument().ModelCode, before.ModelCode);
        QCOMPARE(int(TestDocument().BandMask), int(before.BandMask));
        QVERIFY(TestDocument().Image == before.Image);

        // A change of model with unsaved data asks first; No keeps the image.
        messages->Clear();
        // The scripted answer to the clear-data question is No.
        messages->answers = {MsgNo};
        RunModelDialog([](TfModel& d) {
            d.ModelList()->setCurrentText("RK-40E");
            QTest::mouseClick(d.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        });
        // Choosing another model while data is present asks the clear-data question first.
        QCOMPARE(messages->Texts(), QStringList({"Do you wish to Clear Data?"}));
        QVERIFY(TestDocument().Image == before.Image);
        // The state keeps to the image: the model and bands it holds, not the dialog's.
        QCOMPARE(TestDocument().ModelCode, before.ModelCode);
        QCOMPARE(int(TestDocument().BandMask), int(before.BandMask));
        // Each of the Layout::Bands band limits is compared with the copy taken before the first
        // dialog.
        for (int i = 0; i < Layout::Bands; ++i) {
            QCOMPARE(TestDocument().Band[i].Lo, before.Band[i].Lo);
            QCOMPARE(TestDocument().Band[i].Hi, before.Band[i].Hi);
        }
    }
};

RK40_TEST_MAIN(InfoModelTest)
#include "InfoModelTest.moc"
