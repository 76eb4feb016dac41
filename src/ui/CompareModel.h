// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The differences between two documents as a table: kind, where, field and
// the value on each side. Sorting goes by SortRole (channels by number, not
// by text); the kind's group (KindGroup) is what the window filters by.

#include <QAbstractTableModel>
#include <vector>

#include "core/ImageDifferences.h"

class CompareModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { KindColumn, WhereColumn, FieldColumn, BeforeColumn, AfterColumn, ColumnCount };
    enum Group { Channels, FrequencyMode, Settings, Other };
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int GroupRole = Qt::UserRole + 2;  // on every column: the row's Group as a number

    CompareModel(std::vector<ImageDifference> rows, QString nameA, QString nameB, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const ImageDifference& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    static Group GroupOf(DifferenceKind kind);
    static QString GroupName(Group group);

private:
    std::vector<ImageDifference> rows_;
    std::vector<QString> places_;  // per row, the sort key of kind and where
    QString nameA_, nameB_;
};
