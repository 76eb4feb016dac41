// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "support/TestMain.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/HelpWindow.h"

// The manual: Help Topics, the "?" button and F1 open it at the page of the
// window in use; its contents, its search, and every link between its pages.
class HelpTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;

    void Start() {
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
        app->main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->main.get()));
    }
    TfHelp* Help() const { return app->main->findChild<TfHelp*>("fHelp"); }

    // A heading's anchor as links write it: lower case, blanks to dashes,
    // punctuation dropped (letters of any script kept).
    static QString Anchor(QString heading) {
        heading = heading.trimmed().toLower();
        QString anchor;
        for (const QChar c : heading)
            if (c.isLetterOrNumber() || c == '-' || c == '_')
                anchor += c;
            else if (c == ' ')
                anchor += '-';
        return anchor;
    }
    static QString Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void cleanup() {
        app.reset();
        messages.reset();
    }

    // F1 in each editor window opens the page that explains it.
    void f1OpensTheWindowsPage() {
        Start();
        const std::pair<int, const char*> windows[] = {
            {CmdMemoryChannels, "channel-grid.md"}, {CmdChannelEdit, "channel-edit.md"},
            {CmdFreqChannel, "frequency-mode.md"},  {CmdBatchEdit, "batch-edit.md"},
            {CmdOptional, "optional-functions.md"}, {CmdVox, "vox.md"},
            {CmdFm, "fm-radio.md"},                 {CmdScan, "scan.md"},
            {CmdDtmf, "dtmf.md"},                   {CmdRadioInfo, "radio-information.md"}};
        for (const auto& [tag, page] : windows) {
            app->main->ExecuteCommand(tag);
            QWidget* editor = app->main->Editor(tag);
            QVERIFY(editor);
            app->main->ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
            app->main->activateWindow();
            QTest::keyClick(app->main.get(), Qt::Key_F1);
            QTRY_VERIFY(Help() && Help()->isVisible());
            QCOMPARE(Help()->CurrentPage(), QString(page));
            QVERIFY(!Help()->Browser()->toPlainText().isEmpty());
        }
        QCOMPARE(app->main->findChildren<TfHelp*>().size(), 1);  // one help window, shown again
    }

    // F1 in a dialog: its page, in a help window of the dialog's own. (Offscreen,
    // a scripted dialog never becomes the active window, so its shortcut is
    // given as the shortcut map would give it.)
    void f1InADialog() {
        Start();
        QString page;
        ScriptedDialogs dialogs([&](QDialog& d) -> int {
            d.show();
            // The dialog's F1 as the shortcut map gives it while the dialog is the active window.
            auto* f1 = d.findChild<QShortcut*>();
            if (!f1 || f1->key() != QKeySequence(QKeySequence::HelpContents)) return int(QDialog::Rejected);
            emit f1->activated();
            if (auto* help = d.findChild<TfHelp*>("fHelp")) page = help->CurrentPage();
            d.reject();
            return int(QDialog::Rejected);
        });
        app->main->ExecuteCommand(CmdModel);
        QCOMPARE(dialogs.seen, QStringList{"fModel"});
        QCOMPARE(page, QString("model.md"));
    }

    // The "?" button with no editor window active: the contents page.
    void helpButtonOpensTheContents() {
        Start();
        app->main->CloseAllEditors();
        ControlOf<QToolButton>(app->main.get(), "tbHelp")->click();
        QTRY_VERIFY(Help() && Help()->isVisible());
        QCOMPARE(Help()->CurrentPage(), QString("index.md"));
        QCOMPARE(Help()->Contents()->count(), 21);
        // A link of the page leads to its target page.
        Help()->Browser()->setSource(Help()->Browser()->source().resolved(QUrl("channel-lists.md")));
        QCOMPARE(Help()->CurrentPage(), QString("channel-lists.md"));
        QVERIFY(Help()->Browser()->toPlainText().contains("CSV"));
        Help()->Search("rk40cli");
        QVERIFY(Help()->Results()->count() >= 1);
        Help()->Results()->setCurrentRow(0);
        emit Help()->Results()->itemActivated(Help()->Results()->item(0));
        QVERIFY(Help()->Browser()->toPlainText().contains("rk40cli"));
        Help()->Search("no page holds this");
        QCOMPARE(Help()->Results()->count(), 0);
    }

    // Every relative link of every page, in both languages, names a page or
    // a picture that is there and, with an anchor, a heading of the page.
    void everyLinkResolves() {
        Start();
        for (const QString language : {"en", "zh"}) {
            const QString folder = TfHelp::ManualFolder(language);
            QVERIFY2(!folder.isEmpty(), qPrintable(language));
            const QStringList pages = QDir(folder).entryList({"*.md"}, QDir::Files);
            QCOMPARE(pages.size(), 21);
            int links = 0;
            const QRegularExpression link("\\]\\(([^)\\s]+)\\)");
            for (const QString& page : pages) {
                for (auto it = link.globalMatch(Read(folder + "/" + page)); it.hasNext();) {
                    const QString target = it.next().captured(1);
                    if (target.contains("://") || target.startsWith("mailto:")) continue;
                    const QString file = target.section('#', 0, 0), anchor = target.section('#', 1);
                    const QString path = folder + "/" + (file.isEmpty() ? page : file);
                    QVERIFY2(QFileInfo(path).size() > 0, qPrintable(language + "/" + page + ": " + target));
                    const QString text = Read(path);
                    if (!anchor.isEmpty()) {
                        QStringList anchors;
                        for (auto h = QRegularExpression("^#+\\s+(.+)$", QRegularExpression::MultilineOption).globalMatch(text);
                             h.hasNext();)
                            anchors << Anchor(h.next().captured(1));
                        QVERIFY2(anchors.contains(anchor), qPrintable(language + "/" + page + ": " + target));
                    }
                    ++links;
                }
            }
            QVERIFY(links > 50);
        }
    }

    // In Chinese the manual is the Chinese one.
    void chineseUsersReadTheChineseManual() {
        Start();
        All().LanguageName = "Chinese";
        auto* help = ShowHelp(app->main.get(), "fScanFun");
        QVERIFY(help->Browser()->source().toLocalFile().contains("/zh/"));
        QCOMPARE(help->CurrentPage(), QString("scan.md"));
    }
};

RK40_TEST_MAIN(HelpTest)
#include "HelpTest.moc"
