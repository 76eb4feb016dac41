// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Compare window: what differs between the data in the window and a
// file, as a list that sorts by any column, filters by kind and copies as
// text. Opening a row (double-click or Enter) asks the main window to show
// where it belongs.

#include <QDialog>
#include <functional>

#include "core/ImageDifferences.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class CompareModel;

class TfCompare : public QDialog {
    Q_OBJECT

public:
    // `found` between side A (named nameA) and side B.
    TfCompare(const ImageDifferences& found, const QString& nameA, const QString& nameB, QWidget* parent = nullptr);

    std::function<void(const ImageDifference&)> openRow;  // set by the owner

    // The rows as the list shows them, one line each: the selected ones, or all.
    QString CopiedText() const;
    void Copy() const;
    void SetKindFilter(int item);  // 0 every kind, then the groups of CompareModel

    QComboBox* cxKind = nullptr;
    QTableView* gvRows = nullptr;
    QLabel* lbSummary = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CompareModel* model_ = nullptr;
    QSortFilterProxyModel* shown_ = nullptr;

    void Open(const QModelIndex& index);
};
