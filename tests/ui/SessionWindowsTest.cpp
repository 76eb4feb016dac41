// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "core/ChannelCodec.h"
#include "core/DataModule.h"
#include "core/Derivation.h"
#include "core/DocumentSession.h"
#include "core/Globals.h"
#include "support/TestMain.h"
#include "ui/channels/BatchEdit.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/channels/ChsEdit.h"
#include "ui/channels/FreqEdit.h"
#include "ui/functions/DtmfFun.h"
#include "ui/functions/FmFun.h"
#include "ui/functions/OptFun.h"
#include "ui/functions/ScanFun.h"
#include "ui/functions/VoxFun.h"

// The grid model and the editor windows work over a document session given
// to them, with no main window: what a user changes is one undo step that
// the other views hear, and an undo shows the stored value again.
class SessionWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // A notifier that ignores refresh requests, for windows that need one but have no main window.
    struct NoMainWindow : ViewNotifier {
        void RefreshViews(int) override {}
    };

    // Replaces the document with a fresh one for the first listed model and runs both derivations.
    // The grid test expects exactly one history step after a single edit, so this replacement
    // leaves no step behind.
    static void StartNew(DocumentSession& session) {
        session.Replace(
            "New",
            [](RadioDocument& d) {
                d = RadioDocument();
                d.ModelCode = MacList().GetItem(0)->Code;
                DeriveOnFirstShow(d);
                DeriveOnNew(d);
            },
            {}, true);
    }
    // The first list of a field a user can change (not the channel edit
    // window's choice of channel), picked for another of its items.
    static QComboBox* FirstList(QWidget& window) {
        // Only a visible, enabled, non-editable list with at least two items is taken, so that
        // moving to another index is a real change.
        for (QComboBox* list : window.findChildren<QComboBox*>())
            if (list->isVisible() && list->isEnabled() && list->count() > 1 && !list->isEditable() &&
                list->objectName() != "cxChs")
                return list;
        return nullptr;
    }

private slots:
    // Points the data module at the temporary directory before any test runs.
    void initTestCase() { InitDataModule(dir.path().toStdString() + "/"); }

    void theGridModelWorksOverASession() {
        DocumentSession session;
        StartNew(session);
        ChannelTableModel model(session);
        GridColumnSpec number, rx;
        number.number = 1;
        rx.number = 2;
        rx.title = "RX Frequency";
        rx.typed = true;
        model.SetColumns({number, rx});
        int heard = 0;
        session.Listen([&](const DocumentChange&) { ++heard; });

        // Row 4 is channel 5, which is why the undo name says "channel 5".
        QVERIFY(model.setData(model.index(4, 1), "145.5"));
        QCOMPARE(model.index(4, 1).data().toString(), QString("145.50000"));
        QCOMPARE(heard, 1);
        QCOMPARE(session.History().Steps(), std::size_t(1));
        QCOMPARE(QString::fromStdString(session.History().UndoName()), QString("RX Frequency, channel 5"));
        QVERIFY(session.Modified());

        session.Undo();
        // Undoing the only step returns channel 5 to empty and the session to unmodified.
        QCOMPARE(model.index(4, 1).data().toString(), QString());
        QVERIFY(!session.Modified());

        // A change another view makes shows in the model.
        session.Apply("elsewhere", [](RadioDocument& d) { InitChannel(d, 7, "435.0"); }, DocumentChange::OnChannel(7));
        // Row 6 shows channel 7, which was set through Apply and not through the model.
        QCOMPARE(model.index(6, 1).data().toString(), QString("435.00000"));
    }

    void everyEditorWindowWorksOverASession_data() {
        QTest::addColumn<int>("window");
        const char* names[] = {"Optional Function", "Vox Function", "FM Information", "Scan Information",
                               "DTMF Function",     "Freq. Channel", "Channel Edit"};
        // Each row passes an index into make in the test below, so the names and the constructors
        // must stay in the same order.
        for (int i = 0; i < int(std::size(names)); ++i) QTest::newRow(names[i]) << i;
    }

    void everyEditorWindowWorksOverASession() {
        QFETCH(int, window);
        DocumentSession session;
        StartNew(session);
        NoMainWindow main;
        session.Apply("channel 1", [](RadioDocument& d) { InitChannel(d, 1, "145.5"); }, DocumentChange::OnChannel(1));
        // Channel 1 was just initialised and is made current, for the windows that show the
        // current channel.
        All().CurrentChannel = 1;
        const std::vector<std::function<QWidget*()>> make = {
            [&] { return new TfOptFun(session); },   [&] { return new TfVoxFun(session); },
            [&] { return new TfFmFun(session); },    [&] { return new TfScanFun(session); },
            [&] { return new TfDtmfFun(session); },  [&] { return new TfFreqEdit(session); },
            [&] { return new TfChsEdit(session, main); },
        };
        std::unique_ptr<QWidget> w(make[static_cast<std::size_t>(window)]());
        // This is turned off so that the unique_ptr alone deletes the window.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QComboBox* list = FirstList(*w);
        QVERIFY(list);
        const int before = list->currentIndex();
        const MemoryImage image = session.Doc().Image;
        const std::size_t steps = session.History().Steps();
        int heard = 0;
        session.Listen([&](const DocumentChange&) { ++heard; });

        // Moves to the next index, wrapping from the last to 0; with 3 items, index 2 goes to 0.
        list->setCurrentIndex((before + 1) % list->count());
        QCOMPARE(session.History().Steps(), steps + 1);
        QCOMPARE(heard, 1);
        QVERIFY(!(session.Doc().Image == image));

        session.Undo();
        QVERIFY(session.Doc().Image == image);
        // The undo reaches the window, which shows the earlier item again.
        QCOMPARE(list->currentIndex(), before);
        QCOMPARE(session.History().Steps(), steps + 1);  // showing the undone value again is no step
    }

    // The batch window changes the channels as one step that every view hears.
    void theBatchWindowIsOneStep() {
        DocumentSession session;
        StartNew(session);
        TfBatch batch(session);
        batch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&batch));
        int heard = 0;
        // Counts only changes of the channel kind.
        session.Listen([&](const DocumentChange& c) { heard += c.kind == DocumentChange::Kind::Channels; });
        auto* ok = batch.findChild<QPushButton*>("btnOk");
        QVERIFY(ok);
        ok->click();
        QCOMPARE(heard, 1);
        QCOMPARE(session.History().Steps(), std::size_t(1));
        // OK with the window's initial settings puts at least one channel in use.
        QVERIFY(ChannelsInUse(session.Doc()) > 0);
    }
};

RK40_TEST_MAIN(SessionWindowsTest)
#include "SessionWindowsTest.moc"
