// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTest>

#include "support/TestMain.h"
#include "core/ChannelEditing.h"
#include "core/ChannelFields.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"

// The printout: File → Export PDF, Print Preview and Print, and rk40cli print,
// all the same pages; read back with pdftotext.
class PrintTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    // Scripted file choices: paths holds the answers, and asked records which kinds of dialog were
    // requested.
    std::unique_ptr<ScriptedFiles> files;
    std::unique_ptr<MainWindowFixture> app;

    // The settings text, language file and language name are passed to the fixture. The window is
    // activated and waited for because the preview test sends keyboard shortcuts to it.
    void Start(const std::string& settings = "Com=COM1\n", const std::string& languageFile = "",
               const std::string& language = "") {
        messages = std::make_unique<ScriptedMessages>();
        files = std::make_unique<ScriptedFiles>();
        app = std::make_unique<MainWindowFixture>(settings, languageFile, language);
        app->main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->main.get()));
    }
    // Every channel's receive frequency differs; names mark the first and last.
    void MakeChannels(const std::vector<int>& channels) {
        bool replaced = false;
        for (int n : channels) {
            // Channel n receives 430 + n × 0.0125, so channel 2 gets 430.02500 and channel 128
            // gets 431.60000. The replaced flag is not read afterwards.
            CommitReceive(TestDocument(), n, FormatFrequency(430.0 + n * 0.0125), replaced);
            CommitText(TestDocument(), n, ColName, "CH" + std::to_string(n));
        }
        // Redraws every view after the direct document edits.
        app->main->RefreshViews(RedrawAll);
    }
    // Five decimals, the same text the printout has to contain.
    static std::string FormatFrequency(double mhz) { return QString::number(mhz, 'f', 5).toStdString(); }
    static QString PdfText(const QString& pdf) {
        // Runs pdftotext with -layout, writing to standard output. After a 30-second timeout the
        // result is empty, and VerifyPrintout fails on empty text.
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        if (!p.waitForFinished(30000)) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Checks every given channel's frequency and name, the absence of channel 1's 430.01250, all
    // the section headings, the model name, the file name, and a "Page 1 of" count from 2 to 9.
    static void VerifyPrintout(const QString& text, const std::vector<int>& channels, const QString& file) {
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing (is poppler-utils installed?)");
        for (int n : channels) {
            QVERIFY2(text.contains(QString::fromStdString(FormatFrequency(430.0 + n * 0.0125))), qPrintable(QString::number(n)));
            QVERIFY2(text.contains(QString("CH%1").arg(n)), qPrintable(QString::number(n)));
        }
        QVERIFY(!text.contains("430.01250"));  // channel 1 is not in use: not printed
        for (const char* word : {"RX Frequency", "QT/DQT Enc", "Busy Lock", "Optional Function", "Squelch level",
                                 "Vox Function", "Scan Information", "DTMF Function", "FM Information"})
            QVERIFY2(text.contains(word), word);
        // On failure, the first 300 characters show what was printed.
        QVERIFY2(text.contains(QString::fromStdString(TestDocument().ModelName)), qPrintable(text.left(300)));
        QVERIFY(text.contains(file));
        QVERIFY(text.contains(QRegularExpression("Page 1 of [2-9]")));
    }

private slots:
    void cleanup() {
        app.reset();
        files.reset();
        messages.reset();
    }

    // 127 channels in use: several pages of channels, then the settings.
    void exportPdfHoldsEveryChannelInUseAndTheSettings() {
        Start();
        std::vector<int> channels;
        // Channels 2 to 128, 127 in all; channel 1 stays unused.
        for (int n = 2; n <= 128; ++n) channels.push_back(n);
        MakeChannels(channels);
        // The file name is set so that the printout's header names club.dat.
        app->main->Session().SetFileName(app->Path("club.dat").toStdString());
        files->paths = {app->Path("list.pdf")};
        app->main->ExecuteCommand(CmdExportPdf);
        // Exactly one save dialog was requested, and it was answered with list.pdf.
        QCOMPARE(files->asked, QStringList{"save"});
        VerifyPrintout(PdfText(app->Path("list.pdf")), channels, "club.dat");
    }

    void previewAndPrintUseQtsDialogs() {
        Start();
        MakeChannels({5, 9});
        int pages = 0;
        // Each dialog is shown, the page count is read once the preview has rendered, and then the
        // dialog is rejected, so nothing is printed.
        ScriptedDialogs dialogs([&](QDialog& d) -> int {
            d.show();
            if (auto* preview = d.findChild<QPrintPreviewWidget*>()) {
                QTest::qWaitFor([preview] { return preview->pageCount() > 0; });
                pages = preview->pageCount();
            }
            d.reject();
            return int(QDialog::Rejected);
        });
        // Ctrl+T and then Ctrl+P; the seen list shows these open the preview and print dialogs, in
        // that order.
        QTest::keyClick(app->main.get(), Qt::Key_T, Qt::ControlModifier);
        QTest::keyClick(app->main.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(dialogs.seen, (QStringList{"fPrintPreview", "fPrint"}));
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));  // the channels, then the settings
        QVERIFY(messages->shown.isEmpty());
    }

    void theCommandLineWritesTheSamePdf() {
        Start();
        MakeChannels({3, 64});
        app->main->Session().SetFileName(app->Path("mine.dat").toStdString());
        // Saving writes mine.dat, which the command-line tool then reads.
        app->main->ExecuteCommand(CmdSave);
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");  // the tool needs no screen of its own
        cli.setProcessEnvironment(env);
        // rk40cli is looked for in the same directory as the test binary.
        cli.start(QCoreApplication::applicationDirPath() + "/rk40cli",
                  {"print", app->Path("mine.dat"), "-o", app->Path("cli.pdf")});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        VerifyPrintout(PdfText(app->Path("cli.pdf")), {3, 64}, "mine.dat");
        files->paths = {app->Path("gui.pdf")};
        app->main->ExecuteCommand(CmdExportPdf);
        // The window's export and the tool's output must extract to identical text.
        QCOMPARE(PdfText(app->Path("gui.pdf")), PdfText(app->Path("cli.pdf")));
    }

    // In Chinese the columns, the settings and the page numbers are Chinese.
    void aPrintoutInChinese() {
        // The language file is read from beside the test binary and passed to the fixture together
        // with Language_ID=1.
        QFile shipped(QCoreApplication::applicationDirPath() + "/Chinese.Ini");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        Start("Com=COM1\nLanguage_ID=1\nLanguage_SW=English|Chinese\n", shipped.readAll().toStdString(), "Chinese");
        MakeChannels({7});
        files->paths = {app->Path("zh.pdf")};
        app->main->ExecuteCommand(CmdExportPdf);
        const QString text = PdfText(app->Path("zh.pdf"));
        QVERIFY2(text.contains("CH7"), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("接收频率")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("第 1 页")), qPrintable(text));
    }
};

RK40_TEST_MAIN(PrintTest)
#include "PrintTest.moc"
