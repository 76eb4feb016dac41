// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <fstream>
#include <iterator>

#include "core/ChannelCodec.h"
#include "core/DataModule.h"
#include "core/myFun.h"
#include "link/QtComPort.h"
#include "link/SessionRunner.h"
#include "link/WriteSession.h"
#include "support/SimulatedRadio.h"
#include "support/TestMain.h"

// Sessions take the document they write from: one process writes two radios
// at the same time, each from its own document, through two pseudo-terminals.
class TwoRadiosTest : public QObject {
    Q_OBJECT

    QTemporaryDir work;

    static std::vector<std::uint8_t> FileBytes(const QString& path) {
        // Reads the whole file in binary; a file that cannot be opened gives an empty vector.
        std::ifstream in(path.toStdString(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private slots:
    void twoWritesAtOnceEachFromItsOwnDocument() {
        InitDataModule("/nonexistent/");
        struct Radio {
            RadioDocument doc;
            QString memory;
            std::unique_ptr<SimulatedRadio> sim;
            QtComPort port;
            std::unique_ptr<WriteSession> session;
            std::unique_ptr<SessionRunner> runner;
            std::optional<LinkOutcome> outcome;
        };
        // The std::array never moves its elements, so the finished hook that captures r by
        // reference stays valid while the sessions run.
        std::array<Radio, 2> radios;
        // A different channel 1 frequency for each radio, so the two memories must differ; the
        // last check relies on this.
        const char* rx[] = {"145.5", "438.25"};
        for (int i = 0; i < 2; ++i) {
            Radio& r = radios[i];
            r.doc.ModelCode = MacList().GetItem(0)->Code;
            DeriveOnFirstShow(r.doc);
            InitChannel(r.doc, 1 + i, rx[i]);
            r.doc.StartHistory(true);
            r.memory = work.filePath(QString("radio-%1.bin").arg(i));
            r.sim = std::make_unique<SimulatedRadio>(QStringList{"--memory", r.memory});
            QVERIFY(!r.sim->Path().isEmpty());
            ApplyRadioLineSettings(r.port, r.sim->Path().toStdString(), All().BaudRate);
            QVERIFY(r.port.Open());
            r.session = std::make_unique<WriteSession>(1, r.doc);
            RunnerHooks hooks;
            // Each hook records the outcome only in its own radio's slot.
            hooks.finished = [&r](LinkOutcome o) { r.outcome = o; };
            r.runner = std::make_unique<SessionRunner>(*r.session, r.port, hooks);
        }
        // Both sessions are started before anything waits, so their transfers share the event loop
        // and overlap.
        for (Radio& r : radios) r.runner->Execute(r.session->Start());
        // Both run at once: each is halfway before either is done.
        QTRY_VERIFY_WITH_TIMEOUT(radios[0].session->BlockIndex() > 100 && radios[1].session->BlockIndex() > 100, 30000);
        QVERIFY(!radios[0].outcome && !radios[1].outcome);
        QTRY_VERIFY_WITH_TIMEOUT(radios[0].outcome && radios[1].outcome, 60000);

        for (Radio& r : radios) {
            QCOMPARE(*r.outcome, LinkOutcome::Completed);
            const std::vector<std::uint8_t> held = FileBytes(r.memory);
            // The simulator's file holds ReadBlocks blocks, but only the first
            // WriteSession::Blocks blocks come from the document and are compared.
            QCOMPARE(held.size(), std::size_t(Layout::ReadBlocks * Layout::BlockSize));
            QVERIFY(std::equal(r.doc.Image.begin(), r.doc.Image.begin() + WriteSession::Blocks * Layout::BlockSize,
                               held.begin()));
        }
        QVERIFY(FileBytes(radios[0].memory) != FileBytes(radios[1].memory));
    }
};

RK40_TEST_MAIN(TwoRadiosTest)
#include "TwoRadiosTest.moc"
