// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <map>

#include "support/TestMain.h"
#include "WindowTour.h"
#include "core/ChannelFields.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsInfo.h"

// Every grid column header and every field of the windows explains itself in
// a tooltip, in English and in Chinese, as the shipped language files say.
class TooltipsTest : public QObject {
    Q_OBJECT

    using Hints = std::map<QString, std::map<QString, QString>>;  // section, control: tooltip

    // Reads the language file next to the test executable, so "English" means English.Ini in that
    // folder; if the file cannot be opened the result is empty, and Check fails at its first
    // QVERIFY.
    static QByteArray Shipped(const QString& language) {
        QFile file(QCoreApplication::applicationDirPath() + "/" + language + ".Ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // "Name.Hint=text" lines by section, without the main window's (its tool
    // buttons and menu items).
    static Hints HintsOf(const QByteArray& file) {
        Hints hints;
        QString section;
        for (const QString& raw : QString::fromUtf8(file).split('\n')) {
            const QString line = raw.trimmed();
            // A header such as "[fChsInfo]" loses its first and last character and becomes the
            // section "fChsInfo"; hint lines before any header go under an empty section name.
            if (line.startsWith('[')) section = line.mid(1, line.size() - 2);
            const int at = line.indexOf(".Hint=");
            if (at < 0 || section == "fMainFrm" || section == "Language") continue;
            // 6 is the length of ".Hint=", so in cxRx.Hint="Tuned" the control is "cxRx" and the
            // text starts at the opening quote.
            QString text = line.mid(at + 6);
            // The quotes are removed only when the value has one at each end; a second line for
            // the same control replaces the first in the map.
            if (text.startsWith('"') && text.endsWith('"')) text = text.mid(1, text.size() - 2);
            hints[section][line.left(at)] = text;
        }
        return hints;
    }

    void Check(const QString& language, const char* settings) {
        const QByteArray file = Shipped(language);
        QVERIFY(!file.isEmpty());
        const Hints hints = HintsOf(file);
        // Guards against a file that parsed into too few sections.
        QVERIFY(hints.size() >= 15);
        ScriptedMessages messages;
        // The main window is built from this file's own bytes and the given settings, so its
        // tooltips are the ones in this language.
        MainWindowFixture app(settings, file.toStdString(), language.toStdString());
        std::map<QString, int> checked;
        VisitEveryWindow(*app.main, [&](QWidget& window, const char*) {
            const auto section = hints.find(window.objectName());
            // Windows with no section in the file are passed over; the list at the end still
            // requires a tooltip check in each of the named windows.
            if (section == hints.end()) return;
            for (const auto& [control, text] : section->second) {
                QString tip;
                // "ColShow.<n>" keys describe grid fields: n is the part after the first dot, and
                // GridColumn maps it to a shown column. Only a TfChsInfo window may carry such
                // keys.
                if (control.startsWith("ColShow.")) {
                    auto* grid = dynamic_cast<TfChsInfo*>(&window);
                    QVERIFY(grid);
                    const int column = grid->GridColumn(control.section('.', 1).toInt());
                    if (column < 0) continue;  // a field the grid does not show
                    tip = grid->Model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
                } else {
                    QWidget* w = window.findChild<QWidget*>(control);
                    QVERIFY2(w, qPrintable(window.objectName() + ": no " + control));
                    tip = w->toolTip();
                }
                // A tooltip may add a run-time fact after the explanation (a band limit, a device).
                QVERIFY2(tip.startsWith(text), qPrintable(window.objectName() + "." + control + ": \"" + tip + "\""));
                // Counts the checked tooltips per window for the check that follows the tour.
                ++checked[window.objectName()];
            }
        });
        for (const char* window : {"fChsInfo", "fChsEdit", "fFreqEdit", "fBatch", "fOptFun", "fVoxFun", "fFmFun",
                                   "fScanFun", "fDtmfFun", "fInfoMsg", "fModel"})
            QVERIFY2(checked[window] > 0, window);
    }

private slots:
    // The two files give the same controls their tooltips.
    void bothFilesExplainTheSameControls() {
        // Both files are parsed alike. Each section and control must appear in both files with
        // equal counts, and no tooltip may read the same in both, so a text left untranslated
        // fails.
        const Hints english = HintsOf(Shipped("English")), chinese = HintsOf(Shipped("Chinese"));
        QCOMPARE(english.size(), chinese.size());
        for (const auto& [section, controls] : english) {
            QVERIFY2(chinese.count(section), qPrintable(section));
            for (const auto& [control, text] : controls) {
                QVERIFY2(chinese.at(section).count(control), qPrintable(section + "." + control));
                QVERIFY2(text != chinese.at(section).at(control), qPrintable(section + "." + control));
            }
            QCOMPARE(chinese.at(section).size(), controls.size());
        }
    }
    void englishTooltips() { Check("English", "Com=COM1\n"); }
    // Unlike the English case, the settings also carry Language_ID and Language_SW lines.
    void chineseTooltips() { Check("Chinese", "Com=COM1\nLanguage_ID=1\nLanguage_SW=English|Chinese\n"); }
};

RK40_TEST_MAIN(TooltipsTest)
#include "TooltipsTest.moc"
