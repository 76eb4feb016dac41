// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's row commands: insert, delete, move up and down, sort, and rows
// dragged to another place; each one change of the session.

#include "ChsInfo.h"

#include <QAction>
#include <QHeaderView>

#include "SortChannels.h"
#include "core/ChannelFields.h"
#include "core/ChannelMoves.h"
#include "core/ChannelSort.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "ui/ImageChanges.h"
#include "ui/ModalRunner.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"

// The change is named by the caption of the QAction whose object name is given, through
// PlainCaption, so it reads as its command does.
void TfChsInfo::ChangeRows(const char* action, const DocumentSession::Edit& edit) {
    session_.Apply(S(PlainCaption(Action(action)->text())), edit, DocumentChange::OnChannels());
}

void TfChsInfo::InsertRow() {
    HideEditors();
    // Without a current cell the row is -1, giving channel 0, which the check turns away.
    const int channel = gvChs->currentRow() + 1;
    if (channel < 1) return;
    bool inserted = false;
    // InsertEmptyChannel reports whether it inserted. On a refusal the warning names the
    // document's channel count.
    ChangeRows("acInsertRow", [&](RadioDocument& doc) { inserted = InsertEmptyChannel(doc, channel); });
    if (!inserted)
        ShowMsgBox(Lang().Caution, S(Q(ExtraText("InsertRefused")).arg(session_.Doc().ChannelCount)), MsgWarning);
}

void TfChsInfo::DeleteRow() {
    HideEditors();
    const int channel = gvChs->currentRow() + 1;
    if (channel < 1) return;
    // Only a channel in use asks first; an empty row is deleted without a question.
    if (InUse(channel) &&
        ShowMsgBox(Lang().Confirmation, S(Q(ExtraText("DeleteChannels")).arg(channel)), MsgYesNo) != MsgYes)
        return;
    ChangeRows("acDeleteRow", [&](RadioDocument& doc) { DeleteChannelRow(doc, channel); });
}

void TfChsInfo::MoveRow(int by) {
    HideEditors();
    const int channel = gvChs->currentRow() + 1, other = channel + by;
    // The target must lie in 1..ChannelCount: moving channel 1 up gives 0, and moving the last
    // channel down passes the count, so nothing changes.
    if (channel < 1 || other < 1 || other > session_.Doc().ChannelCount) return;
    ChangeRows(by < 0 ? "acMoveUp" : "acMoveDown", [&](RadioDocument& doc) { SwapChannels(doc, channel, other); });
    // The cursor follows the moved channel to its new row and keeps its column.
    gvChs->setCurrentCell(other - 1, gvChs->currentColumn());
}

void TfChsInfo::SortRows(int columnNumber, bool descending) {
    HideEditors();
    std::vector<int> channels = SelectedChannels();
    // With no channels or one channel the sort covers every channel from 1 to ChannelCount.
    // SelectedChannels gives the current row when nothing is selected, so that case also sorts
    // all.
    if (channels.size() < 2) {
        channels.clear();
        for (int n = 1; n <= session_.Doc().ChannelCount; ++n) channels.push_back(n);
    }
    ChangeRows("acSort", [&](RadioDocument& doc) { SortChannels(doc, channels, columnNumber, descending); });
}

// A click sorts by the column ascending; a second click on it, descending.
void TfChsInfo::HeaderClicked(int gridColumn) {
    const int number = ColumnNumber(gridColumn);
    // On a first click on column number 3, sortedColumn_ differs and the sort is ascending. A
    // second click on 3 gives descending, a third gives ascending again. A click on another column
    // starts again at ascending.
    sortedDown_ = number == sortedColumn_ && !sortedDown_;
    sortedColumn_ = number;
    gvChs->horizontalHeader()->setSortIndicatorShown(true);
    gvChs->horizontalHeader()->setSortIndicator(gridColumn, sortedDown_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    SortRows(number, sortedDown_);
}

void TfChsInfo::SortAsked() {
    HideEditors();
    std::vector<std::pair<int, QString>> columns;
    for (const GridColumnSpec& c : model_->Columns()) columns.emplace_back(c.number, c.title);
    // The dialog starts on the current column's field, or on the receive frequency when no column
    // is current.
    const int current = gvChs->currentColumn() >= 0 ? ColumnNumber(gvChs->currentColumn()) : ColRxFreq;
    TfSortChannels dialog(columns, current, this);
    if (RunModal(dialog) != QDialog::Accepted) return;
    SortRows(dialog.ChosenColumn(), dialog.Descending());
}

void TfChsInfo::MoveRowsTo(const std::vector<int>& channels, int before) {
    HideEditors();
    int first = 0;
    // The step is named by the MoveChannels text and not by an action caption. MoveChannels
    // returns the 1-based channel where the moved block now starts.
    session_.Apply(
        ExtraText("MoveChannels"), [&](RadioDocument& doc) { first = MoveChannels(doc, channels, before); },
        DocumentChange::OnChannels());
    // The block is selected again as whole rows from first - 1 to first - 2 + count. Moving 3
    // channels so that they start at 7 selects rows 6 to 8 across every column.
    QItemSelection moved(model_->index(first - 1, 0),
                         model_->index(first - 2 + static_cast<int>(channels.size()), model_->columnCount() - 1));
    // NoUpdate moves the cursor to the block's first row without touching the selection, which the
    // next line replaces.
    gvChs->selectionModel()->setCurrentIndex(model_->index(first - 1, 0), QItemSelectionModel::NoUpdate);
    gvChs->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
}
