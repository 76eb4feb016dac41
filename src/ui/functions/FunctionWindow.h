// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the radio function windows share: their controls are made from the
// settings table (core/SettingsTable.h), decoded from the image when the
// window is shown, and every change is stored the way the table says. A
// window only arranges its controls and adds what is its own.

#include <QWidget>
#include <map>
#include <string>

#include "core/SettingsTable.h"
#include "ui/ChannelViews.h"
#include "ui/DocumentListener.h"

class QFormLayout;
class QLabel;
class QPushButton;

class TFunctionWindow : public QWidget {
    Q_OBJECT

public:
    // The control of a field of this window, by control name (null if none).
    QWidget* Control(const std::string& control) const;
    void LoadFromImage();

protected:
    TFunctionWindow(DocumentSession& session, const char* objectName, const char* caption, std::string window,
                    QWidget* parent);
    void showEvent(QShowEvent* event) override;

    // A form of the named fields, each with its label (hidden fields are made
    // but not shown).
    QFormLayout* FieldForm(const std::vector<std::string>& controls);
    // The label made for a field's control.
    QLabel* LabelOf(const std::string& control) const;
    // "&Close" at the bottom right.
    QPushButton* CloseButton();

    // A field's control changed: stores it as its window does. The keystrokes
    // of a text stored as it is typed make one undo step.
    void Changed(const std::string& control, bool typing = false);
    // The name of a change of a field for the undo history: its label.
    QString ChangeName(const std::string& control) const;
    // After the values have been shown (window-specific states).
    virtual void Loaded() {}
    // Shows one value in its control.
    virtual void Show(const SettingField& field, const SettingValue& value);
    SettingValues Values() const;

    DocumentSession& session_;
    const std::string window_;
    bool loading_ = false;

private:
    QWidget* Make(const SettingField& field);

    std::map<std::string, QWidget*> controls_;
    std::map<std::string, QLabel*> labels_;
    bool shown_ = false;
    DocumentListener listening_;
};
