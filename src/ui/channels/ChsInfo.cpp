// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChsInfo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "ChannelLists.h"
#include "GridCells.h"
#include "ImportChannels.h"
#include "SortChannels.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/ChannelFind.h"
#include "core/ChannelList.h"
#include "core/ChannelMoves.h"
#include "core/ChannelSort.h"
#include "core/ChannelVocabulary.h"
#include "core/Globals.h"
#include "files/Csv.h"
#include "files/SetLanguage.h"
#include "ui/ApplyLanguage.h"
#include "ui/ImageChanges.h"
#include "ui/ModalRunner.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"
#include "ui/TextEntry.h"

namespace {

constexpr int HeaderHeight = 35;
constexpr int RowHeight = 20;
constexpr int ArrowWidth = 14;
constexpr int MaxColumnWidth = 600;

bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// The grid's editors: a text editor with the column's length limit and text
// rule (a typed start replaces the text), or the column's list when the
// list was asked for; and the arrow of the current list cell. The lists
// belong to the window and outlive each edit.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(TfChsInfo& window, TChannelTable& table) : QStyledItemDelegate(&table), window_(window), table_(table) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int number = window_.ColumnNumber(index.column());
        QWidget* editor = nullptr;
        if (table_.ListRequested()) {
            editor = window_.ListOf(number);
        } else {
            auto* edit = new QLineEdit(parent);
            const CellRule rule = RuleFor(number);
            // A tone cell's localised "None" must fit whole: cut short, an
            // unchanged commit would take it for a typed tone.
            const int none = rule.rule == TextRule::Tone ? static_cast<int>(table_.Model()->NoneText().size()) : 0;
            edit->setMaxLength(std::max(rule.maxLength, none));
            InstallTextRule(edit, rule.rule);
            edit->setContextMenuPolicy(Qt::NoContextMenu);
            editor = edit;
        }
        table_.SetOpenEditor(editor);
        return editor;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (auto* list = dynamic_cast<TCellList*>(editor)) {
            list->hide();
            return;
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const QVariant value = index.data(ChannelTableModel::ValueRole);
            list->setCurrentIndex(value.isValid() ? value.toInt() : list->findText(index.data().toString()));
            return;
        }
        auto* edit = static_cast<QLineEdit*>(editor);
        // The window sees Ctrl+Enter before this delegate's filter takes Enter.
        edit->installEventFilter(&window_);
        // The cell's own text whole, as the rule would not let one type it ("None").
        ShowText(edit, index.data().toString());
        if (table_.StartedByTyping()) edit->selectAll();  // the typed key replaces the text, as in a spreadsheet
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            if (list->currentIndex() < 0) return;
            const bool tone = IsToneColumn(window_.ColumnNumber(index.column()));
            window_.EditCell(index, tone ? QVariant(list->currentText()) : QVariant(list->currentIndex()));
            return;
        }
        window_.gvChsSetForeText(index.column(), index.row(), static_cast<QLineEdit*>(editor)->text());
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Over its own cell only: the row below stays in sight.
        editor->setGeometry(option.rect);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (index != table_.currentIndex() || !window_.ListOf(window_.ColumnNumber(index.column())) ||
            !window_.InUse(index.row() + 1))
            return;
        QStyleOption arrow;
        arrow.initFrom(&table_);
        arrow.rect = window_.ListArrow(index.row(), index.column()).adjusted(2, 5, -2, -5);
        table_.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, &table_);
    }

private:
    TfChsInfo& window_;
    TChannelTable& table_;
};

}  // namespace

void TChannelTable::CommitAndCloseEditor() {
    if (!editor_) return;
    QWidget* editor = editor_;
    editor_ = nullptr;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TChannelTable::CloseEditorUnchanged() {
    if (!editor_) return;
    QWidget* editor = editor_;
    editor_ = nullptr;
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

bool TChannelTable::EditWithList() {
    listRequested_ = true;
    typing_ = false;
    const bool started = QTableView::edit(currentIndex(), AllEditTriggers, nullptr);
    listRequested_ = false;
    return started;
}

bool TChannelTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A list cell changes only through its list, never by typing into it.
    if (!listRequested_ && index.isValid() && !Model()->TakesText(index.column())) return false;
    typing_ = trigger == AnyKeyPressed;
    const bool started = QTableView::edit(index, trigger, event);
    // The view selects an opened line editor's text; F2 and a double-click keep it to add to.
    if (started && !typing_ && OpenEditor()) OpenEditor()->end(false);
    return started;
}

// Enter ends an edit and moves down, Tab and Shift+Tab move across; none of
// them opens the next cell's editor.
void TChannelTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QModelIndex at = currentIndex();
    const bool moves = hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem ||
                       hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, moves ? QAbstractItemDelegate::NoHint : hint);
    if (editor == editor_) editor_ = nullptr;
    if (!moves || !at.isValid()) return;
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        setCurrentCell(std::min(at.row() + 1, model()->rowCount() - 1), at.column());
    } else {
        setCurrentIndex(moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier));
    }
}

void TChannelTable::keyPressEvent(QKeyEvent* event) {
    // Keys an open editor passes on (its Enter) are the editor's business.
    if (state() != EditingState && keyHandler && keyHandler(event)) return;
    QTableView::keyPressEvent(event);
}

void TChannelTable::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    const bool wasCurrent = at.isValid() && at == currentIndex();
    QTableView::mousePressEvent(event);
    if (pressHandler && at.isValid() && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier)
        pressHandler(at.row(), at.column(), event->position().toPoint(), wasCurrent);
}

QItemSelectionModel::SelectionFlags TChannelTable::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
    if (index.isValid() && Model()->ColumnNumber(index.column()) == ColNumber) flags |= QItemSelectionModel::Rows;
    return flags;
}

// The clipboard keys, Select All and Delete belong to the grid while it has
// the focus, before any menu shortcut.
bool TChannelTable::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::SelectAll) || (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void TChannelTable::startDrag(Qt::DropActions actions) {
    if (dragAllowed && dragAllowed()) QTableView::startDrag(actions);
}

void TCellList::hidePopup() {
    QComboBox::hidePopup();
    if (onClosed) onClosed();
}

TfChsInfo::TfChsInfo(DocumentSession& session, ViewNotifier& main, QWidget* parent)
    : QWidget(parent), session_(session), main_(main) {
    setObjectName("fChsInfo");
    setWindowTitle("Channel Information");
    setProperty(FramelessEditorProperty, true);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont small = font();
    small.setPointSize(8);  // the widths of the column table are made for a compact font
    setFont(small);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new ChannelTableModel(session_, this);
    gvChs = new TChannelTable(this);
    gvChs->setObjectName("gvChs");
    gvChs->setModel(model_);
    gvChs->setItemDelegate(new CellDelegate(*this, *gvChs));
    gvChs->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::DoubleClicked);
    gvChs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gvChs->setSelectionBehavior(QAbstractItemView::SelectItems);
    gvChs->setContextMenuPolicy(Qt::CustomContextMenu);
    // Whole rows, selected by their numbers, drag to another place.
    gvChs->setDragEnabled(true);
    gvChs->setAcceptDrops(true);
    gvChs->setDragDropMode(QAbstractItemView::DragDrop);
    gvChs->setDefaultDropAction(Qt::MoveAction);
    gvChs->setDragDropOverwriteMode(false);
    gvChs->setDropIndicatorShown(true);
    gvChs->dragAllowed = [this] { return WholeRowsSelected(); };
    gvChs->verticalHeader()->hide();
    gvChs->verticalHeader()->setDefaultSectionSize(RowHeight);
    gvChs->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gvChs->horizontalHeader()->setFixedHeight(HeaderHeight);
    gvChs->horizontalHeader()->setSectionsMovable(false);
    gvChs->horizontalHeader()->setHighlightSections(false);
    // The column widths were made for a narrow font; titles stay on their one line.
    QFont titles = small;
    titles.setStretch(QFont::Condensed);
    gvChs->horizontalHeader()->setFont(titles);
    BuildFindBar(layout);
    layout->addWidget(gvChs);
    gvChs->horizontalHeader()->setSectionsClickable(true);
    // A header click sorts the selected rows: it must not select its column instead.
    disconnect(gvChs->horizontalHeader(), &QHeaderView::sectionPressed, gvChs, &QTableView::selectColumn);
    disconnect(gvChs->horizontalHeader(), &QHeaderView::sectionEntered, gvChs, nullptr);
    gvChs->horizontalHeader()->setSortIndicatorShown(false);
    connect(gvChs->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfChsInfo::HeaderClicked);
    gvChs->keyHandler = [this](QKeyEvent* e) { return GridKey(e); };
    gvChs->pressHandler = [this](int row, int column, QPoint at, bool wasCurrent) {
        GridPressed(row, column, at, wasCurrent);
    };
    connect(gvChs, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!IsToneColumn(ColumnNumber(index.column())) && IsListCell(index.row(), index.column())) OpenCellList();
    });
    connect(gvChs, &QWidget::customContextMenuRequested, this, &TfChsInfo::ShowContextMenu);
    // The grid and the channel edit window share the current channel.
    connect(gvChs->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (loading_ || !current.isValid() || current.row() + 1 == All().CurrentChannel) return;
        All().CurrentChannel = current.row() + 1;
        main_.RefreshViews(ReloadChannelEdit);
    });
    connect(model_, &ChannelTableModel::cellEdited, this, &TfChsInfo::CellEdited);
    connect(model_, &ChannelTableModel::rowsDropped, this, &TfChsInfo::MoveRowsTo);
    connect(model_, &ChannelTableModel::frequencyRefused, this,
            [this] { ShowMsgBox(Lang().Caution, FrequencyRefusal(session_.Doc()), MsgWarning); });

    // The column table, a value list the language file may retitle.
    ColShow = new QTableWidget(20, 2, this);
    ColShow->setObjectName("ColShow");
    ColShow->setProperty(ValueListProperty, true);
    ColShow->hide();
    for (int i = 0; i < 20; ++i) {
        const QString entry = Q(ColumnLayout(i + 1));
        ColShow->setItem(i, 0, new QTableWidgetItem(entry.section('=', 0, 0)));
        ColShow->setItem(i, 1, new QTableWidgetItem(entry.section('=', 1)));
    }

    lNone = new QLabel(this);
    lNone->setObjectName("lNone");
    lNone->hide();

    // Typed tones go through the cell's text editor; the list only offers the tones.
    TCellList* tones = NewList("cxDcts", {});
    FillToneList(tones, false);
    lists_[ColRxTone] = lists_[ColTxTone] = tones;
    for (const ChannelField& f : ChannelFields())
        if (f.kind == ChannelField::Kind::List && f.layout.front() == 'S')
            lists_[f.column] = NewList(f.listName.c_str(), Items(f.column));
    BuildActions();
}

// An open cell editor or list commits when it loses the focus; while this
// window goes away that must not reach the image or the main window.
TfChsInfo::~TfChsInfo() {
    tearingDown_ = true;
    disconnect(model_, nullptr, this, nullptr);
    delete gvChs;
}

TCellList* TfChsInfo::NewList(const char* name, const QStringList& items) {
    auto* list = new TCellList(gvChs->viewport());
    list->setObjectName(name);
    list->addItems(items);
    list->setFocusPolicy(Qt::NoFocus);  // the grid keeps the focus; the list is only its drop-down
    list->hide();
    list->view()->installEventFilter(this);
    list->onClosed = [this, list] { ListClosed(list); };
    connect(list, &QComboBox::activated, this, [this, list] { ListPicked(list); });
    return list;
}

void TfChsInfo::BuildActions() {
    struct Row {
        const char* name;
        const char* text;
        QKeySequence keys;
        std::function<void()> run;
    };
    const Row rows[] = {
        {"acCopy", "&Copy", QKeySequence::Copy, [this] { CopySelection(); }},
        {"acCut", "Cu&t", QKeySequence::Cut, [this] { CutSelection(); }},
        {"acPaste", "&Paste", QKeySequence::Paste, [this] { PasteRows(); }},
        {"acDelete", "&Delete", QKeySequence(Qt::Key_Delete), [this] { DeleteKey(); }},
        {"acInsertRow", "&Insert Empty Row", {}, [this] { InsertRow(); }},
        {"acDeleteRow", "Delete &Row", {}, [this] { DeleteRow(); }},
        {"acMoveUp", "Move &Up", {}, [this] { MoveRow(-1); }},
        {"acMoveDown", "Move Do&wn", {}, [this] { MoveRow(1); }},
        {"acSort", "&Sort Channels...", {}, [this] { SortAsked(); }},
    };
    for (const Row& r : rows) {
        auto* action = new QAction(r.text, this);
        action->setObjectName(r.name);
        // Shown in the menu only: the grid's own keys do the work (see TChannelTable::event).
        action->setShortcut(r.keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, r.run);
    }
}

QAction* TfChsInfo::Action(const char* name) const { return findChild<QAction*>(name); }

void TfChsInfo::ShowContextMenu(QPoint at) {
    HideEditors();
    const int channel = gvChs->currentRow() + 1;
    Action("acPaste")->setEnabled(!QApplication::clipboard()->text().isEmpty());
    Action("acMoveUp")->setEnabled(channel > 1);
    Action("acMoveDown")->setEnabled(channel >= 1 && channel < session_.Doc().ChannelCount);
    QMenu menu(this);
    for (const char* name : {"acCopy", "acCut", "acPaste", "acDelete", "", "acInsertRow", "acDeleteRow", "", "acMoveUp",
                             "acMoveDown", "", "acSort"}) {
        if (*name)
            menu.addAction(Action(name));
        else
            menu.addSeparator();
    }
    menu.exec(gvChs->viewport()->mapToGlobal(at));
}

QComboBox* TfChsInfo::ListOf(int columnNumber) const {
    const auto it = lists_.find(columnNumber);
    return it == lists_.end() ? nullptr : it->second;
}

QString TfChsInfo::NoneText() const { return lNone->text(); }

void TfChsInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfChsInfo::FormShow() {
    loading_ = true;
    ApplyLanguage(this, false);
    lNone->setText(lists_[ColRxTone]->itemText(0));
    BuildColumns();
    RefreshAllRows();
    if (model_->rowCount() > 0 && model_->columnCount() > 1) gvChs->setCurrentCell(0, 1);
    loading_ = false;
}

void TfChsInfo::BuildColumns() {
    std::vector<GridColumnSpec> columns;
    for (int i = 0; i < 20; ++i) {
        const QString key = ColShow->item(i, 0)->text();
        if (!key.startsWith('S')) continue;
        const QString value = ColShow->item(i, 1)->text();
        GridColumnSpec column;
        column.number = i + 1;
        bool ok = false;
        column.width = value.section('@', 0, 0).toInt(&ok);
        if (!ok || column.width <= 0) column.width = Q(ColumnLayout(i + 1)).section('=', 1).section('@', 0, 0).toInt();
        // A language file's width beyond any screen would push every other column out of sight.
        column.width = std::min(column.width, MaxColumnWidth);
        column.title = value.section('@', 1).replace('|', '\n');
        column.tip = ColShow->item(i, 1)->toolTip();
        const QChar align = key.size() > 2 ? key[2] : QChar('M');
        const QChar type = key.size() > 4 ? key[4] : QChar('E');
        column.alignment =
            (align == 'L' ? Qt::AlignLeft : align == 'R' ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
        column.typed = type == 'R';
        column.shaded = type == 'M' || type == 'N';
        columns.push_back(column);
    }
    for (const auto& [number, list] : lists_) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        model_->SetListItems(number, items);
    }
    model_->SetNoneText(NoneText());
    model_->SetColours(palette().color(QPalette::Button), palette().color(QPalette::ToolTipBase));
    model_->SetColumns(columns);
    int total = 0;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        gvChs->setColumnWidth(c, columns[c].width);
        total += columns[c].width;
    }
    naturalWidth_ = total + 50;
    FitSize();
}

// As wide and as tall as the client area allows (following it when it is
// resized), and no larger than the columns and rows need; the grid scrolls
// within, so every column stays reachable on a small screen.
void TfChsInfo::FitSize() {
    QWidget* frame = parentWidget();
    QWidget* area = frame ? frame->parentWidget() : nullptr;
    if (area && !watchingArea_) {
        area->installEventFilter(this);
        watchingArea_ = true;
    }
    constexpr int Margin = 40;  // the window sits at (20, 20)
    int height = area ? area->height() - Margin : 600;
    const int needed = 15 + 25 * session_.Doc().ChannelCount;
    if (needed < height) height = needed;
    height = std::max(height, 120);
    const int width = area ? std::clamp(area->width() - Margin, 300, naturalWidth_) : naturalWidth_;
    if (frame)
        frame->resize(width, height);  // the grid's child window has no frame of its own
    else
        resize(width, height);
}

int TfChsInfo::GridColumn(int columnNumber) const { return model_->ColumnOf(columnNumber); }
int TfChsInfo::ColumnNumber(int gridColumn) const { return model_->ColumnNumber(gridColumn); }
bool TfChsInfo::InUse(int channel) const { return model_->InUse(channel); }
QString TfChsInfo::CellText(int channel, int columnNumber) const { return model_->Text(channel, columnNumber); }

QString TfChsInfo::HeaderText(int columnNumber) const {
    const int c = GridColumn(columnNumber);
    return c < 0 ? QString() : model_->headerData(c, Qt::Horizontal).toString();
}

bool TfChsInfo::IsListCell(int row, int gridColumn) const {
    return row >= 0 && gridColumn >= 0 && ListOf(ColumnNumber(gridColumn)) && InUse(row + 1);
}

QRect TfChsInfo::ListArrow(int row, int gridColumn) const {
    const QRect cell = gvChs->CellRect(row, gridColumn);
    return {cell.right() - ArrowWidth + 1, cell.top(), ArrowWidth, cell.height()};
}

void TfChsInfo::RefreshChannelRow() { RefreshChannelRow(All().CurrentChannel); }
void TfChsInfo::RefreshChannelRow(int channel) { model_->RefreshRow(channel); }
void TfChsInfo::RefreshAllRows() { model_->RefreshAll(); }

void TfChsInfo::SelectChannel(int channel, int columnNumber) {
    const int column = GridColumn(columnNumber);
    gvChs->setCurrentCell(channel - 1, column >= 0 ? column : GridColumn(ColRxFreq));
    gvChs->scrollTo(gvChs->currentIndex());
}

// A list being looked at is closed as it was; a text being typed is committed.
void TfChsInfo::HideEditors() {
    if (auto* list = dynamic_cast<TCellList*>(gvChs->OpenEditorWidget())) {
        gvChs->CloseEditorUnchanged();
        list->hidePopup();
        return;
    }
    gvChs->CommitAndCloseEditor();
}

void TfChsInfo::gvChsSetForeText(int gridColumn, int row, const QString& text) {
    if (tearingDown_) return;
    const bool toAll = std::exchange(fillAll_, false);
    if (!toAll) {
        EditCell(model_->index(row, gridColumn), text);
        return;
    }
    filling_ = true;
    session_.Apply(
        S(Q(ExtraText("FillChange")).arg(ColumnName(gridColumn))),
        [&](RadioDocument&) {
            model_->setData(model_->index(row, gridColumn), text);
            FillSelectedRows(row, gridColumn);
        },
        DocumentChange::OnChannels(model_));
    filling_ = false;
}

// A column's title on one line, as messages and the undo history name it.
QString TfChsInfo::ColumnName(int gridColumn) const {
    return model_->headerData(gridColumn, Qt::Horizontal).toString().replace('\n', ' ');
}

// A user's edit of one cell reached the image. With other rows selected as
// well, the same value may go to them: one change with the edit.
void TfChsInfo::CellEdited(int row, int gridColumn) {
    if (tearingDown_ || filling_ || !editing_) return;
    const QString title = ColumnName(gridColumn);
    const std::vector<int> selected = SelectedChannels();
    if (selected.size() < 2 || !std::binary_search(selected.begin(), selected.end(), row + 1)) return;
    const QString value = model_->index(row, gridColumn).data().toString();
    const QString question = Q(ExtraText("FillColumn")).arg(title, value, Ranges(selected));
    if (ShowMsgBox(Lang().Confirmation, S(question), MsgYesNo) != MsgYes) return;
    filling_ = true;
    FillSelectedRows(row, gridColumn);
    filling_ = false;
    session_.Rename(S(Q(ExtraText("FillChange")).arg(title)));
}

// The edit and a fill it may lead to are one change.
void TfChsInfo::EditCell(const QModelIndex& index, const QVariant& value) {
    editing_ = true;
    session_.Apply(
        S(ChangeOnChannel(ColumnName(index.column()), index.row() + 1)),
        [&](RadioDocument&) { model_->setData(index, value); }, DocumentChange::OnChannel(index.row() + 1, model_));
    editing_ = false;
}

// The value of the cell at `row` into the same column of every other
// selected row, each through the cell's own commit rules.
bool TfChsInfo::FillSelectedRows(int row, int gridColumn) {
    const QModelIndex from = model_->index(row, gridColumn);
    const bool typed = model_->TakesText(gridColumn);
    const QVariant value = typed ? from.data() : from.data(ChannelTableModel::ValueRole);
    if (!value.isValid()) return false;
    bool changed = false;
    for (int channel : SelectedChannels())
        if (channel != row + 1) changed = model_->setData(model_->index(channel - 1, gridColumn), value) || changed;
    return changed;
}

bool TfChsInfo::GridKey(QKeyEvent* e) {
    for (const auto& [keys, action] : {std::pair{QKeySequence::Copy, ClipboardAction::Copy},
                                       std::pair{QKeySequence::Cut, ClipboardAction::Cut},
                                       std::pair{QKeySequence::Paste, ClipboardAction::Paste},
                                       std::pair{QKeySequence::SelectAll, ClipboardAction::SelectAll}})
        if (e->matches(keys)) {
            Clipboard(action);
            return true;
        }
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
        DeleteKey();
        return true;
    }
    const int row = gvChs->currentRow(), column = gvChs->currentColumn();
    if (row < 0 || column < 0) return false;
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool opens = (e->key() == Qt::Key_F4 && plain) || (e->key() == Qt::Key_Down && e->modifiers() == Qt::AltModifier) ||
                       ((IsEnter(e) || e->key() == Qt::Key_Space) && plain);
    if (opens && IsListCell(row, column)) return OpenCellList();
    if (IsEnter(e) && plain) {  // as in a spreadsheet: on to the next row
        gvChs->setCurrentCell(std::min(row + 1, model_->rowCount() - 1), column);
        return true;
    }
    return false;
}

void TfChsInfo::GridPressed(int row, int gridColumn, QPoint at, bool wasCurrent) {
    if (loading_) return;
    if (IsListCell(row, gridColumn) && (wasCurrent || ListArrow(row, gridColumn).contains(at))) OpenCellList();
}

bool TfChsInfo::OpenCellList() {
    const int row = gvChs->currentRow(), column = gvChs->currentColumn();
    if (!IsListCell(row, column)) return false;
    gvChs->CommitAndCloseEditor();
    auto* list = lists_.at(ColumnNumber(column));
    list->editedAt = QPersistentModelIndex();
    list->pickedWithEnter = false;
    if (!gvChs->EditWithList()) return false;
    list->showPopup();
    return true;
}

// The drop-down closed, picked or not: the edit ends as it was, and a pick
// (which arrives after this) is the cell's new value.
void TfChsInfo::ListClosed(TCellList* list) {
    if (tearingDown_ || gvChs->OpenEditorWidget() != list) return;
    list->editedAt = gvChs->currentIndex();
    gvChs->CloseEditorUnchanged();
    gvChs->setFocus();
}

// Enter in the list also moves on to the next row.
void TfChsInfo::ListPicked(TCellList* list) {
    const QModelIndex at = list->editedAt;
    list->editedAt = QPersistentModelIndex();
    if (tearingDown_ || !at.isValid()) return;
    const bool tone = IsToneColumn(ColumnNumber(at.column()));
    EditCell(at, tone ? QVariant(list->currentText()) : QVariant(list->currentIndex()));
    if (list->pickedWithEnter) gvChs->setCurrentCell(std::min(at.row() + 1, model_->rowCount() - 1), at.column());
    list->pickedWithEnter = false;
}

bool TfChsInfo::eventFilter(QObject* watched, QEvent* event) {
    if (tearingDown_) return false;
    if (event->type() == QEvent::KeyPress && watched == gvChs->OpenEditor()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnter(key) && key->modifiers().testFlag(Qt::ControlModifier)) CommitToSelectedRows();
    }
    if (watched == edFind && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CloseFindBar();
        return true;
    }
    if (event->type() == QEvent::Resize && parentWidget() && watched == parentWidget()->parentWidget()) {
        FitSize();
        return false;
    }
    // The drop-down takes its Enter as a shortcut override.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key)
        for (const auto& [number, list] : lists_)
            if (watched == list->view()) list->pickedWithEnter = IsEnter(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

std::vector<int> TfChsInfo::SelectedChannels() const {
    std::vector<int> channels;
    for (const QModelIndex& index : gvChs->selectionModel()->selectedIndexes()) channels.push_back(index.row() + 1);
    if (channels.empty() && gvChs->currentRow() >= 0) channels.push_back(gvChs->currentRow() + 1);
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    return channels;
}

bool TfChsInfo::WholeRowsSelected() const {
    const QItemSelectionModel* selection = gvChs->selectionModel();
    const QModelIndexList rows = selection->selectedRows();
    return !rows.isEmpty() && selection->selectedIndexes().size() == rows.size() * model_->columnCount();
}

std::vector<QModelIndex> TfChsInfo::SelectedCells() const {
    std::vector<QModelIndex> cells;
    for (const QModelIndex& index : gvChs->selectionModel()->selectedIndexes()) cells.push_back(index);
    if (cells.empty() && gvChs->currentIndex().isValid()) cells.push_back(gvChs->currentIndex());
    std::sort(cells.begin(), cells.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return std::pair(a.row(), a.column()) < std::pair(b.row(), b.column());
    });
    return cells;
}
