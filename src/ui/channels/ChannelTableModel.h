// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory channels as a table: one row per channel, one column per field
// the grid shows. The texts come from decoding each channel's record (kept
// per row until the row is refreshed, so painting never decodes); an edit
// goes through the same commit rules as every other editor and the row is
// decoded again. Sorting, printing and comparing read the same table. The
// model works on the document session it is given and follows its changes.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

#include "ui/DocumentListener.h"

// One column of the grid as the column table (and the language file) lays it out.
struct GridColumnSpec {
    int number = 0;  // the field's column number, 1 (No.) to 20
    QString title;   // may hold a line break
    QString tip;     // what the field means for the radio
    int width = 0;
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    bool typed = false;   // the receive frequency is typed only in a column laid out for typing
    bool shaded = false;  // shown in the button face colour
};

class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int InUseRole = Qt::UserRole;       // bool: the row's channel exists
    static constexpr int ValueRole = Qt::UserRole + 1;   // list cells: the item index (the record value)
    static constexpr int HighlightEvery = 16;            // every 16th row is tinted

    explicit ChannelTableModel(DocumentSession& session, QObject* parent = nullptr);

    void SetColumns(std::vector<GridColumnSpec> columns);
    const std::vector<GridColumnSpec>& Columns() const { return columns_; }
    // The items a list column shows (localised); the index is the record value.
    void SetListItems(int number, QStringList items);
    void SetNoneText(QString none);
    void SetColours(QColor shaded, QColor highlight);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text cells take a text, list cells an item index (a tone cell takes
    // either the typed text or the picked item's text). One change of the
    // session, named by the column and channel. False when nothing changed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Rows are dragged as their channel numbers; a drop moves nothing here
    // but asks for the move (rowsDropped).
    static constexpr const char* ChannelsMimeType = "application/x-rk40-channels";
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    void RefreshRow(int channel);  // decodes the channel again
    void RefreshAll();
    bool InUse(int channel) const;
    int ColumnNumber(int column) const { return columns_.at(static_cast<std::size_t>(column)).number; }
    int ColumnOf(int number) const;  // -1 when the grid does not show it
    // Frequencies, tones, the name and the ID code are typed; the other
    // fields are picked from their lists.
    bool TakesText(int column) const;
    QString Text(int channel, int number) const;
    const QStringList& ListItems(int number) const;
    const QString& NoneText() const { return none_; }

signals:
    // A user's edit changed the image.
    void cellEdited(int row, int column);
    // A frequency outside every band (or no number) was typed and refused.
    void frequencyRefused();
    // Rows dragged here: `channels` (ascending) to stand before channel `before`.
    void rowsDropped(std::vector<int> channels, int before);

private:
    struct Row {
        bool inUse = false;
        std::array<QString, 21> text{};  // by column number
        std::array<int, 21> value{};     // list columns: the item index
    };
    void Decode(int row);

    DocumentSession& session_;
    DocumentListener listening_;
    std::vector<GridColumnSpec> columns_;
    std::vector<Row> rows_;
    std::map<int, QStringList> lists_;
    QString none_;
    QColor shaded_, highlight_;
};
