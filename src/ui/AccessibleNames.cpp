// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextEdit>
#include <map>

#include "ApplyLanguage.h"

namespace {

constexpr const char* AutoNameProperty = "autoAccessibleName";
constexpr const char* AutoDescriptionProperty = "autoAccessibleDescription";

// Controls a screen reader stops on; the parts Qt builds inside a list or a
// spin box are spoken through their owner.
bool IsControl(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)) return false;
    if (qobject_cast<const QScrollBar*>(w) || w->objectName().startsWith("qt_")) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w);
}

bool HasOwnText(const QWidget* w) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && !SpokenText(button->text()).isEmpty();
}

// A field a label can describe: a control without a text of its own.
QWidget* Describable(QWidget* w) {
    if (!w || w->isHidden() || w->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel*>(w)) return nullptr;
    if (w->focusProxy()) w = w->focusProxy();
    return HasOwnText(w) ? nullptr : w;
}

// The first field of a layout item (a field may be a row of controls).
QWidget* FirstField(QLayoutItem* item) {
    if (!item) return nullptr;
    if (QWidget* w = item->widget()) return Describable(w);
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = FirstField(l->itemAt(i))) return w;
    return nullptr;
}

QLabel* FreeLabel(QLayoutItem* item) {
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label && !label->buddy() && !SpokenText(label->text()).isEmpty() ? label : nullptr;
}

// A label is the buddy of the field beside it: the field of its form row,
// the cell to its right in a grid, the next item in a row or column.
void TieLabels(QLayout* layout) {
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLabel* label = FreeLabel(form->itemAt(row, QFormLayout::LabelRole)))
                if (QWidget* field = FirstField(form->itemAt(row, QFormLayout::FieldRole))) label->setBuddy(field);
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        std::map<std::pair<int, int>, QLayoutItem*> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row, column, rows, columns;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            cells[{row, column}] = grid->itemAt(i);
        }
        for (int i = 0; i < grid->count(); ++i) {
            QLabel* label = FreeLabel(grid->itemAt(i));
            if (!label) continue;
            int row, column, rows, columns;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            const auto right = cells.find({row, column + columns});
            if (right == cells.end()) continue;
            if (QWidget* field = FirstField(right->second)) label->setBuddy(field);
        }
    } else if (qobject_cast<QBoxLayout*>(layout)) {
        for (int i = 0; i + 1 < layout->count(); ++i)
            if (QLabel* label = FreeLabel(layout->itemAt(i)))
                if (QWidget* field = FirstField(layout->itemAt(i + 1))) label->setBuddy(field);
    }
}

// A tooltip's title: "Squelch Level: how strong a signal…" gives "Squelch Level".
QString TipTitle(const QString& tip) {
    for (const QString& colon : {QStringLiteral(": "), QStringLiteral("："), QStringLiteral(":")}) {
        const int at = tip.indexOf(colon);
        if (at > 0) return SpokenText(tip.left(at));
    }
    return SpokenText(tip);
}

QString GroupTitle(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* group = qobject_cast<const QGroupBox*>(p)) return SpokenText(group->title());
    return {};
}

// Sets what this pass owns: a name or description set elsewhere stays.
void SetName(QWidget* w, const QString& name) {
    if (!w->accessibleName().isEmpty() && !w->property(AutoNameProperty).toBool()) return;
    w->setAccessibleName(name);
    w->setProperty(AutoNameProperty, !name.isEmpty());
}

void SetDescription(QWidget* w, const QString& description) {
    if (!w->accessibleDescription().isEmpty() && !w->property(AutoDescriptionProperty).toBool()) return;
    w->setAccessibleDescription(description);
    w->setProperty(AutoDescriptionProperty, !description.isEmpty());
}

}  // namespace

bool NamedByProgram(const QWidget* control) {
    return !control->accessibleName().isEmpty() && !control->property(AutoNameProperty).toBool();
}

QString SpokenText(QString caption) {
    caption.replace("&&", QChar(0x1)).remove('&').replace(QChar(0x1), "&");
    caption = caption.simplified();
    while (caption.endsWith(':') || caption.endsWith(QChar(0xFF1A))) caption.chop(1);
    return caption.trimmed();
}

void NameControls(QWidget* window) {
    const QList<QWidget*> own = WindowControls(window);
    for (QLayout* layout : window->findChildren<QLayout*>())
        if (layout->parentWidget() && (layout->parentWidget() == window || own.contains(layout->parentWidget())))
            TieLabels(layout);

    std::map<const QWidget*, QString> labels;  // a field's label, by field
    for (QWidget* w : own)
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            labels.emplace(label->buddy(), SpokenText(label->text()));

    for (QWidget* w : own) {
        if (!IsControl(w)) continue;
        const QString tip = w->toolTip();
        QString name;
        if (!HasOwnText(w)) {
            if (labels.count(w)) name = labels.at(w);
            if (name.isEmpty()) name = TipTitle(tip);
            if (name.isEmpty()) name = GroupTitle(w);
            // A window's one progress bar tells how far the window's work is.
            if (name.isEmpty() && qobject_cast<QProgressBar*>(w)) name = SpokenText(window->windowTitle());
        }
        SetName(w, name);
        SetDescription(w, tip == name ? QString() : tip);
    }
}
