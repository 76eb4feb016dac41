// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplyLanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "QtText.h"
#include "core/Globals.h"
#include "files/IniFile.h"
#include "files/SetLanguage.h"

namespace {

// Sets each named component's texts through a LanguageText callback, which gets a key and the text
// now shown and returns the text to show. A callback that returns the current text leaves the
// control as it is.
class Translator {
public:
    // The callback is held by reference, so it must outlive the Translator; TranslateWindow keeps
    // both on its own stack.
    explicit Translator(const LanguageText& text) : text_(text) {}

    void Component(QObject* o) const {
        const QString name = o->objectName();
        // An object without a name has no key to look up. Names starting with "qt_" belong to Qt's
        // own internal children, so those are skipped as well.
        if (name.isEmpty() || name.startsWith("qt_")) return;
        // Texts the program fills at run time (status panels, language names).
        if (o->property(ListTagProperty).toInt() == TagNeverTranslated) return;
        // For example, a label named lbBand reads the key "lbBand.Caption" in the window's
        // section.
        const QString caption = name + ".Caption";
        if (auto* label = qobject_cast<QLabel*>(o)) {
            label->setText(text_(caption, label->text()));
        } else if (auto* action = qobject_cast<QAction*>(o)) {
            action->setText(text_(caption, action->text()));
            // The action's status tip is the default for its hint key. The result becomes both the
            // status tip and the tooltip, so afterwards the two always agree.
            const QString hint = text_(name + ".Hint", action->statusTip());
            action->setStatusTip(hint);
            action->setToolTip(hint);
        } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
            button->setText(text_(caption, button->text()));
            // Only tool buttons take their tooltip from "Name.Hint" here; other controls get
            // theirs from ApplyHints, which skips tool buttons.
            if (qobject_cast<QToolButton*>(o)) button->setToolTip(text_(name + ".Hint", button->toolTip()));
        } else if (auto* table = qobject_cast<QTableWidget*>(o)) {
            // A table is translated only when it is marked as a value list; any other table keeps
            // its texts.
            if (table->property(ValueListProperty).toBool()) ValueList(table, name);
        } else if (auto* combo = qobject_cast<QComboBox*>(o)) {
            const int tag = combo->property(ListTagProperty).toInt();
            const int index = combo->currentIndex();
            // TagFirstItemOnly limits translation to item 0, and min keeps an empty combo at zero
            // items. Every other combo has each item translated, keyed "name.0", "name.1", and so
            // on.
            const int last = tag == TagFirstItemOnly ? std::min(1, combo->count()) : combo->count();
            for (int i = 0; i < last; ++i) combo->setItemText(i, text_(name + "." + QString::number(i), combo->itemText(i)));
            // The selection is put back to the index it had before the item texts changed.
            combo->setCurrentIndex(index);
        } else if (auto* group = qobject_cast<QGroupBox*>(o)) {
            group->setTitle(text_(caption, group->title()));
        } else if (auto* list = qobject_cast<QListWidget*>(o)) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setText(text_(name + "." + QString::number(i), list->item(i)->text()));
        } else if (auto* page = qobject_cast<QWidget*>(o)) {
            TabSheet(page, caption);
        }
    }

private:
    // Keys count rows from 1 while the table counts from 0: key "name.1" sets row 0. The text is
    // in column 1, and rows without an item there are skipped.
    void ValueList(QTableWidget* table, const QString& name) const {
        for (int r = 1; r <= table->rowCount(); ++r) {
            QTableWidgetItem* cell = table->item(r - 1, 1);
            if (cell) cell->setText(text_(name + "." + QString::number(r), cell->text()));
        }
    }

    // A page of a QTabWidget is a child of the tab widget's stack.
    void TabSheet(QWidget* page, const QString& caption) const {
        auto* stack = qobject_cast<QStackedWidget*>(page->parent());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parent()) : nullptr;
        // A widget that is not a page of a QTabWidget's stack returns here untouched, so ordinary
        // named widgets are ignored.
        if (!tabs) return;
        const int index = tabs->indexOf(page);
        if (index >= 0) tabs->setTabText(index, text_(caption, tabs->tabText(index)));
    }

    const LanguageText& text_;
};

// A child window or a dialog inside `window` has its own section and is not
// one of its components.
bool OwnedBy(QObject* o, QWidget* window) {
    // The walk stops at `window` itself, so the window being a QDialog does not exclude its own
    // controls. A label inside a dialog that is a child of the window returns false.
    for (QObject* p = o->parent(); p && p != window; p = p->parent())
        if (qobject_cast<QMdiSubWindow*>(p) || qobject_cast<QDialog*>(p)) return false;
    return true;
}

}  // namespace

// The window title is keyed by the window's own name. Then every descendant, found recursively, is
// translated unless a nested child window or dialog owns it.
void TranslateWindow(QWidget* window, const LanguageText& text) {
    const Translator translator(text);
    window->setWindowTitle(text(window->objectName() + ".Caption", window->windowTitle()));
    for (QObject* o : window->findChildren<QObject*>())
        if (OwnedBy(o, window)) translator.Component(o);
}

namespace {

// ApplyHints keeps the language file's hint in this property, so WithHint can still build on the
// field's own explanation after its tooltip has been replaced.
constexpr const char* HintProperty = "hint";

// The tooltips of the fields come from the language file in every language,
// the language of the window designs included: "Name.Hint" of a control, and
// "Name.n.Hint" of a value list's row n. Tool buttons and actions take their
// hints with the other texts.
void ApplyHints(QWidget* window, const IniFile& file) {
    const std::string section = S(window->objectName());
    // A missing key reads as an empty string, which means "no hint".
    const auto hint = [&](const QString& key) { return Q(file.ReadString(section, S(key) + ".Hint", "")); };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Tool buttons are skipped because Translator sets their hints with the other texts.
        if (name.isEmpty() || name.startsWith("qt_") || qobject_cast<QToolButton*>(w) || !OwnedBy(w, window)) continue;
        if (auto* table = qobject_cast<QTableWidget*>(w); table && table->property(ValueListProperty).toBool()) {
            for (int r = 1; r <= table->rowCount(); ++r)
                if (QTableWidgetItem* cell = table->item(r - 1, 1)) cell->setToolTip(hint(name + "." + QString::number(r)));
            continue;
        }
        // Only a hint that is not empty is stored, so a control without a key keeps its designed
        // tooltip.
        if (const QString text = hint(name); !text.isEmpty()) {
            w->setProperty(HintProperty, text);
            w->setToolTip(text);
        }
    }
}

}  // namespace

void ApplyLanguage(QWidget* window, bool force) {
    // The file is read before the language check, because hints are applied in every language. It
    // is read as UTF-8 or GB18030.
    const IniFile file(LanguageFilePath(All().LanguageName), IniFile::Encoding::Utf8OrGb18030);
    ApplyHints(window, file);
    // Unless `force` is set, a window in the designs' language keeps its built-in texts.
    if (!force && All().LanguageId == 0) return;  // index 0 is the language of the window designs
    const std::string section = S(window->objectName());
    TranslateWindow(window, [&](const QString& key, const QString& current) {
        // A missing key returns the current text, so that control stays as it is.
        return Q(file.ReadString(section, S(key), S(current)));
    });
}

QString WithHint(const QWidget* control, const QString& fact) {
    const QString hint = control->property(HintProperty).toString();
    // For example, the hint "Lowest frequency" with the fact "136 MHz" gives "Lowest frequency
    // (136 MHz)". With no hint, only the fact is shown.
    return hint.isEmpty() ? fact : hint + " (" + fact + ")";
}
