// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompareModel.h"

#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "ui/QtText.h"

CompareModel::CompareModel(std::vector<ImageDifference> rows, QString nameA, QString nameB, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)), nameA_(std::move(nameA)), nameB_(std::move(nameB)) {
    // Channels by number, then by where in the image; made once, as sorting asks often.
    places_.reserve(rows_.size());
    // Example: group 0, channel 7, begin 12 and where "Ch" give "0 0007 00012 Ch". Zero padding
    // makes text order match numeric order for channels up to 4 digits and begins up to 5.
    for (const ImageDifference& d : rows_)
        places_.push_back(QString("%1 %2 %3 %4")
                              .arg(int(GroupOf(d.kind)))
                              .arg(d.channel, 4, 10, QChar('0'))
                              .arg(d.begin, 5, 10, QChar('0'))
                              .arg(Q(d.where)));
}

int CompareModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: any child index has no rows and no columns.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CompareModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

CompareModel::Group CompareModel::GroupOf(DifferenceKind kind) {
    switch (kind) {
        case DifferenceKind::Channel: return Channels;
        case DifferenceKind::FrequencyMode: return FrequencyMode;
        case DifferenceKind::Setting:
        case DifferenceKind::FmPreset: return Settings;
        case DifferenceKind::RadioInformation:
        case DifferenceKind::UnownedBytes:
        // Radio information, unowned bytes and write time fall out of the switch into Other, as
        // would any kind not named here.
        case DifferenceKind::WriteTime: break;
    }
    return Other;
}

QString CompareModel::GroupName(Group group) {
    // The keys are indexed by Group, so they must stay in the enum's order.
    static const char* const keys[] = {"CompareChannels", "CompareFrequencyMode", "CompareSettings", "CompareOther"};
    return Q(ExtraText(keys[group]));
}

QVariant CompareModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ImageDifference& d = Row(index.row());
    const Group group = GroupOf(d.kind);
    // The group is answered for every column and every row, before any display work. The filter
    // reads it from the kind column.
    if (role == GroupRole) return int(group);
    // What a side shows: its value, whether it has the channel, or the bytes that differ.
    auto side = [&](const std::string& value, const std::string& name) -> QString {
        // When only one side has the channel, the side whose name matches onlyIn shows the "in
        // use" text and the other side is empty. The values are not shown.
        if (!d.onlyIn.empty()) return d.onlyIn == name ? Q(ExtraText("CompareInUse")) : QString();
        // Unowned bytes have no value on either side; the field column describes them.
        if (d.kind == DifferenceKind::UnownedBytes) return {};
        return Q(value);
    };
    if (role == SortRole) {
        const bool place = index.column() == KindColumn || index.column() == WhereColumn;
        // Kind and Where both sort by the place key, so sorting by Kind groups the rows and orders
        // each group by channel. Every other column sorts by its shown text.
        return place ? places_[static_cast<std::size_t>(index.row())] : data(index, Qt::DisplayRole);
    }
    // Tooltips repeat the displayed text, so a cut-off cell can still be read in full.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
        case KindColumn: return GroupName(group);
        case WhereColumn: return Q(d.where);
        case FieldColumn:
            // Bytes: their range and count, as the text has them after the region's name.
            if (d.kind == DifferenceKind::UnownedBytes) return Q(DifferenceText(d).substr(d.where.size() + 1));
            // A positive byte count means the field holds the same value but is stored
            // differently; the count fills in the message.
            if (d.bytes > 0) return Q(ExtraText("CompareStoredDifferently")).arg(Q(d.field)).arg(d.bytes);
            return Q(d.field);
        case BeforeColumn: return side(d.before, S(nameA_));
        case AfterColumn: return side(d.after, S(nameB_));
        default: return {};
    }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case KindColumn: return Q(ExtraText("CompareKind"));
        case WhereColumn: return Q(ExtraText("CompareWhere"));
        case FieldColumn: return Q(ExtraText("CompareField"));
        case BeforeColumn: return nameA_;
        case AfterColumn: return nameB_;
        default: return {};
    }
}
