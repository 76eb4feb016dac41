// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintPages.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The body size sets the line height of every row and field; group titles use the larger size.
constexpr double BodyPoints = 8.5;
constexpr double TitlePoints = 11;

// Paints, or only counts, page after page: the header and footer of each
// page, the rows in between. Counting first gives the footer its total.
class Pager {
public:
    // With a null painter the Pager only counts: NewPage and Take move the page number and y as in
    // painting, and nothing is drawn. `total` is the count from that pass, shown as %2.
    Pager(QPagedPaintDevice& device, QPainter* painter, const PrintContent& content, const QString& pageText, int total)
        : device_(device), painter_(painter), content_(content), pageText_(pageText), total_(total) {
        body_.setPointSizeF(BodyPoints);
        // Any letter spacing keeps ligatures out, so that the text of a PDF
        // reads back as written ("Off", not a ligature of its "ff").
        body_.setLetterSpacing(QFont::AbsoluteSpacing, 0.01);
        bold_ = body_;
        bold_.setBold(true);
        title_ = bold_;
        title_.setPointSizeF(TitlePoints);
        width_ = device.width();
        const QFontMetricsF m(body_, &device);
        line_ = m.height() * 1.35;
        top_ = line_ * 2;                          // the header and a gap
        bottom_ = device.height() - line_ * 1.5;  // the footer below
    }

    int Pages() const { return page_; }
    double Line() const { return line_; }
    double Width() const { return width_; }
    const QFont& Body() const { return body_; }
    const QFont& Bold() const { return bold_; }
    const QFont& Title() const { return title_; }

    void NewPage() {
        // The paint device already holds its first page, so newPage is called only from the second
        // page on. The counting pass never calls it at all.
        if (page_ > 0 && painter_) device_.newPage();
        ++page_;
        y_ = top_;
        if (!painter_) return;
        painter_->setFont(body_);
        const QRectF head(0, 0, width_, line_);
        painter_->drawText(head, Qt::AlignLeft | Qt::AlignVCenter, Q(content_.model + "   " + content_.bands));
        painter_->drawText(head, Qt::AlignHCenter | Qt::AlignVCenter, Q(content_.file));
        painter_->drawText(head, Qt::AlignRight | Qt::AlignVCenter, Q(content_.date));
        // The rule sits at 1.1 lines, under the header text and above top_ at two lines.
        painter_->drawLine(QPointF(0, line_ * 1.1), QPointF(width_, line_ * 1.1));
        painter_->drawText(QRectF(0, device_.height() - line_, width_, line_), Qt::AlignCenter,
                           pageText_.arg(page_).arg(total_));
    }
    // Room for `height` more on this page, else a new one. Returns the top.
    double Take(double height) {
        // page_ 0 means nothing has started, so the first Take opens page one, even for a height
        // of 0.
        if (page_ == 0 || y_ + height > bottom_) NewPage();
        const double at = y_;
        y_ += height;
        return at;
    }
    QPainter* Painter() const { return painter_; }

private:
    QPagedPaintDevice& device_;
    QPainter* painter_;
    const PrintContent& content_;
    QString pageText_;
    int total_;
    QFont body_, bold_, title_;
    double width_ = 0, line_ = 0, top_ = 0, bottom_ = 0, y_ = 0;
    int page_ = 0;
};

// The column widths: as wide as each column's widest text, shared out over
// the page width when they do not fill it, squeezed when they overflow.
std::vector<double> ColumnWidths(const PrintContent& c, const Pager& pager, QPaintDevice* device) {
    // Titles are measured in bold and cells in the body font, each plus two spaces. Every row
    // needs a cell at each title index. Worked example: widths 100 and 300 on a page 800 wide
    // scale to 200 and 600.
    const QFontMetricsF body(pager.Body(), device), bold(pager.Bold(), device);
    const double pad = body.horizontalAdvance("  ");
    std::vector<double> widths;
    for (std::size_t i = 0; i < c.titles.size(); ++i) {
        double w = bold.horizontalAdvance(Q(c.titles[i]));
        for (const auto& row : c.rows) w = std::max(w, body.horizontalAdvance(Q(row[i])));
        widths.push_back(w + pad);
    }
    double total = 0;
    for (double w : widths) total += w;
    // With no columns total is 0, and the scaling is skipped.
    if (total > 0)
        for (double& w : widths) w *= pager.Width() / total;
    return widths;
}

void PaintTableRow(Pager& pager, const std::vector<std::string>& cells, const std::vector<double>& widths, bool head) {
    // Room is taken before the painter check, so both passes take the same heights and their page
    // breaks agree with the counted total.
    const double y = pager.Take(pager.Line());
    QPainter* p = pager.Painter();
    if (!p) return;
    p->setFont(head ? pager.Bold() : pager.Body());
    double x = 0;
    // Cells beyond the known column widths are not painted.
    for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
        p->drawText(QRectF(x, y, widths[i], pager.Line()), Qt::AlignCenter, Q(cells[i]));
        x += widths[i];
    }
    if (head) p->drawLine(QPointF(0, y + pager.Line()), QPointF(pager.Width(), y + pager.Line()));
}

void PaintPages(Pager& pager, const PrintContent& c, QPaintDevice* device) {
    // The channels: the column titles again at the top of every page.
    const std::vector<double> widths = ColumnWidths(c, pager, device);
    int pageOfHead = 0;
    for (const auto& row : c.rows) {
        // On the first row this opens page one, so the column titles are painted before any row.
        pager.Take(0);
        if (pager.Pages() != pageOfHead) {
            PaintTableRow(pager, c.titles, widths, true);
            pageOfHead = pager.Pages();
        }
        PaintTableRow(pager, row, widths, false);
    }
    // With no channels the titles still appear once, on page one.
    if (c.rows.empty()) PaintTableRow(pager, c.titles, widths, true);

    // The settings on the following pages, two fields to a line.
    pager.NewPage();
    // Each field gets half the width: its label takes 55 % of that half and its value 45 % in
    // bold. Example: width 3000 gives half 1500, a label of 825 and a value of 675.
    const double half = pager.Width() / 2;
    for (const PrintContent::Group& g : c.settings) {
        // A group title takes two lines and is aligned to the bottom, which leaves a gap above it.
        const double y = pager.Take(pager.Line() * 2);
        if (QPainter* p = pager.Painter()) {
            p->setFont(pager.Title());
            p->drawText(QRectF(0, y, pager.Width(), pager.Line() * 2), Qt::AlignLeft | Qt::AlignBottom, Q(g.title));
        }
        for (std::size_t i = 0; i < g.fields.size(); i += 2) {
            const double at = pager.Take(pager.Line());
            QPainter* p = pager.Painter();
            // The counting pass only takes the room.
            if (!p) continue;
            for (std::size_t j = i; j < i + 2 && j < g.fields.size(); ++j) {
                const double x = (j - i) * half;
                p->setFont(pager.Body());
                p->drawText(QRectF(x, at, half * 0.55, pager.Line()), Qt::AlignLeft | Qt::AlignVCenter,
                            Q(g.fields[j].first));
                p->setFont(pager.Bold());
                p->drawText(QRectF(x + half * 0.55, at, half * 0.45, pager.Line()), Qt::AlignLeft | Qt::AlignVCenter,
                            Q(g.fields[j].second));
            }
        }
    }
}

}  // namespace

int PaintPrintContent(const PrintContent& content, QPagedPaintDevice& device, const QString& pageText) {
    // Counting first gives the footer its total. Both passes go through the same PaintPages, so
    // the painted page count matches the counted one.
    Pager counter(device, nullptr, content, pageText, 0);
    PaintPages(counter, content, &device);
    QPainter painter(&device);
    Pager pager(device, &painter, content, pageText, counter.Pages());
    PaintPages(pager, content, &device);
    return pager.Pages();
}

// The paper follows the system territory. With 12 mm margins and 300 dpi, the device width and
// height are in dots at that resolution.
void SetUpPdf(QPdfWriter& writer, const QString& title) {
    const QLocale::Country country = QLocale::system().territory();
    const bool letter = country == QLocale::UnitedStates || country == QLocale::Canada || country == QLocale::Mexico;
    writer.setPageLayout(QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator("RK-40 CPS");
}
