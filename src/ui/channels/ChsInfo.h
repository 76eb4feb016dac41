#pragma once
// The memory channel grid: one row per memory channel, one column per field,
// every cell edited in place and written to the image at once. Moving about
// the grid never edits: text and tone cells are edited by typing (which
// replaces the text), F2 or a double-click (which keep it); a list cell
// changes only through its list, opened with its arrow, a second click,
// F4, Alt+Down, Enter or Space. Rows travel through the clipboard in the
// native channel-list layout.

#include <QComboBox>
#include <QPointer>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "ui/ChannelViews.h"

class QAction;
class QLabel;
#include <QLineEdit>

// The grid control: a table whose open text editor can be committed from
// outside, and whose keys and presses the window sees first.
class TChannelTable : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    void CommitAndCloseEditor();
    QLineEdit* OpenEditor() const { return editor_; }
    void SetOpenEditor(QLineEdit* editor) { editor_ = editor; }
    // Whether the open editor was started by typing (its text is then replaced).
    bool StartedByTyping() const { return typing_; }

    std::function<bool(QKeyEvent*)> keyHandler;  // true: handled
    // After a plain left press: the cell, the press position, whether the cell was current before.
    std::function<void(int row, int column, QPoint at, bool wasCurrent)> pressHandler;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointer<QLineEdit> editor_;
    bool typing_ = false;
};

// A cell's choice list: shown over its cell only while its drop-down is open.
class TCellList : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onClosed;
    void hidePopup() override;
};

class TfChsInfo : public QWidget, public ChannelGridView, public ImageView {
    Q_OBJECT

public:
    explicit TfChsInfo(ViewNotifier& main, QWidget* parent = nullptr);
    ~TfChsInfo() override;

    void RefreshChannelRow() override;
    void RefreshChannelRow(int channel);
    void RefreshAllRows() override;
    void HideEditors() override;
    void ReloadImage() override;

    // The grid column that shows a field (column number 1 to 20), or -1.
    int GridColumn(int columnNumber) const;
    int ColumnNumber(int gridColumn) const { return columnNumbers_.at(gridColumn); }
    TChannelTable* Grid() const { return gvChs; }
    QComboBox* ListOf(int columnNumber) const;  // the choice list of a list column
    bool InUse(int channel) const;
    QAction* Action(const char* name) const;    // the row commands, by object name
    // The area of a list cell whose press opens the list.
    QRect ListArrow(int row, int gridColumn) const;

    // The commit of a cell's text (the grid's text editor calls it).
    void gvChsSetForeText(int gridColumn, int row, const QString& text);

    // Row commands (the context menu and the keys call them).
    std::vector<int> SelectedChannels() const;  // the rows of the selection, else the current one
    void CopyRows();
    void CutRows();
    void PasteRows();
    void DeleteKey();
    void InsertRow();
    void DeleteRow();
    void MoveRow(int by);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void BuildColumns();
    void BuildActions();
    void FitSize();
    bool GridKey(QKeyEvent* event);
    void GridPressed(int row, int gridColumn, QPoint at, bool wasCurrent);
    void ShowContextMenu(QPoint at);
    bool OpenCellList();
    void ComBoxSetData(QComboBox* list);
    void ListClosed();
    void MakeCurrent(int channel);
    void EmptyChannels(const std::vector<int>& channels, const char* action);
    void ReportCellChange(int row, int gridColumn);
    void ReportRowsChange(const char* action);
    void PasteIntoCell(const QString& text);
    void RowsChanged();
    bool IsListCell(int row, int gridColumn) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    TCellList* NewList(const char* name, const QStringList& items);
    QString NoneText() const;

    ViewNotifier& main_;
    TChannelTable* gvChs = nullptr;
    QTableWidget* ColShow = nullptr;
    QLabel* lNone = nullptr;
    std::map<int, TCellList*> lists_;  // by column number
    std::vector<int> columnNumbers_;   // by grid column
    TCellList* openList_ = nullptr;    // the list whose drop-down is open
    TCellList* listShown_ = nullptr;   // the list last opened, until its choice is written
    int listRow_ = -1, listColumn_ = -1;
    int listLoadedIndex_ = -1;
    bool enterInList_ = false;
    bool loading_ = false;
    bool shown_ = false;
    bool watchingArea_ = false;
    bool tearingDown_ = false;
    int naturalWidth_ = 0;  // every column at its width
};
