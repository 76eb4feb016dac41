// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToneOption.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/ApplyLanguage.h"
#include "ui/Placement.h"

namespace {

// The picker's own table: position-value-code texts, each block ending with
// three empty texts. It differs from the tone choice list on purpose (42
// CTCSS tones; 85 DCS codes, 525 among them).
const char* const ToneTable[] = {
    "01-67.0-XZ",  "02-69.3-WZ",  "03-71.9-XA",  "04-74.4-WA",  "05-77.0-XB",  "06-79.7-WB",  "07-82.5-YZ",
    "08-85.4-YA",  "09-88.5-YB",  "0A-91.5-ZZ",  "0B-94.8-ZA",  "0C-97.4-ZB",  "0D-100.0-1Z", "0E-103.5-1A",
    "0F-107.2-1B", "10-110.9-2Z", "11-114.8-2A", "12-118.8-2B", "13-123.0-3Z", "14-127.3-3A", "15-131.8-3B",
    "16-136.5-4Z", "17-141.3-4A", "18-146.2-4B", "19-151.4-5Z", "1A-156.7-5A", "1B-162.2-5B", "1C-167.9-6Z",
    "1D-173.8-6A", "1E-179.9-6B", "1F-186.2-7Z", "20-192.8-7A", "21-203.5-M1", "22-206.5-8Z", "23-210.7-M2",
    "24-218.1-M3", "25-225.7-M4", "26-229.1-9Z", "27-233.6-M5", "28-241.8-M6", "29-250.3-M7", "2A-254.1-0Z",
    "",            "",            ""};

const char* const DcsTableCodes[] = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073", "074", "114",
    "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162", "165", "172", "174", "205",
    "223", "226", "243", "244", "245", "251", "261", "263", "265", "271", "306", "311", "315", "331", "343",
    "346", "351", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "525", "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654",
    "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

// The 42 CTCSS texts plus the three empty texts make 45, so the first DCS text is item 45 of
// lbValue.
constexpr int CtcssTexts = 45;  // texts 0..44; the DCS texts follow
// A column's row-0 item carries "1" under this role when the column holds pickable tones or codes.
constexpr int SelectableRole = Qt::UserRole;

struct Parts {
    QString number, value, code;
};

// "01-67.0-XZ" -> 01, 67.0, XZ; "1-D023" -> 1, D023, D023; "" -> three empty parts
Parts Split(const QString& text) {
    if (text.isEmpty()) return {};
    const int first = text.indexOf('-');
    const QString number = text.left(first);
    const QString rest = text.mid(first + 1);
    const int second = rest.indexOf('-');
    // A text with a single dash, such as a DCS text, has no separate code. Its remainder serves as
    // both value and code.
    if (second < 0) return {number, rest, rest};
    return {number, rest.left(second), rest.mid(second + 1)};
}

struct GridShape {
    // A grid is `groups` copies of one set of columns placed side by side. `rows` is the number of
    // rows, and `rowHeight` is in pixels. `widths` holds one entry per column of a set.
    int groups, rows, rowHeight;
    std::vector<int> widths;  // the least widths; a column is as wide as its texts need
};

constexpr int CellPadding = 8;

// Every text of a column whole, in the bold face the tones and codes are shown in.
GridShape Fitted(GridShape shape, const QFont& font, const std::vector<QStringList>& columnTexts) {
    // Widths only grow, to the widest sample text in bold plus CellPadding. The samples are the
    // widest texts expected, not every text.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (std::size_t c = 0; c < shape.widths.size() && c < columnTexts.size(); ++c)
        for (const QString& text : columnTexts[c])
            shape.widths[c] = std::max(shape.widths[c], metrics.horizontalAdvance(text) + CellPadding);
    return shape;
}

QTableWidget* NewGrid(QWidget* parent, const char* name, const GridShape& shape) {
    // Column count is groups times columns per set. For example, CTCSS has 5 × 3 = 15 columns and
    // DCS has 8 × 2 = 16. Column c takes widths[c % set size].
    auto* grid = new QTableWidget(shape.rows, shape.groups * static_cast<int>(shape.widths.size()), parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalHeader()->setDefaultSectionSize(shape.rowHeight);
    int width = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        grid->setColumnWidth(c, shape.widths[c % shape.widths.size()]);
        width += shape.widths[c % shape.widths.size()];
    }
    // With scroll bars off, the fixed size must hold every cell: the sum of the column widths and
    // rows × rowHeight, plus the frame on both sides. For example, the CTCSS height is 9 × 24 =
    // 216 plus the frames.
    grid->setFixedSize(width + 2 * grid->frameWidth(), shape.rows * shape.rowHeight + 2 * grid->frameWidth());
    return grid;
}

QTableWidgetItem* Cell(const QString& text, const QColor& colour, bool bold) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(colour);
    // The text is always black, whatever the palette, so it stays readable on the fixed light
    // backgrounds.
    item->setForeground(Qt::black);
    if (bold) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    return item;
}

}  // namespace

TfToneOption::TfToneOption(QWidget* parent) : QDialog(parent) {
    setObjectName("fToneOption");
    setWindowTitle("Channel Tone Option");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);

    auto* kinds = new QGroupBox("Channel Voice Selection", this);
    kinds->setObjectName("gbSel");
    auto* row = new QHBoxLayout(kinds);
    const char* names[3] = {"rCTCSS", "rDCSN", "rDCSI"};
    const char* captions[3] = {"CTCSS", "DCS-N", "DCS-I"};
    QRadioButton** buttons[3] = {&rCTCSS, &rDCSN, &rDCSI};
    for (int i = 0; i < 3; ++i) {
        *buttons[i] = new QRadioButton(captions[i], kinds);
        (*buttons[i])->setObjectName(names[i]);
        (*buttons[i])->setProperty("tag", i);
        row->addWidget(*buttons[i]);
        // Each button passes its own index (0 CTCSS, 1 DCS-N, 2 DCS-I), which rCTCSSClick uses to
        // pick the group title from lbSel.
        connect(*buttons[i], &QRadioButton::clicked, this, [this, i] { rCTCSSClick(i); });
    }
    rCTCSS->setChecked(true);
    column->addWidget(kinds);

    // Two hidden lists hold texts. lbSel holds the group titles by kind. lbValue holds 45 CTCSS
    // texts, 85 DCS texts and 3 empty texts, 133 in all, which BuildGrids reads by position.
    lbSel = new QListWidget(this);
    lbSel->setObjectName("lbSel");
    lbSel->addItems({"CTCSS", "DCS-N", "DCS-I"});
    lbSel->hide();
    lbValue = new QListWidget(this);
    lbValue->setObjectName("lbValue");
    lbValue->setProperty(ListTagProperty, TagNeverTranslated);
    for (const char* text : ToneTable) lbValue->addItem(text);
    // The DCS texts are numbered from 1, so item 45 is "1-D023" and item 129 is "85-D754".
    for (int i = 0; i < 85; ++i) lbValue->addItem(QString("%1-D%2").arg(i + 1).arg(DcsTableCodes[i]));
    for (int i = 0; i < 3; ++i) lbValue->addItem("");
    lbValue->hide();

    gbList = new QGroupBox(" Code List", this);
    gbList->setObjectName("gbList");
    auto* grids = new QVBoxLayout(gbList);
    // Grid capacity matches the texts. CTCSS has 5 groups × 9 rows, holding the 45 CTCSS texts.
    // DCS has 8 groups × 11 rows, holding 88 cells: the 85 codes and the 3 empty texts.
    const GridShape ctcss = Fitted({5, 9, 24, {32, 47, 32}}, font(), {{"00"}, {"254.1", "100.0"}, {"WW"}});
    const GridShape dcs = Fitted({8, 11, 20, {23, 46}}, font(), {{"85"}, {"D000N", "D000I", "D777N", "D777I"}});
    gvCtcss = NewGrid(gbList, "gvCtcss", ctcss);
    gvDcsN = NewGrid(gbList, "gvDcsN", dcs);
    gvDcsI = NewGrid(gbList, "gvDcsI", dcs);
    for (QTableWidget* grid : {gvCtcss, gvDcsN, gvDcsI}) {
        grids->addWidget(grid, 0, Qt::AlignHCenter);
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                [this, grid](int r, int c) { GridDblClick(grid, r, c); });
        // The dialog filters each grid's keys so that Enter picks the current cell like a
        // double-click.
        grid->installEventFilter(this);
    }
    column->addWidget(gbList);
    auto* closing = new QDialogButtonBox(this);
    auto* cancel = closing->addButton("&Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("btnCancel");
    cancel->setAutoDefault(false);
    connect(closing, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(closing);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

QTableWidget* TfToneOption::Table(int kind) const { return kind == 0 ? gvCtcss : kind == 1 ? gvDcsN : gvDcsI; }
QRadioButton* TfToneOption::Kind(int kind) const { return kind == 0 ? rCTCSS : kind == 1 ? rDCSN : rDCSI; }

void TfToneOption::showEvent(QShowEvent* event) {
    // FormShow runs on every show, unlike the once-only setup of the other dialogs. The grids get
    // fresh cells, so a mark from an earlier show is gone, and SelectedTone starts empty each
    // time.
    FormShow();
    QDialog::showEvent(event);
    CentreOnMainWindow(this);
}

void TfToneOption::FormShow() {
    BuildGrids();
    SelectedTone.clear();
    ApplyLanguage(this, false);
    // The CTCSS table is shown first; MarkCurrentTone switches to another table only when it finds
    // the tone there.
    rCTCSSClick(0);
    MarkCurrentTone();
}

// The caller's tone: its table shown, its cell current and drawn apart.
void TfToneOption::MarkCurrentTone() {
    const QString tone = currentTone_.trimmed().toUpper();
    if (tone.isEmpty()) return;
    // The table is chosen from the text. A text without a leading D goes to CTCSS. A text with a
    // leading D goes to DCS-I if it ends in I, and to DCS-N otherwise. For example, "d023n"
    // becomes "D023N", which is kind 1.
    const int kind = !tone.startsWith('D') ? 0 : tone.endsWith('I') ? 2 : 1;
    QTableWidget* grid = Table(kind);
    // The search is a case-insensitive whole-text match over every cell. Hits in number or code
    // columns are skipped, so "1Z" marks nothing. The first hit in a pickable column is marked.
    const QList<QTableWidgetItem*> found = grid->findItems(tone, Qt::MatchFixedString);
    for (QTableWidgetItem* cell : found) {
        if (grid->item(0, cell->column())->data(SelectableRole).toString() != "1") continue;
        Kind(kind)->setChecked(true);
        rCTCSSClick(kind);
        cell->setBackground(palette().color(QPalette::Highlight));
        cell->setForeground(palette().color(QPalette::HighlightedText));
        grid->setCurrentItem(cell);
        grid->setFocus();
        return;
    }
}

bool TfToneOption::eventFilter(QObject* watched, QEvent* event) {
    auto* grid = qobject_cast<QTableWidget*>(watched);
    if (grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter or Return acts only when a cell is current. The key is consumed even when that
        // cell's column is not pickable.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid->currentItem()) {
            GridDblClick(grid, grid->currentRow(), grid->currentColumn());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfToneOption::BuildGrids() {
    const QColor ctcssColours[3] = {QColor(249, 141, 227), Qt::white, QColor(225, 249, 112)};
    const QColor dcsColours[2] = {QColor(47, 231, 220), Qt::white};
    // Repainting is held off while all the cells are replaced, then resumed once at the end.
    for (QTableWidget* grid : {gvCtcss, gvDcsN, gvDcsI}) grid->setUpdatesEnabled(false);
    for (int g = 0; g < 5; ++g)
        for (int r = 0; r < 9; ++r) {
            // Group g, row r reads text g*9+r into columns 3g, 3g+1 and 3g+2. For example, g=1 and
            // r=0 puts text 9, "0A-91.5-ZZ", into row 0, columns 3 to 5. Texts 42 to 44 leave
            // group 4's rows 6 to 8 blank.
            const Parts p = Split(lbValue->item(g * 9 + r)->text());
            gvCtcss->setItem(r, 3 * g, Cell(p.number, ctcssColours[0], false));
            gvCtcss->setItem(r, 3 * g + 1, Cell(p.value, ctcssColours[1], true));
            gvCtcss->setItem(r, 3 * g + 2, Cell(p.code, ctcssColours[2], false));
        }
    // Only the value columns 1, 4, 7, 10 and 13 are marked pickable.
    for (int g = 0; g < 5; ++g) gvCtcss->item(0, 3 * g + 1)->setData(SelectableRole, "1");
    for (QTableWidget* grid : {gvDcsN, gvDcsI}) {
        const QString polarity = grid == gvDcsN ? "N" : "I";
        for (int g = 0; g < 8; ++g) {
            for (int r = 0; r < 11; ++r) {
                // Both DCS grids read the same texts, and only the polarity suffix differs. For
                // example, "D023" becomes "D023N" or "D023I". The three empty texts stay blank,
                // filling group 7's rows 8 to 10.
                const Parts p = Split(lbValue->item(CtcssTexts + g * 11 + r)->text());
                grid->setItem(r, 2 * g, Cell(p.number, dcsColours[0], false));
                grid->setItem(r, 2 * g + 1, Cell(p.value.isEmpty() ? QString() : p.value + polarity, dcsColours[1], true));
            }
            grid->item(0, 2 * g + 1)->setData(SelectableRole, "1");
        }
    }
    for (QTableWidget* grid : {gvCtcss, gvDcsN, gvDcsI}) grid->setUpdatesEnabled(true);
}

void TfToneOption::rCTCSSClick(int tag) {
    gbList->setEnabled(false);
    // Visibility follows the checked buttons rather than `tag`, so exactly the chosen kind's table
    // is shown.
    gvCtcss->setVisible(rCTCSS->isChecked());
    gvDcsN->setVisible(rDCSN->isChecked());
    gvDcsI->setVisible(rDCSI->isChecked());
    // The tag only selects the group title. An out-of-range tag leaves the title as it was.
    if (tag >= 0 && tag < lbSel->count()) gbList->setTitle(lbSel->item(tag)->text());
    gbList->setEnabled(true);
}

void TfToneOption::GridDblClick(QTableWidget* grid, int row, int column) {
    // The column's row-0 item decides whether the cell can be picked. A blank cell in a pickable
    // column still accepts, with an empty SelectedTone, which the tone field's picker opener
    // treats as no pick.
    QTableWidgetItem* mark = grid->item(0, column);
    if (!mark || mark->data(SelectableRole).toString() != "1") return;
    SelectedTone = grid->item(row, column) ? grid->item(row, column)->text() : QString();
    accept();
}
