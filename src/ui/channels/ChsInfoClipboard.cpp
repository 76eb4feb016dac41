// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's clipboard: cells and whole rows copied, cut and pasted (rows
// as tab-separated text a spreadsheet takes), and Delete on cells and rows.

#include "ChsInfo.h"

#include <QApplication>
#include <QClipboard>

#include "GridCells.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/ChannelList.h"
#include "core/Globals.h"
#include "files/Csv.h"
#include "files/SetLanguage.h"
#include "ImportChannels.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"
#include "ui/TextEntry.h"

void TfChsInfo::Clipboard(ClipboardAction action) {
    switch (action) {
        case ClipboardAction::Copy: CopySelection(); break;
        case ClipboardAction::Cut: CutSelection(); break;
        case ClipboardAction::Paste: PasteRows(); break;
        case ClipboardAction::SelectAll:
            HideEditors();
            gvChs->selectAll();
            break;
    }
}

// Cells travel as a spreadsheet takes them: a tab between the cells of a
// row, a line for each row.
void TfChsInfo::CopySelection() {
    if (WholeRowsSelected()) {
        CopyRows();
        return;
    }
    HideEditors();
    QString text;
    int row = -1;
    for (const QModelIndex& cell : SelectedCells()) {
        if (row >= 0) text += cell.row() == row ? "\t" : "\n";
        row = cell.row();
        text += cell.data().toString();
    }
    QApplication::clipboard()->setText(text);
}

// Cut cells: their texts go to the clipboard and the cells are cleared as
// Delete clears them; a receive frequency so cleared empties its channel,
// after the question.
void TfChsInfo::CutSelection() {
    if (WholeRowsSelected()) {
        CutRows();
        return;
    }
    CopySelection();
    std::vector<int> emptied;
    for (const QModelIndex& cell : SelectedCells()) {
        const int number = ColumnNumber(cell.column());
        if (!InUse(cell.row() + 1)) continue;
        if (number == ColRxFreq || number == ColNumber)
            emptied.push_back(cell.row() + 1);
        else if (IsTypedColumn(number))
            model_->setData(cell, QString());
    }
    if (emptied.empty()) return;
    emptied.erase(std::unique(emptied.begin(), emptied.end()), emptied.end());
    if (ShowMsgBox(Lang().Confirmation, S(Q(ExtraText("DeleteChannels")).arg(Ranges(emptied))), MsgYesNo) == MsgYes)
        EmptyChannels(emptied, "acCut");
}

void TfChsInfo::CopyRows() {
    HideEditors();
    std::vector<TextRow> rows;
    for (int channel : SelectedChannels()) {
        std::vector<TextRow> one = ExportChannels(session_.Doc(), ListLayout::Native, channel, channel);
        if (rows.empty()) rows.push_back(one.front());
        rows.push_back(one.back());
    }
    if (rows.empty()) return;
    QApplication::clipboard()->setText(Q(WriteCsv(rows, '\t')));
}

void TfChsInfo::EmptyChannels(const std::vector<int>& channels, const char* action) {
    std::vector<int> used;
    for (int channel : channels)
        if (InUse(channel)) used.push_back(channel);
    if (used.empty()) return;
    ChangeRows(action, [&](RadioDocument& doc) {
        bool replaced = false;
        for (int channel : used) CommitReceive(doc, channel, "", replaced);
    });
}

void TfChsInfo::CutRows() {
    CopyRows();
    EmptyChannels(SelectedChannels(), "acCut");
}

// Rows from this grid or a spreadsheet go in order from the current row on;
// a single value is typed into the current cell.
void TfChsInfo::PasteRows() {
    HideEditors();
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty() || gvChs->currentRow() < 0) return;
    const CsvTable table = ReadCsv(S(text));
    if (table.rows.empty()) return;
    if (table.rows.size() == 1 && table.rows.front().size() == 1) {
        PasteIntoCell(Q(table.rows.front().front()));
        return;
    }
    const ImportPlan plan = PlanImport(session_.Doc(), table.rows, Placement::FromChannel, gvChs->currentRow() + 1);
    ChangeRows("acPaste", [&](RadioDocument& doc) { ApplyImportAsked(doc, plan, false); });
}

void TfChsInfo::PasteIntoCell(const QString& text) {
    const QModelIndex at = gvChs->currentIndex();
    if (!at.isValid()) return;
    const int number = ColumnNumber(at.column());
    if (number == ColRxFreq || (IsTypedColumn(number) && InUse(at.row() + 1))) {
        const CellRule rule = RuleFor(number);
        model_->setData(at, Q(FilterText(rule.rule, S(text))).left(rule.maxLength));
        return;
    }
    if (!ListOf(number) || !InUse(at.row() + 1)) return;
    const QStringList& items = model_->ListItems(number);
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
            model_->setData(at, i);
            return;
        }
}

// Delete on several rows, on a channel's number or on its receive frequency
// empties the channels after a question; on another text cell it clears the text.
void TfChsInfo::DeleteKey() {
    HideEditors();
    const QModelIndex at = gvChs->currentIndex();
    if (!at.isValid()) return;
    const std::vector<int> selected = SelectedChannels();
    const int number = ColumnNumber(at.column());
    if (selected.size() > 1 || number == ColNumber || number == ColRxFreq) {
        std::vector<int> used;
        for (int channel : selected)
            if (InUse(channel)) used.push_back(channel);
        if (used.empty()) return;
        if (ShowMsgBox(Lang().Confirmation, S(Q(ExtraText("DeleteChannels")).arg(Ranges(used))), MsgYesNo) != MsgYes)
            return;
        EmptyChannels(used, "acDelete");
        return;
    }
    if (IsTextColumn(number) && InUse(at.row() + 1)) model_->setData(at, QString());
}
