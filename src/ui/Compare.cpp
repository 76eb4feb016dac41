// SPDX-License-Identifier: GPL-3.0-or-later
#include "Compare.h"

#include <QKeyEvent>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "CompareModel.h"
#include "files/SetLanguage.h"
#include "ui/QtText.h"

// The table shows the model through a proxy. The proxy sorts by SortRole and keeps only the rows
// whose GroupRole in the kind column matches the filter text.
TfCompare::TfCompare(const ImageDifferences& found, const QString& nameA, const QString& nameB, QWidget* parent)
    : QDialog(parent) {
    setObjectName("fCompare");
    setWindowTitle(Q(ExtraText("CompareTitle")).arg(nameA, nameB));
    setSizeGripEnabled(true);

    model_ = new CompareModel(found.rows, nameA, nameB, this);
    shown_ = new QSortFilterProxyModel(this);
    shown_->setSourceModel(model_);
    shown_->setSortRole(CompareModel::SortRole);
    shown_->setFilterRole(CompareModel::GroupRole);
    shown_->setFilterKeyColumn(CompareModel::KindColumn);

    cxKind = new QComboBox(this);
    cxKind->setObjectName("cxKind");
    cxKind->addItem(Q(ExtraText("CompareAll")));
    // After the "all" item, the items follow CompareModel::Group's order, so item n stands for
    // group n-1. SetKindFilter depends on this order.
    for (const CompareModel::Group g : {CompareModel::Channels, CompareModel::FrequencyMode, CompareModel::Settings,
                                        CompareModel::Other})
        cxKind->addItem(CompareModel::GroupName(g));
    connect(cxKind, &QComboBox::currentIndexChanged, this, &TfCompare::SetKindFilter);

    lbSummary = new QLabel(this);
    lbSummary->setObjectName("lbSummary");
    // The count covers every difference found, not just the rows the kind filter leaves shown.
    lbSummary->setText(found.rows.empty() ? Q(ExtraText("CompareSame"))
                                          : Q(ExtraText("CompareCount")).arg(found.rows.size()));

    gvRows = new QTableView(this);
    gvRows->setObjectName("gvRows");
    gvRows->setModel(shown_);
    gvRows->setSortingEnabled(true);
    // The Where column sorts by the model's place key, so the list starts ordered by group, then
    // channel, then position.
    gvRows->sortByColumn(CompareModel::WhereColumn, Qt::AscendingOrder);
    gvRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    gvRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gvRows->verticalHeader()->hide();
    gvRows->horizontalHeader()->setStretchLastSection(true);
    gvRows->horizontalHeader()->setResizeContentsPrecision(100);  // the first rows tell the widths well enough
    gvRows->resizeColumnsToContents();
    connect(gvRows, &QTableView::activated, this, &TfCompare::Open);
    gvRows->installEventFilter(this);  // its own Copy would take the current cell only

    btnCopy = new QPushButton(Q(ExtraText("CompareCopy")), this);
    btnCopy->setObjectName("btnCopy");
    connect(btnCopy, &QPushButton::clicked, this, &TfCompare::Copy);
    btnClose = new QPushButton(Q(ExtraText("CompareClose")), this);
    btnClose->setObjectName("btnClose");
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(lbSummary, 1);
    top->addWidget(cxKind);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnCopy);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gvRows, 1);
    layout->addLayout(bottom);
    resize(760, 420);
}

// When called directly, this moves the combo as well. That fires currentIndexChanged and re-enters
// once, and the check then stops further recursion.
void TfCompare::SetKindFilter(int item) {
    if (cxKind->currentIndex() != item) cxKind->setCurrentIndex(item);
    // Item 0 clears the filter. For example, item 2 filters on "1", which is the FrequencyMode
    // group.
    shown_->setFilterFixedString(item <= 0 ? QString() : QString::number(item - 1));
}

QString TfCompare::CopiedText() const {
    QList<int> rows;
    // The selected rows are proxy rows. With no selection, every row the filter leaves shown is
    // copied.
    for (const QModelIndex& index : gvRows->selectionModel()->selectedRows()) rows << index.row();
    if (rows.isEmpty())
        for (int row = 0; row < shown_->rowCount(); ++row) rows << row;
    // Sorting the rows makes the copied lines follow the list's displayed order, whatever order
    // they were selected in.
    std::sort(rows.begin(), rows.end());
    QString text;
    for (const int row : rows)
        text += Q(DifferenceText(model_->Row(shown_->mapToSource(shown_->index(row, 0)).row()))) + "\n";
    return text;
}

void TfCompare::Copy() const { QApplication::clipboard()->setText(CopiedText()); }

bool TfCompare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gvRows && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        Copy();
        // Returning true stops the table from handling Copy itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfCompare::Open(const QModelIndex& index) {
    // An index from the table is a proxy index and is mapped to the model's row first. If the
    // owner set no openRow, nothing happens.
    if (index.isValid() && openRow) openRow(model_->Row(shown_->mapToSource(index).row()));
}
