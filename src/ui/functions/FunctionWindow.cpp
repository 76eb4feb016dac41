// SPDX-License-Identifier: GPL-3.0-or-later
#include "FunctionWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Globals.h"
#include "ui/ApplyLanguage.h"
#include "ui/ChannelViews.h"
#include "ui/ImageChanges.h"
#include "ui/QtText.h"
#include "ui/TextEntry.h"

namespace {

// This is a linear search of the window's fields. It returns null when no field has that control
// name.
const SettingField* FieldOf(const std::string& window, const std::string& control) {
    for (const SettingField* f : WindowFields(window))
        if (f->control == control) return f;
    return nullptr;
}

}  // namespace

TFunctionWindow::TFunctionWindow(DocumentSession& session, const char* objectName, const char* caption,
                                 std::string window, QWidget* parent)
    : QWidget(parent), session_(session), window_(std::move(window)),
      listening_(session, [this](const DocumentChange& change) {
          // An undo, or another view that changed this window's fields: show them again.
          const bool mine = change.kind == DocumentChange::Kind::Settings && change.window == window_;
          // Only a window that has already been shown reloads, since its first showEvent loads
          // anyway. Changes this window made itself are skipped because its controls already show
          // them.
          if (shown_ && (change.kind == DocumentChange::Kind::Reloaded || (mine && change.source != this)))
              LoadFromImage();
      }) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(FixedSizeEditorProperty, true);
    // Only fields whose control name starts with "cx" get a widget here. Other fields must be
    // handled by a subclass's Show.
    for (const SettingField* f : WindowFields(window_))
        if (!f->control.empty() && f->control.rfind("cx", 0) == 0) controls_[f->control] = Make(*f);
}

QWidget* TFunctionWindow::Make(const SettingField& f) {
    const QString name = Q(f.control);
    QWidget* control = nullptr;
    switch (f.kind) {
        case SettingField::List: {
            auto* list = new QComboBox(this);
            for (const std::string& item : f.items) list->addItem(Q(item));
            if (f.listTag != 0) list->setProperty(ListTagProperty, f.listTag);
            list->setMaxVisibleItems(16);
            // The control name is captured by value, so each lambda stores its own field.
            connect(list, &QComboBox::currentIndexChanged, this, [this, c = f.control] { Changed(c); });
            control = list;
            break;
        }
        case SettingField::Check: {
            auto* box = new QCheckBox(Q(f.label), this);
            connect(box, &QCheckBox::toggled, this, [this, c = f.control] { Changed(c); });
            control = box;
            break;
        }
        case SettingField::Text:
        case SettingField::ReadOnly: {
            auto* edit = new QLineEdit(this);
            if (f.kind == SettingField::ReadOnly) {
                edit->setReadOnly(true);
                edit->setFocusPolicy(Qt::NoFocus);
            } else {
                edit->setMaxLength(f.maxLength);
                InstallTextRule(edit, EntryRule(f.entry), f.entry == SettingField::Entry::Dtmf);
                edit->setContextMenuPolicy(Qt::NoContextMenu);
                // Digits and names are stored as they are typed; a frequency when
                // committed, since it is normalised as it is stored.
                if (f.entry != SettingField::Entry::Frequency)
                    connect(edit, &QLineEdit::textEdited, this, [this, c = f.control] { Changed(c, true); });
                else
                    connect(edit, &QLineEdit::editingFinished, this, [this, edit, c = f.control] {
                        // Clearing the modified flag keeps a second editingFinished, for example
                        // Return followed by loss of focus, from storing the same text twice.
                        if (edit->isModified()) Changed(c);
                        edit->setModified(false);
                    });
            }
            control = edit;
            break;
        }
    }
    control->setObjectName(name);
    if (f.hidden) control->hide();
    // A check box carries its own caption, so it gets no separate label.
    if (f.kind != SettingField::Check && !f.label.empty()) {
        auto* label = new QLabel(Q(f.label), this);
        // The label's name is the control name with "cx" replaced by "l", so "cxRx" gives "lRx".
        label->setObjectName("l" + name.mid(2));
        if (f.hidden) label->hide();
        labels_[f.control] = label;
    }
    return control;
}

QWidget* TFunctionWindow::Control(const std::string& control) const {
    const auto it = controls_.find(control);
    return it == controls_.end() ? nullptr : it->second;
}

QLabel* TFunctionWindow::LabelOf(const std::string& control) const {
    const auto it = labels_.find(control);
    return it == labels_.end() ? nullptr : it->second;
}

QFormLayout* TFunctionWindow::FieldForm(const std::vector<std::string>& controls) {
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const std::string& c : controls) {
        QWidget* control = Control(c);
        // Missing or hidden controls get no row. A control without a label takes the whole row.
        if (!control || control->isHidden()) continue;
        if (QLabel* label = LabelOf(c))
            form->addRow(label, control);
        else
            form->addRow(control);
        if (auto* list = qobject_cast<QComboBox*>(control)) list->setMinimumWidth(110);
    }
    return form;
}

QPushButton* TFunctionWindow::CloseButton() {
    auto* button = new QPushButton("&Close", this);
    button->setObjectName("btnCancel");
    connect(button, &QPushButton::clicked, this, [this] {
        // The parent widget is closed when there is one, otherwise this window.
        if (parentWidget()) parentWidget()->close(); else close();
    });
    return button;
}

void TFunctionWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // While loading_ is set, signals raised by relabelling the controls store nothing.
    loading_ = true;
    ApplyLanguage(this, false);
    loading_ = false;
    LoadFromImage();
}

void TFunctionWindow::LoadFromImage() {
    loading_ = true;
    // values.at throws if a field of the window is missing from the decoded values.
    const SettingValues values = DecodeSettings(session_.Doc(), window_);
    for (const SettingField* f : WindowFields(window_)) Show(*f, values.at(f->control));
    // Loaded runs after every field is shown, inside the loading_ guard, so its changes store
    // nothing either.
    Loaded();
    loading_ = false;
}

void TFunctionWindow::Show(const SettingField& f, const SettingValue& v) {
    QWidget* control = Control(f.control);
    if (!control) return;
    if (auto* list = qobject_cast<QComboBox*>(control)) list->setCurrentIndex(v.item);
    else if (auto* box = qobject_cast<QCheckBox*>(control)) box->setChecked(v.item == 1);
    else if (auto* edit = qobject_cast<QLineEdit*>(control)) ShowText(edit, Q(v.text));
    // The enabled rule is checked against the document on every show.
    if (f.enabled) control->setEnabled(f.enabled(session_.Doc()));
}

SettingValues TFunctionWindow::Values() const {
    SettingValues values;
    for (const auto& [c, control] : controls_) {
        // Every control is read, not just the one that changed. A list gives its index, a check
        // gives 1 or 0, and an edit gives item -1 with its text.
        if (auto* list = qobject_cast<QComboBox*>(control)) values[c] = {list->currentIndex(), {}};
        else if (auto* box = qobject_cast<QCheckBox*>(control)) values[c] = {box->isChecked() ? 1 : 0, {}};
        else if (auto* edit = qobject_cast<QLineEdit*>(control)) values[c] = {-1, S(edit->text())};
    }
    return values;
}

QString TFunctionWindow::ChangeName(const std::string& control) const {
    const QLabel* label = LabelOf(control);
    // If the label is missing or empty, the window title names the change instead.
    return label && !label->text().isEmpty() ? PlainCaption(label->text()) : PlainCaption(windowTitle());
}

void TFunctionWindow::Changed(const std::string& control, bool typing) {
    // This blocks the echo of programmatic changes made while the window fills itself.
    if (loading_) return;
    SettingValue shown;
    session_.Apply(
        S(ChangeName(control)), [&](RadioDocument& doc) { shown = StoreSetting(doc, window_, Values(), control); },
        DocumentChange::OnSettings(window_, this), typing);
    // A frequency shows what was stored; typed digits and names stay as typed.
    const SettingField* f = FieldOf(window_, control);
    if (f && f->storedAlone && f->entry == SettingField::Entry::Frequency) {
        // loading_ stops the redisplay from triggering a second store.
        loading_ = true;
        Show(*f, shown);
        loading_ = false;
    }
}
