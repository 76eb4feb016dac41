// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Reports a QComboBox with the combo box role: its label is the name, and its current item is the
// value.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        // An editable list gives its text field's text as its value, and any other list gives its
        // current item.
        if (t == QAccessible::Value) return Value();
        QString text = QAccessibleWidget::text(t);  // the accessible name, else the buddy label
        // Without a label or accessible name, the value becomes the name, so the reader has
        // something to say.
        if (t == QAccessible::Name && text.isEmpty()) text = Value();
        return text;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Expanded exactly while the popup list is visible.
        s.expanded = Combo()->view()->isVisible();
        s.editable = Combo()->isEditable();
        return s;
    }
    // The list of items, and the text field of an editable list.
    int childCount() const override { return Combo()->isEditable() ? 2 : 1; }
    // Child 0 is always the item view; child 1 exists only for an editable list. indexOfChild
    // mirrors this and returns -1 for anything else.
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
        if (index == 1 && Combo()->isEditable()) return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == Combo()->view()) return 0;
        if (Combo()->isEditable() && child->object() == Combo()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* focusChild() const override { return Combo()->isEditable() ? child(1) : nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    // Both advertised actions open the popup.
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) Combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
    QString Value() const { return Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText(); }
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
    // Any other class gets nullptr, which leaves its interface to other factories.
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo ? new AccessibleComboBox(combo) : nullptr;
}

}  // namespace

void InstallAccessibleComboBoxes() {
    // The static is initialised once, so repeated calls install the factory only once.
    static const bool installed = (QAccessible::installFactory(ComboBoxFactory), true);
    (void)installed;
}
