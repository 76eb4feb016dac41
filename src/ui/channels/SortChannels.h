// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Sort Channels": the field to sort by and the direction, asked before the
// grid sorts its selected rows (or every channel).

#include <QDialog>
#include <utility>
#include <vector>

class QComboBox;
class QRadioButton;

class TfSortChannels : public QDialog {
    Q_OBJECT

public:
    // `columns`: the grid's column numbers with their titles as it shows them.
    TfSortChannels(const std::vector<std::pair<int, QString>>& columns, int current, QWidget* parent = nullptr);
    int ChosenColumn() const;
    bool Descending() const;

    QComboBox* cbSortBy = nullptr;
    QRadioButton* rbAscending = nullptr;
    QRadioButton* rbDescending = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shown_ = false;
};
