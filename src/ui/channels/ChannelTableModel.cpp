// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelTableModel.h"

#include <QMimeData>
#include <algorithm>

#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/Globals.h"
#include "ui/ImageChanges.h"
#include "ui/QtText.h"

namespace {
bool IsTone(int number) {
    const ChannelField* f = FindChannelField(number);
    return f && f->kind == ChannelField::Kind::Tone;
}
bool IsTyped(int number) {
    const ChannelField* f = FindChannelField(number);
    return f && f->Typed();
}
}  // namespace

ChannelTableModel::ChannelTableModel(DocumentSession& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session), listening_(session, [this](const DocumentChange& change) {
          // What this model changed is shown already; a replaced document reopens the grid.
          if (change.source == this || change.kind == DocumentChange::Kind::Replaced) return;
          if (change.kind == DocumentChange::Kind::Channel) RefreshRow(change.index);
          else if (change.kind == DocumentChange::Kind::Channels || change.kind == DocumentChange::Kind::Reloaded)
              RefreshAll();
      }) {}

void ChannelTableModel::SetColumns(std::vector<GridColumnSpec> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    rows_.assign(static_cast<std::size_t>(std::max(session_.Doc().ChannelCount, 0)), Row{});
    endResetModel();
}

void ChannelTableModel::SetListItems(int number, QStringList items) { lists_[number] = std::move(items); }
void ChannelTableModel::SetNoneText(QString none) { none_ = std::move(none); }

void ChannelTableModel::SetColours(QColor shaded, QColor highlight) {
    shaded_ = shaded;
    highlight_ = highlight;
}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

const QStringList& ChannelTableModel::ListItems(int number) const {
    static const QStringList none;
    const auto it = lists_.find(number);
    return it == lists_.end() ? none : it->second;
}

int ChannelTableModel::ColumnOf(int number) const {
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].number == number) return static_cast<int>(c);
    return -1;
}

bool ChannelTableModel::TakesText(int column) const { return IsTyped(ColumnNumber(column)); }

bool ChannelTableModel::InUse(int channel) const {
    return channel >= 1 && channel <= static_cast<int>(rows_.size()) && rows_[channel - 1].inUse;
}

QString ChannelTableModel::Text(int channel, int number) const {
    if (channel < 1 || channel > static_cast<int>(rows_.size()) || number < 1 || number > 20) return {};
    return rows_[channel - 1].text[number];
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const GridColumnSpec& column = columns_[static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return row.text[column.number];
        case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment);
        case Qt::BackgroundRole:
            if (column.shaded) return shaded_;
            if ((index.row() + 1) % HighlightEvery == 0) return highlight_;
            return {};
        case InUseRole: return row.inUse;
        case ValueRole:
            if (!row.inUse || IsTone(column.number) || ListItems(column.number).isEmpty()) return {};
            return row.value[column.number];
        default: return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return columns_[static_cast<std::size_t>(section)].title;
    if (role == Qt::ToolTipRole && !columns_[static_cast<std::size_t>(section)].tip.isEmpty())
        return columns_[static_cast<std::size_t>(section)].tip;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumnSpec& column = columns_[static_cast<std::size_t>(index.column())];
    // An empty channel takes only its receive frequency, which creates it.
    const bool editable = column.number == ColRxFreq ? column.typed
                                                     : InUse(index.row() + 1) && (IsTyped(column.number) ||
                                                                                  !ListItems(column.number).isEmpty());
    if (editable) f |= Qt::ItemIsEditable;
    return f | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int channel = index.row() + 1;
    const int number = ColumnNumber(index.column());
    const Row before = rows_[static_cast<std::size_t>(index.row())];
    const auto image = session_.Doc().Image;
    std::string text = S(value.toString());
    if (!IsTyped(number)) {
        bool ok = false;
        const int item = value.toInt(&ok);
        if (!ok || item < 0 || item >= ListItems(number).size() || item == before.value[number]) return false;
        text = std::to_string(item);
    }
    bool refused = false;
    session_.Apply(
        S(ChangeOnChannel(columns_[static_cast<std::size_t>(index.column())].title, channel)),
        [&](RadioDocument& doc) { refused = CommitChannelColumn(doc, channel, number, text, S(none_)).refused; },
        DocumentChange::OnChannel(channel, this));
    if (refused) emit frequencyRefused();
    RefreshRow(channel);
    if (session_.Doc().Image == image) return false;
    emit cellEdited(index.row(), index.column());
    return true;
}

void ChannelTableModel::Decode(int r) {
    Row& row = rows_[static_cast<std::size_t>(r)];
    TChannel ch;
    row = Row{};
    row.text[ColNumber] = QString::number(r + 1);
    row.inUse = DecodeChannel(session_.Doc(), r + 1, ch);
    if (!row.inUse) return;
    for (const ChannelField& f : ChannelFields()) {
        if (!f.Typed()) continue;
        const bool none = f.kind == ChannelField::Kind::Tone && (ch.*(f.text)).empty();
        row.text[f.column] = none ? none_ : Q(ChannelFieldText(f, ch));
    }
    for (const auto& [number, items] : lists_) {
        if (IsTone(number)) continue;
        const int value = ChannelListValue(ch, number);
        row.value[number] = value;
        row.text[number] = items.value(value);
    }
}

void ChannelTableModel::RefreshRow(int channel) {
    const int r = channel - 1;
    if (r < 0 || r >= rowCount()) return;
    Decode(r);
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void ChannelTableModel::RefreshAll() {
    for (int r = 0; r < rowCount(); ++r) Decode(r);
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QStringList ChannelTableModel::mimeTypes() const { return {ChannelsMimeType}; }

QMimeData* ChannelTableModel::mimeData(const QModelIndexList& indexes) const {
    std::vector<int> channels;
    for (const QModelIndex& i : indexes) channels.push_back(i.row() + 1);
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    QStringList numbers;
    for (int n : channels) numbers << QString::number(n);
    auto* data = new QMimeData;
    data->setData(ChannelsMimeType, numbers.join(',').toLatin1());
    return data;
}

bool ChannelTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int, const QModelIndex&) const {
    return data && action == Qt::MoveAction && data->hasFormat(ChannelsMimeType);
}

// Onto a row: before it; between rows: before the next; below the last: at the end.
bool ChannelTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                     const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    std::vector<int> channels;
    for (const QByteArray& n : data->data(ChannelsMimeType).split(',')) {
        bool ok = false;
        const int channel = n.toInt(&ok);
        if (ok && channel >= 1 && channel <= rowCount()) channels.push_back(channel);
    }
    if (channels.empty()) return false;
    const int before = parent.isValid() ? parent.row() + 1 : row >= 0 ? row + 1 : rowCount() + 1;
    emit rowsDropped(channels, before);
    return false;  // the view must not remove the dragged rows: the move is done
}
