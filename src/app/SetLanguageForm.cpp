// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetLanguageForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "ui/ApplyLanguage.h"
#include "ui/QtText.h"

// Object names match the fields' names. The hidden cxLang and cxName lists are refilled on each
// showing with the display names and file names that LoadLanguageList gives.
TfSetLanguage::TfSetLanguage(QWidget* parent) : QDialog(parent) {
    setObjectName("fSetLanguage");
    setWindowTitle("Language File Setup");
    auto* column = new QVBoxLayout(this);

    cxLang = new QComboBox(this);
    cxLang->setObjectName("cxLang");
    cxLang->setProperty(ListTagProperty, TagNeverTranslated);
    cxLang->hide();
    cxName = new QListWidget(this);
    cxName->setObjectName("cxName");
    cxName->setProperty(ListTagProperty, TagNeverTranslated);
    cxName->hide();

    cxSels = new QGroupBox("Language", this);
    cxSels->setObjectName("cxSels");
    auto* choices = new QVBoxLayout(cxSels);
    // There are exactly three radio buttons, cxLang0 to cxLang2. All start hidden, and FormShow
    // shows only those that have a display name.
    for (int i = 0; i < 3; ++i) {
        choices_[i] = new QRadioButton(cxSels);
        choices_[i]->setObjectName(QString("cxLang%1").arg(i));
        choices_[i]->setProperty(ListTagProperty, TagNeverTranslated);  // the languages' own names
        choices_[i]->hide();
        choices->addWidget(choices_[i]);
    }
    // Checking the first button here means a choice is always selected, even when FormShow finds
    // no current language in range.
    choices_[0]->setChecked(true);
    column->addWidget(cxSels);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton("&Ok", this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TfSetLanguage::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfSetLanguage::btnCancelClick);
    setMinimumWidth(260);
}

// FormShow runs before the base class shows the dialog, so the list is read again, and the current
// language checked, each time the dialog opens.
void TfSetLanguage::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TfSetLanguage::FormShow() {
    cxLang->clear();
    cxName->clear();
    std::vector<std::string> displayNames;
    fileNames_.clear();
    LoadLanguageList(displayNames, fileNames_);
    for (const std::string& name : displayNames) cxLang->addItem(Q(name));
    for (const std::string& name : fileNames_) cxName->addItem(Q(name));
    // This runs before the loop below, so the buttons' texts are always the display names from the
    // list file.
    ApplyLanguage(this, false);
    for (int i = 0; i < 3; ++i) {
        // Only as many buttons show as there are display names, at most three. With two names,
        // cxLang2 stays hidden.
        const bool offered = i < static_cast<int>(displayNames.size());
        choices_[i]->setVisible(offered);
        if (offered) choices_[i]->setText(Q(displayNames[i]));
    }
    const int current = All().LanguageId;
    // A LanguageId outside 0 to 2 leaves whichever button was checked before, button 0 at the
    // first showing.
    if (current >= 0 && current < 3) choices_[current]->setChecked(true);
    // The reset means Changed reports only an Ok from this showing.
    changed_ = false;
}

void TfSetLanguage::btnOkClick() {
    // With no button checked, the choice falls to 0.
    const int chosen = choices_[2]->isChecked() ? 2 : choices_[1]->isChecked() ? 1 : 0;
    // A display name without a file name cannot be chosen.
    if (chosen != All().LanguageId && chosen < static_cast<int>(fileNames_.size())) {
        // The id and file name change only when the choice differs from the current one. With
        // LanguageId 1 and button 1 checked, changed_ stays false, though the dialog is still
        // accepted.
        All().LanguageId = chosen;
        All().LanguageName = fileNames_[chosen];
        changed_ = true;
    }
    accept();
}

// Cancel leaves the language settings as they were.
void TfSetLanguage::btnCancelClick() { reject(); }
