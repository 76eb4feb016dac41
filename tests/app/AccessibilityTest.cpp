// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QFile>
#include <optional>

#include "support/TestMain.h"
#include "WindowTour.h"
#include "core/ChannelFields.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsInfo.h"

// What a screen reader hears, checked in the process through the same Qt
// accessibility interfaces the desktop's bus reads: every control of every
// window says what it is, a label beside a field is tied to it, every window
// has a title, and the channel grid reads as a table.
class AccessibilityTest : public QObject {
    Q_OBJECT

    // The role a control must report; Qt's own sub-parts (a combo box's line
    // edit, a spin box's, scroll bars, headers) are reported by their owner.
    static std::optional<QList<QAccessible::Role>> ExpectedRoles(QWidget* w) {
        using R = QAccessible::Role;
        // A control that sits inside a combo box or a spin box, such as the line edit of either,
        // is left to its owner: the walk goes up every ancestor, and returning nullopt means "not
        // checked" rather than "no role allowed".
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return std::nullopt;
        // Scroll bars and header views are left to the view or the scroll area that owns them.
        if (qobject_cast<QScrollBar*>(w) || qobject_cast<QHeaderView*>(w)) return std::nullopt;
        // Helper widgets whose object names begin with "qt_", the prefix Qt gives its own internal
        // children, are skipped as well.
        if (w->objectName().startsWith("qt_")) return std::nullopt;
        if (qobject_cast<QCheckBox*>(w)) return QList<R>{R::CheckBox};
        if (qobject_cast<QRadioButton*>(w)) return QList<R>{R::RadioButton};
        // A tool button with a menu or with a popup mode other than DelayedPopup may report itself
        // as a menu or drop-down button. A plain tool button may report Button, or CheckBox when
        // it toggles.
        if (auto* tool = qobject_cast<QToolButton*>(w))
            return tool->menu() || tool->popupMode() != QToolButton::DelayedPopup
                       ? QList<R>{R::Button, R::ButtonMenu, R::ButtonDropDown}
                       : QList<R>{R::Button, R::CheckBox};
        // A checkable push button may report CheckBox, and a plain one Button or ButtonMenu, so
        // each of the two cases accepts two roles.
        if (auto* button = qobject_cast<QPushButton*>(w))
            return button->isCheckable() ? QList<R>{R::CheckBox, R::Button} : QList<R>{R::Button, R::ButtonMenu};
        if (qobject_cast<QComboBox*>(w)) return QList<R>{R::ComboBox};
        if (qobject_cast<QAbstractSpinBox*>(w)) return QList<R>{R::SpinBox};
        if (qobject_cast<QLineEdit*>(w)) return QList<R>{R::EditableText};
        if (qobject_cast<QSlider*>(w)) return QList<R>{R::Slider};
        if (qobject_cast<QProgressBar*>(w)) return QList<R>{R::ProgressBar};
        if (qobject_cast<QTabBar*>(w)) return QList<R>{R::PageTabList};
        if (qobject_cast<QTableView*>(w)) return QList<R>{R::Table};
        if (qobject_cast<QTreeView*>(w)) return QList<R>{R::Tree};
        if (qobject_cast<QListView*>(w)) return QList<R>{R::List};
        // A text edit can be editable or read-only, so any of the three text roles is accepted.
        if (qobject_cast<QTextEdit*>(w)) return QList<R>{R::EditableText, R::StaticText, R::Document};
        // Labels, frames and other containers carry no role to check, so Faults passes over them.
        return std::nullopt;
    }

    // The name is trimmed so that a name of blanks counts as empty. An object with no accessible
    // interface gets an empty string.
    static QString Name(QObject* o) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
        return a ? a->text(QAccessible::Name).trimmed() : QString();
    }

    // The first control of a form row's field (the field may be a row of controls).
    static QWidget* FieldOf(QLayoutItem* item) {
        // An empty cell of a form row yields no field, and the row is then skipped.
        if (!item) return nullptr;
        // Only a control that can take focus counts. A label or a picture in the field column
        // yields nullptr.
        if (QWidget* w = item->widget()) return w->focusPolicy() != Qt::NoFocus ? w : nullptr;
        // A nested layout is searched depth first, so a row of [line edit, "..." button] gives the
        // line edit.
        if (QLayout* l = item->layout())
            for (int i = 0; i < l->count(); ++i)
                if (QWidget* w = FieldOf(l->itemAt(i))) return w;
        return nullptr;
    }

    // One finding: the tour's name for the window, the control (its object name or class name),
    // and what is wrong with it.
    struct Fault {
        QString window, control, what;
    };

    // Every finding for one window is gathered in three passes: the title, then each visible
    // control that has an expected role, then each form row's label. The list is returned so that
    // all windows can be reported together.
    static QList<Fault> Faults(QWidget& window, const QString& tourName) {
        QList<Fault> faults;
        const QString title = window.windowTitle().trimmed();
        // A missing title is a window fault, so its control field stays empty.
        if (title.isEmpty()) faults.append({tourName, "", "the window has no title"});
        // findChildren searches recursively, so controls inside nested frames and pages are
        // included.
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // A control hidden within this window is skipped, for example one on a tab page that
            // is not shown.
            if (!w->isVisibleTo(&window)) continue;
            const auto roles = ExpectedRoles(w);
            if (!roles) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            // An unnamed control is reported by its class name so the line still points somewhere.
            const QString control = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
            // Without an interface, neither a name nor a role can be read, so the other checks are
            // skipped for this control.
            if (!a) {
                faults.append({tourName, control, "no accessible interface"});
                continue;
            }
            // The name is trimmed, so a name of blanks is reported as "no name".
            const QString name = a->text(QAccessible::Name).trimmed();
            if (name.isEmpty()) faults.append({tourName, control, "no name"});
            // The role is printed as its enum number.
            if (!roles->contains(a->role()))
                faults.append({tourName, control, QString("role %1").arg(int(a->role()))});
            // A list is named by its label, not by the item it shows.
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->currentText().isEmpty() && name == combo->currentText())
                faults.append({tourName, control, "named by its value \"" + name + "\""});
            // The mnemonic '&' is removed before the test, so "&Scan" passes as "Scan" but a tab
            // text of "&" alone counts as nameless.
            if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->tabText(i).remove('&').trimmed().isEmpty()) faults.append({tourName, control, "a tab without a name"});
        }
        // A label in a form row describes the field beside it.
        for (QFormLayout* form : window.findChildren<QFormLayout*>()) {
            for (int row = 0; row < form->rowCount(); ++row) {
                // itemAt returns null for a row that has no label cell, so widget() is called only
                // when the item exists.
                auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)
                                                        ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                                        : nullptr);
                QWidget* field = FieldOf(form->itemAt(row, QFormLayout::FieldRole));
                // Rows with no QLabel, no focusable field, or a hidden label have nothing to tie
                // together.
                if (!label || !field || !label->isVisibleTo(&window)) continue;
                // The buddy must be exactly the first focusable control of the field. A buddy set
                // on the second control of a compound field is reported.
                if (label->buddy() != field)
                    faults.append({tourName, label->objectName(), "not the buddy of " + field->objectName()});
            }
        }
        return faults;
    }

    // Every fault starts with a newline and an indent, so the printout begins on a line of its own
    // under qInfo's prefix.
    static QString Report(const QList<Fault>& faults) {
        QString text;
        for (const Fault& f : faults) text += "\n  " + f.window + " " + f.control + ": " + f.what;
        return text;
    }

    // The fixture is built from the settings text, the language file's contents and the language
    // name. Faults from every window are gathered before anything fails, so a single run lists
    // them all.
    void CheckEveryWindow(const char* settings, const std::string& file, const std::string& language) {
        ScriptedMessages messages;
        MainWindowFixture app(settings, file, language);
        QList<Fault> faults;
        QStringList visited;
        VisitEveryWindow(*app.main, [&](QWidget& window, const char* name) {
            visited << name;
            faults += Faults(window, name);
        });
        // At least 20 windows must be visited, so a tour that stops early cannot pass just because
        // it checked little.
        QVERIFY(visited.size() >= 20);
        // The full list goes to qInfo first, because the failure message below carries only the
        // count.
        if (!faults.isEmpty()) qInfo().noquote() << Report(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + " faults, listed above"));
    }

    // The language file is read from beside the test executable. A file that cannot be opened
    // gives an empty string.
    static std::string Shipped(const QString& language) {
        QFile file(QCoreApplication::applicationDirPath() + "/" + language + ".Ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

private slots:
    void everyControlOfEveryWindowSaysWhatItIs() { CheckEveryWindow("Com=COM1\n", Shipped("English"), "English"); }
    // Language_ID=1, with Language_SW listing both languages, selects the second entry, Chinese,
    // and its file text is passed with it.
    void soInChinese() {
        CheckEveryWindow("Com=COM1\nLanguage_ID=1\nLanguage_SW=English|Chinese\n", Shipped("Chinese"), "Chinese");
    }

    // The grid as a table: column headers are the column titles, row headers
    // the channel numbers, and a cell names its channel, its column and its
    // value ("empty" for a channel not in use).
    void theGridReadsAsATable_data() {
        // channel is 1-based, as the user counts. field is a ChannelFields column, which
        // GridColumn maps to a view column.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        // The test types "145.5", and the grid shows it with five decimals as "145.50000".
        QTest::newRow("frequency") << 5 << int(ColRxFreq) << "145.50000";
        QTest::newRow("tone") << 5 << int(ColTxTone) << "88.5";
        // Power is never set below, so this row expects the value the grid shows for it on channel
        // 5 once the channel is in use.
        QTest::newRow("list") << 5 << int(ColPower) << "High";
        // Channel 7 is never touched, so each of its cells reads "empty".
        QTest::newRow("unused channel") << 7 << int(ColRxFreq) << "empty";
        // Channel 128 is the last row, since the table reports 128 rows.
        QTest::newRow("last channel") << 128 << int(ColTxTone) << "empty";
    }
    void theGridReadsAsATable() {
        QFETCH(int, channel);
        QFETCH(int, field);
        QFETCH(QString, value);
        ScriptedMessages messages;
        MainWindowFixture app("Com=COM1\n", Shipped("English"), "English");
        // The cast yields null if the editor for this command is not the channel grid, and the
        // QVERIFY below catches that.
        auto* grid = dynamic_cast<TfChsInfo*>(app.main->Editor(CmdMemoryChannels));
        QVERIFY(grid);
        TChannelTable* table = grid->Grid();
        // A negative column would mean the field is not shown in the grid.
        const int column = grid->GridColumn(field);
        QVERIFY(column >= 0);
        // Channel 5 in use, the way a user types it.
        const int rx = grid->GridColumn(ColRxFreq), txTone = grid->GridColumn(ColTxTone);
        // Row 4 is channel 5. Setting values through the model's setData is the same path an edit
        // in a cell takes.
        QVERIFY(grid->Model()->setData(grid->Model()->index(4, rx), "145.5"));
        QVERIFY(grid->Model()->setData(grid->Model()->index(4, txTone), "88.5"));

        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
        QVERIFY(view && view->tableInterface());
        QVERIFY(!view->text(QAccessible::Name).isEmpty());
        // One accessible row for each channel.
        QCOMPARE(view->tableInterface()->rowCount(), 128);
        // Rows are 0-based, so channel 5 is row 4, and the column is the view column, not the
        // field number.
        QAccessibleInterface* cell = view->tableInterface()->cellAt(channel - 1, column);
        QVERIFY(cell && cell->tableCellInterface());
        const QString title = grid->HeaderText(field).simplified();
        const QString name = cell->text(QAccessible::Name);
        // For example, the name is "Channel 5, <title>, 145.50000", with the title taken from the
        // header text with its whitespace simplified.
        QCOMPARE(name, QString("Channel %1, %2, %3").arg(channel).arg(title, value));
        const auto columnHeaders = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(columnHeaders.size(), 1);
        QCOMPARE(columnHeaders.first()->text(QAccessible::Name).simplified(), title);
        // The row header is the channel number itself, for example "5".
        const auto rowHeaders = cell->tableCellInterface()->rowHeaderCells();
        QCOMPARE(rowHeaders.size(), 1);
        QCOMPARE(rowHeaders.first()->text(QAccessible::Name), QString::number(channel));
    }
};

RK40_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
