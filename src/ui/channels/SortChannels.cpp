// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortChannels.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/ApplyLanguage.h"
#include "ui/FormHelpers.h"
#include "ui/Placement.h"

// Each column's number travels as its item's data, so the choice is read back by number rather
// than by title. Line breaks in two-line grid titles become spaces.
TfSortChannels::TfSortChannels(const std::vector<std::pair<int, QString>>& columns, int current, QWidget* parent)
    : QDialog(parent) {
    setObjectName("fSortChannels");
    setWindowTitle("Sort Channels");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbSortBy = new QComboBox(this);
    cbSortBy->setObjectName("cbSortBy");
    cbSortBy->setProperty(ListTagProperty, TagNeverTranslated);  // the grid's titles, already localised
    for (const auto& [number, title] : columns) {
        cbSortBy->addItem(QString(title).replace('\n', ' '), number);
        // The item whose number equals `current` becomes selected. If no number matches, the combo
        // box stays on the first item added.
        if (number == current) cbSortBy->setCurrentIndex(cbSortBy->count() - 1);
    }
    auto* label = new QLabel("Sort by:", this);
    label->setObjectName("lSortBy");
    label->setBuddy(cbSortBy);
    form->addRow(label, cbSortBy);
    layout->addLayout(form);
    rbAscending = new QRadioButton("&Ascending", this);
    rbAscending->setObjectName("rbAscending");
    // Ascending is preselected. Because the two radio buttons share one parent, checking one
    // clears the other.
    rbAscending->setChecked(true);
    rbDescending = new QRadioButton("&Descending", this);
    rbDescending->setObjectName("rbDescending");
    layout->addWidget(rbAscending);
    layout->addWidget(rbDescending);
    layout->addWidget(OkCancelButtons(this));
}

// Reads the column number stored with the chosen item. An empty list gives an invalid variant,
// which converts to 0.
int TfSortChannels::ChosenColumn() const { return cbSortBy->currentData().toInt(); }
bool TfSortChannels::Descending() const { return rbDescending->isChecked(); }

void TfSortChannels::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // Translation and centring happen once, on the first show.
    ApplyLanguage(this, false);
    CentreOnMainWindow(this);
}
