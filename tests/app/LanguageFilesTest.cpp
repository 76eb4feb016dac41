// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

#include "BuildVersion.h"
#include "support/TestMain.h"
#include "WindowTour.h"
#include "core/Globals.h"
#include "files/IniFile.h"
#include "files/SetLanguage.h"
#include "support/MainWindowFixture.h"
#include "ui/ApplyLanguage.h"
#include "ui/CommandTags.h"
#include "ui/QtText.h"

// The shipped language files against the windows as they are: every text a
// window can localise has its key in both files, English gives back the
// design texts, and a user who picks Chinese sees it in every window.
class LanguageFilesTest : public QObject {
    Q_OBJECT

    struct Text {
        QString section, key, text;
    };
    using Texts = QList<Text>;

    static QString Shipped(const QString& language) {
        return QCoreApplication::applicationDirPath() + "/" + language + ".Ini";
    }

    // Every localisable text of every window, as shown now.
    static Texts Shown(TfMainFrm& main) {
        Texts texts;
        VisitEveryWindow(main, [&](QWidget& window, const char*) {
            const QString section = window.objectName();
            TranslateWindow(&window, [&](const QString& key, const QString& current) {
                if (!current.isEmpty()) texts.append({section, key, current});  // nothing to translate
                return current;
            });
        });
        return texts;
    }

    // The lines a language file lacks, ready to paste into it.
    static QString Missing(const IniFile& file, const Texts& texts) {
        QString lines, section;
        for (const Text& t : texts) {
            if (file.ReadString(S(t.section), S(t.key), "\x01") != "\x01") continue;
            if (t.section != section) lines += "\n[" + (section = t.section) + "]\n";
            lines += t.key + "=" + t.text + "\n";
        }
        return lines;
    }

    static QString Differences(const IniFile& file, const Texts& texts) {
        QString lines;
        for (const Text& t : texts) {
            // The about box writes the program's version where a file has %1.
            const QString value = Q(file.ReadString(S(t.section), S(t.key), S(t.text))).replace("%1", ProgramVersion);
            if (value != t.text) lines += "[" + t.section + "] " + t.key + ": file \"" + value + "\", shown \"" + t.text + "\"\n";
        }
        return lines;
    }

    static std::string FileText(const QString& language) {
        QFile file(Shipped(language));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    static constexpr const char* ChineseSettings = "Com=COM1\nLanguage_ID=1\nLanguage_SW=English|Chinese\n";

private slots:
    void everyTextOfEveryWindowIsInBothFiles() {
        ScriptedMessages messages;
        // Language 0 shows the design texts; only the about box's lines come
        // from the file, always.
        MainWindowFixture app("Com=COM1\n", FileText("English"), "English");
        const Texts design = Shown(*app.main);
        QVERIFY(design.size() > 300);
        for (const QString language : {"English", "Chinese"}) {
            const IniFile file(S(Shipped(language)));
            const QString missing = Missing(file, design);
            // The whole list, for pasting: a failure message would be cut short.
            if (!missing.isEmpty()) std::fprintf(stderr, "%s.Ini lacks:\n%s\n", qPrintable(language), qPrintable(missing));
            QVERIFY2(missing.isEmpty(), qPrintable(language + ".Ini lacks keys (listed above)"));
            for (const MessageKey& m : MessageKeys())
                QVERIFY2(file.ReadString("Language", m.key, "\x01") != "\x01", m.key);
            for (const ExtraTextKey& k : ExtraTextKeys())
                QVERIFY2(file.ReadString("Language", k.key, "\x01") != "\x01", k.key);
        }
        // English gives back exactly what the windows were designed with.
        const IniFile english(S(Shipped("English")));
        const QString differences = Differences(english, design);
        if (!differences.isEmpty()) std::fprintf(stderr, "%s", qPrintable(differences));
        QVERIFY2(differences.isEmpty(), "English.Ini differs from the windows (listed above)");
        for (const ExtraTextKey& k : ExtraTextKeys()) QCOMPARE(english.ReadString("Language", k.key, ""), k.english);
        for (const MessageKey& m : MessageKeys()) QCOMPARE(english.ReadString("Language", m.key, ""), m.english);
    }

    void chineseReachesEveryWindow() {
        ScriptedMessages messages;
        MainWindowFixture app(ChineseSettings, FileText("Chinese"), "Chinese");
        const Texts shown = Shown(*app.main);
        const QString differences = Differences(IniFile(S(Shipped("Chinese"))), shown);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
        QCOMPARE(QString::fromStdString(Lang().ComError), QString("请检查所有连接和通信端口设置。"));
        QCOMPARE(QString::fromStdString(ExtraText("PortAbsentMark")), QString("(未插入)"));
    }

    // Chinese, then English from the language dialog: the main window and the
    // reopened grid are English again at once, without a restart.
    void backToEnglishRestoresEveryText() {
        ScriptedMessages messages;
        MainWindowFixture reference;
        Texts english;
        TranslateWindow(reference.main.get(), [&](const QString& key, const QString& current) {
            english.append({"fMainFrm", key, current});
            return current;
        });
        reference.main.reset();

        MainWindowFixture app(ChineseSettings, FileText("Chinese"), "Chinese");
        WriteText(app.Path("English.Ini"), FileText("English"));
        QCOMPARE(app.main->findChild<QAction*>("N1")->text(), QString("新建(&N)"));

        SetModalDriver([](QDialog& d) {
            d.show();
            d.findChild<QRadioButton*>("cxLang0")->setChecked(true);
            d.findChild<QPushButton*>("btnOk")->click();
            return d.result();
        });
        app.main->ExecuteCommand(CmdLanguage);
        SetModalDriver({});
        QCOMPARE(All().LanguageName, std::string("English"));
        Texts now;
        TranslateWindow(app.main.get(), [&](const QString& key, const QString& current) {
            now.append({"fMainFrm", key, current});
            return current;
        });
        QCOMPARE(now.size(), english.size());
        for (int i = 0; i < now.size(); ++i) QCOMPARE(now[i].key + "=" + now[i].text, english[i].key + "=" + english[i].text);
        QCOMPARE(QString::fromStdString(Lang().ComError), QString("Please check all connections and communication port settings."));
    }
};

RK40_TEST_MAIN(LanguageFilesTest)
#include "LanguageFilesTest.moc"
