// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory channel grid: one row per memory channel, one column per field,
// every cell edited in place and written to the image at once. Moving about
// the grid never edits: text and tone cells are edited by typing (which
// replaces the text), F2 or a double-click (which keep it); a list cell
// changes only through its list, opened with its arrow, a second click,
// F4, Alt+Down, Enter or Space. Rows travel through the clipboard in the
// native channel-list layout.

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "ChannelTableModel.h"
#include "core/DocumentSession.h"
#include "ui/ChannelViews.h"

class QAction;
class QBoxLayout;
class QLabel;
class QTableWidget;

// The grid control: a table view whose open editor can be committed from
// outside, whose list cells open their list on request, and whose keys and
// presses the window sees first.
class TChannelTable : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    ChannelTableModel* Model() const { return static_cast<ChannelTableModel*>(model()); }

    void CommitAndCloseEditor();
    void CloseEditorUnchanged();
    QLineEdit* OpenEditor() const { return qobject_cast<QLineEdit*>(editor_.data()); }
    QWidget* OpenEditorWidget() const { return editor_; }
    void SetOpenEditor(QWidget* editor) { editor_ = editor; }
    // Whether the open editor was started by typing (its text is then replaced).
    bool StartedByTyping() const { return typing_; }
    // Opens the current cell's list instead of its text editor.
    bool EditWithList();
    bool ListRequested() const { return listRequested_; }

    // A move the program makes selects the one cell, whatever keys are held.
    void setCurrentCell(int row, int column) {
        selectionModel()->setCurrentIndex(model()->index(row, column), QItemSelectionModel::ClearAndSelect);
    }
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    QRect CellRect(int row, int column) const { return visualRect(model()->index(row, column)); }

    std::function<bool(QKeyEvent*)> keyHandler;  // true: handled
    std::function<bool()> dragAllowed;           // rows are dragged only when this says so
    // After a plain left press: the cell, the press position, whether the cell was current before.
    std::function<void(int row, int column, QPoint at, bool wasCurrent)> pressHandler;

protected:
    // A press or Shift+arrow on the channel numbers selects whole rows.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void startDrag(Qt::DropActions actions) override;

private:
    QPointer<QWidget> editor_;
    bool typing_ = false;
    bool listRequested_ = false;
};

// A cell's choice list: the editor of a list cell, shown over its cell only
// while its drop-down is open. It lives as long as the grid, so the language
// file translates its items by its name.
class TCellList : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onClosed;
    QPersistentModelIndex editedAt;  // the cell whose list was open, until a pick arrives
    bool pickedWithEnter = false;
    void hidePopup() override;
};

class TfChsInfo : public QWidget, public ChannelGridView {
    Q_OBJECT

public:
    TfChsInfo(DocumentSession& session, ViewNotifier& main, QWidget* parent = nullptr);
    ~TfChsInfo() override;

    void RefreshChannelRow() override;
    void RefreshChannelRow(int channel);
    void RefreshAllRows() override;
    void HideEditors() override;

    // The grid column that shows a field (column number 1 to 20), or -1.
    int GridColumn(int columnNumber) const;
    int ColumnNumber(int gridColumn) const;
    TChannelTable* Grid() const { return gvChs; }
    ChannelTableModel* Model() const { return model_; }
    QComboBox* ListOf(int columnNumber) const;  // the choice list of a list column
    bool InUse(int channel) const;
    QString CellText(int channel, int columnNumber) const;
    QString HeaderText(int columnNumber) const;
    QAction* Action(const char* name) const;    // the row commands, by object name
    // The area of a list cell whose press opens the list.
    QRect ListArrow(int row, int gridColumn) const;

    // The commit of a cell's text (the grid's text editor calls it).
    void gvChsSetForeText(int gridColumn, int row, const QString& text);
    // A user's edit of one cell, typed or picked (the fill of the selected rows is offered after it).
    void EditCell(const QModelIndex& index, const QVariant& value);

    void Clipboard(ClipboardAction action) override;
    void SelectChannel(int channel, int columnNumber) override;

    // Row commands (the context menu and the keys call them).
    std::vector<int> SelectedChannels() const;  // the rows of the selection, else the current one
    // Whole channels when whole rows are selected (click or Shift+arrows on
    // their numbers, Ctrl+A); otherwise the texts of the selected cells.
    void CopySelection();
    void CutSelection();
    void CopyRows();
    void CutRows();
    void PasteRows();
    void DeleteKey();
    void InsertRow();
    void DeleteRow();
    void MoveRow(int by);

    // Sorts the selected rows (every channel when one row or none is
    // selected) by a column number; one undo step.
    void SortRows(int columnNumber, bool descending);
    void SortAsked();  // the field and direction from the Sort Channels dialog
    // The find bar above the grid: opened with its text selected; the next or
    // previous match from the current row on, around the end (F3 with the bar
    // closed finds its last text again).
    void OpenFindBar();
    void CloseFindBar();
    bool FindNext(bool forward);
    // Ctrl+Enter in a cell's editor: the text goes to every selected row.
    void CommitToSelectedRows() { fillAll_ = true; }
    // Dropped rows: the channels move together before channel `before`.
    void MoveRowsTo(const std::vector<int>& channels, int before);
    QWidget* FindBar() const { return pFind; }
    QLineEdit* FindField() const { return edFind; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void BuildColumns();
    void BuildActions();
    void BuildFindBar(QBoxLayout* layout);
    void HeaderClicked(int gridColumn);
    bool FillSelectedRows(int row, int gridColumn);
    QString ColumnName(int gridColumn) const;
    void FitSize();
    bool GridKey(QKeyEvent* event);
    void GridPressed(int row, int gridColumn, QPoint at, bool wasCurrent);
    void ShowContextMenu(QPoint at);
    bool OpenCellList();
    void ListClosed(TCellList* list);
    void ListPicked(TCellList* list);
    void CellEdited(int row, int gridColumn);
    void EmptyChannels(const std::vector<int>& channels, const char* action);
    // A command on whole rows: one change, named by its action.
    void ChangeRows(const char* action, const DocumentSession::Edit& edit);
    void PasteIntoCell(const QString& text);
    bool WholeRowsSelected() const;
    std::vector<QModelIndex> SelectedCells() const;  // in reading order; the current cell when none
    bool IsListCell(int row, int gridColumn) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    TCellList* NewList(const char* name, const QStringList& items);
    QString NoneText() const;

    DocumentSession& session_;
    ViewNotifier& main_;
    ChannelTableModel* model_ = nullptr;
    TChannelTable* gvChs = nullptr;
    QWidget* pFind = nullptr;
    QLineEdit* edFind = nullptr;
    QLabel* lFindNone = nullptr;
    bool editing_ = false;  // a user's edit of one cell is being committed
    bool filling_ = false;  // a fill is writing: its cells report nothing of their own
    bool fillAll_ = false;  // the open edit goes to every selected row without a question
    int sortedColumn_ = 0;  // the column number the last header click sorted by
    bool sortedDown_ = false;
    QTableWidget* ColShow = nullptr;
    QLabel* lNone = nullptr;
    std::map<int, TCellList*> lists_;  // by column number
    bool loading_ = false;
    bool shown_ = false;
    bool watchingArea_ = false;
    bool tearingDown_ = false;
    int naturalWidth_ = 0;  // every column at its width
};
