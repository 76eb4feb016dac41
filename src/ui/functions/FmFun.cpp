// SPDX-License-Identifier: GPL-3.0-or-later
#include "FmFun.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/ImageLayout.h"
#include "core/Globals.h"
#include "ui/ImageChanges.h"
#include "ui/QtText.h"
#include "ui/TextEntry.h"

namespace {

constexpr int PresetRows = 10;
constexpr int Pairs = 3;  // number and frequency, three times across

// The frequency cells' text editor: digits and the decimal point, 9 characters.
class FrequencyCellDelegate : public QStyledItemDelegate {
public:
    using Commit = std::function<void(int row, int column, const QString& text)>;
    // commit_ receives every finished edit; the delegate itself never writes into the model.
    FrequencyCellDelegate(Commit commit, QObject* parent) : QStyledItemDelegate(parent), commit_(std::move(commit)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(9);
        // Only the frequency rule and the nine-character limit restrict what can be typed.
        InstallTextRule(edit, TextRule::Frequency);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = static_cast<QLineEdit*>(editor);
        edit->setText(index.data().toString());
        // The whole old value is selected, so the first keystroke replaces it.
        edit->selectAll();
    }
    // The typed text goes to commit_ instead of the item. The receiver, gvDataSetForeText, then
    // sets the cell to the stored value.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        commit_(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text());
    }

private:
    Commit commit_;
};

}  // namespace

// Maps preset n to the grid cell of its frequency. Presets run down a column pair and then on to
// the next pair, and the frequency column is always odd. For example, n = 13 gives row (12 % 10) =
// 2 and column 2 * (12 / 10) + 1 = 3.
std::pair<int, int> TfFmFun::PresetCell(int n) { return {(n - 1) % PresetRows, 2 * ((n - 1) / PresetRows) + 1}; }

int TfFmFun::PresetAt(int row, int column) const {
    // This is the inverse of PresetCell. column / 2 picks the pair, so a pair's number column and
    // its frequency column give the same n. For example, row 2 with column 2 or column 3 gives 1 *
    // 10 + 2 + 1 = 13. Cells past Layout::FmPresets give 0 and stay blank.
    const int n = (column / 2) * PresetRows + row + 1;
    return n <= Layout::FmPresets ? n : 0;
}

TfFmFun::TfFmFun(DocumentSession& session, QWidget* parent)
    : TFunctionWindow(session, "fFmFun", "FM Information", "fm", parent) {
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("cxChInfo");

    auto* base = new QWidget;
    base->setObjectName("cxtbBase");
    auto* form = FieldForm({"cxRx", "cxStep", "cxFmDw"});
    auto* bounds = new QHBoxLayout;
    // The greyed red dashes sit between the lower and upper scan bounds.
    auto* line = new QLabel("-------", this);
    line->setObjectName("cxLine");
    line->setEnabled(false);
    line->setStyleSheet("color: red;");
    for (const char* c : {"cxFM_Min", "cxFM_Max"}) Control(c)->setFixedWidth(70);
    bounds->addWidget(Control("cxFM_Min"));
    bounds->addWidget(line);
    bounds->addWidget(Control("cxFM_Max"));
    bounds->addStretch(1);
    form->addRow(LabelOf("cxFM_Min"), bounds);
    base->setLayout(form);
    tabs->addTab(base, "Information");

    // The hidden labels give the grid's header its words.
    auto* lNo = new QLabel("No.", this);
    lNo->setObjectName("LNo");
    lNo->hide();
    auto* lFreq = new QLabel("Frequancy[MHz]", this);
    lFreq->setObjectName("LFreq");
    lFreq->hide();

    auto* channels = new QWidget;
    channels->setObjectName("cxChannel");
    // The grid has ten rows and six columns: a number and a frequency column for each of the three
    // pairs.
    gvData = new QTableWidget(PresetRows, 2 * Pairs, channels);
    gvData->setObjectName("gvData");
    gvData->verticalHeader()->hide();
    gvData->verticalHeader()->setDefaultSectionSize(22);
    gvData->horizontalHeader()->setFixedHeight(23);
    gvData->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gvData->setContextMenuPolicy(Qt::PreventContextMenu);
    gvData->setSelectionMode(QAbstractItemView::SingleSelection);
    // A single click does not start editing here. cellPressed, handled by gvDataMouseDown, opens
    // the editor instead.
    gvData->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    gvData->setItemDelegate(new FrequencyCellDelegate(
        [this](int row, int column, const QString& text) { gvDataSetForeText(row, column, text); }, gvData));
    // Number cells get the button colour, so they read as row headings rather than data.
    const QColor buttonFace = palette().color(QPalette::Button);
    for (int c = 0; c < 2 * Pairs; ++c) {
        const bool number = c % 2 == 0;
        gvData->setColumnWidth(c, number ? 50 : 100);
        for (int r = 0; r < PresetRows; ++r) {
            auto* cell = new QTableWidgetItem;
            const int n = PresetAt(r, c);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (number) {
                cell->setBackground(buttonFace);
                cell->setTextAlignment(Qt::AlignCenter);
                if (n) cell->setText(QString::number(n));
            } else {
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Only frequency cells that have a preset are editable. Number cells never are.
                if (n) flags |= Qt::ItemIsEditable;
            }
            cell->setFlags(flags);
            gvData->setItem(r, c, cell);
        }
    }
    // The width is three pairs of 50 + 100 pixels. The height is the 23-pixel header plus ten
    // 22-pixel rows. Both include the frame on each side.
    gvData->setFixedSize(3 * 150 + 2 * gvData->frameWidth(), 23 + PresetRows * 22 + 2 * gvData->frameWidth());
    connect(gvData, &QTableWidget::cellPressed, this, &TfFmFun::gvDataMouseDown);
    auto* page = new QVBoxLayout(channels);
    page->addWidget(gvData);
    tabs->addTab(channels, "Memoney Channel");

    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton());
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // These headers start with the labels' untranslated text. Show replaces it when preset1
    // arrives.
    for (int c = 0; c < 2 * Pairs; ++c)
        gvData->setHorizontalHeaderItem(c, new QTableWidgetItem(c % 2 == 0 ? lNo->text() : lFreq->text()));
}

void TfFmFun::Show(const SettingField& f, const SettingValue& v) {
    // Preset fields get no control from the base class, which only makes "cx" controls, so they
    // are drawn into the grid here.
    if (f.control.rfind("preset", 0) != 0) {
        TFunctionWindow::Show(f, v);
        return;
    }
    if (f.control == "preset1") {  // the first preset shown: the labels are localised by now
        const QString no = findChild<QLabel*>("LNo")->text(), freq = findChild<QLabel*>("LFreq")->text();
        for (int c = 0; c < 2 * Pairs; ++c) gvData->horizontalHeaderItem(c)->setText(c % 2 == 0 ? no : freq);
    }
    // substr(6) drops "preset". For example, "preset13" gives 13 and cell (2, 3).
    const auto [row, column] = PresetCell(std::stoi(f.control.substr(6)));
    gvData->item(row, column)->setText(Q(v.text));
}

void TfFmFun::gvDataSetForeText(int row, int column, const QString& text) {
    const int n = PresetAt(row, column);
    // Nothing is stored while the window is filling itself, or for a cell that is a number or has
    // no preset.
    if (loading_ || n == 0 || column % 2 == 0) return;
    const std::string control = "preset" + std::to_string(n);
    SettingValue shown;
    // Only this preset is stored, as text item -1 with its spaces trimmed. The undo step is named
    // after the window caption and the preset number.
    session_.Apply(
        S(PlainCaption(windowTitle()) + " " + QString::number(n)),
        [&](RadioDocument& doc) { shown = StoreSetting(doc, window_, {{control, {-1, S(text.trimmed())}}}, control); },
        DocumentChange::OnSettings(window_, this));
    // The cell shows what was stored, not what was typed.
    gvData->item(row, column)->setText(Q(shown.text));
}

// A press on a preset's number edits its frequency.
void TfFmFun::gvDataMouseDown(int row, int column) {
    if (PresetAt(row, column) == 0) return;
    // A number column is even, so column + 1 is its frequency. For example, column 2 leads to
    // column 3, and a frequency column stays as it is.
    const int frequency = column % 2 == 0 ? column + 1 : column;
    gvData->setCurrentCell(row, frequency);
    gvData->editItem(gvData->item(row, frequency));
}
