// SPDX-License-Identifier: GPL-3.0-or-later
#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A 32-pixel picture drawn by `draw`: no image files to decode at start-up.
template <typename Draw>
QIcon Drawn(Draw draw) {
    // The pixmap starts with undefined contents, so it is filled transparent first; whatever the
    // drawing leaves untouched, such as a badge's rounded corners, then shows the background
    // behind the icon.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every shape handed in works in this 32-by-32 pixel space, with the origin at the top left.
    draw(p);
    return QIcon(pm);
}

// A rounded badge with a short text: simple, legible at 16 pixels. The
// interface's own face (not a bold one) keeps the start-up to one font.
QIcon Badge(const QColor& colour, const QString& text) {
    // The lambda captures `colour` and `text` by reference; that is fine because `Drawn` calls it
    // before `Badge` returns.
    return Drawn([&](QPainter& p) {
        p.setBrush(colour);
        p.setPen(colour.darker(140));
        // The badge sits 2 pixels in from each edge (28 square, corner radius 6), and its outline
        // is a darker shade of its own fill.
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
        QFont f = p.font();
        // Three letters at 15 pixels would not fit the 28-pixel badge, so longer texts drop to 11:
        // "COM" gets 11, while "CH" or "?" get 15.
        f.setPixelSize(text.size() > 2 ? 11 : 15);
        p.setFont(f);
        p.setPen(Qt::white);
        // The text is centred in the whole 32 square, which is also the badge's centre because the
        // badge is inset equally on all sides.
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, text);
    });
}

QIcon Page() {
    return Drawn([](QPainter& p) {
        QPainterPath page;
        // The outline cuts the top right corner from (19,3) to (26,10) to make a folded corner.
        page.moveTo(7, 3);
        page.lineTo(19, 3);
        page.lineTo(26, 10);
        page.lineTo(26, 29);
        page.lineTo(7, 29);
        page.closeSubpath();
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.setBrush(Qt::white);
        p.drawPath(page);
        // The polyline draws the fold's crease inside that cut corner.
        p.drawPolyline(QPolygonF({QPointF(19, 3), QPointF(19, 10), QPointF(26, 10)}));
    });
}

QIcon Folder() {
    return Drawn([](QPainter& p) {
        p.setPen(QPen(QColor(150, 110, 20), 1.5));
        p.setBrush(QColor(240, 200, 90));
        // The back of the folder includes its tab, which rises between x 12 and 15.
        p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(12, 7), QPointF(15, 10), QPointF(29, 10), QPointF(29, 27),
                                 QPointF(3, 27)}));
        p.setBrush(QColor(250, 220, 120));
        // The front flap is a lighter, skewed quadrilateral (top edge 7 to 31, bottom 3 to 29), so
        // the folder looks open.
        p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(7, 14), QPointF(31, 14), QPointF(29, 27)}));
    });
}

QIcon Disk() {
    return Drawn([](QPainter& p) {
        p.setPen(QPen(QColor(30, 50, 90), 1.5));
        p.setBrush(QColor(60, 100, 170));
        // The disk is a blue body with a white shutter at its top edge and a light label in its
        // lower half.
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(200, 210, 225));
        p.drawRect(QRectF(8, 18, 16, 10));
    });
}

// An arrow into the computer (down: read) or into the radio (up: write).
QIcon Arrow(const QColor& colour, bool up) {
    return Drawn([&](QPainter& p) {
        // The shape is drawn pointing down; flipping maps each y to 32 - y, so the tip at (16,29)
        // ends up at (16,3) for write.
        if (up) {
            p.translate(0, 32);
            p.scale(1, -1);
        }
        p.setPen(QPen(colour.darker(150), 1.5));
        p.setBrush(colour);
        p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(20, 3), QPointF(20, 16), QPointF(27, 16), QPointF(16, 29),
                                 QPointF(5, 16), QPointF(12, 16)}));
    });
}

}  // namespace

// Drawn on a 32-unit square: antenna, body, display.
QPixmap ApplicationPixmap(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling lets the 32-unit drawing fill any size, pen widths included; for example, 256 pixels
    // scales everything by 8.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    // The antenna stops at y 9, exactly where the body's top edge starts.
    p.drawLine(QPointF(12, 3), QPointF(12, 9));
    p.setBrush(QColor(50, 90, 150));
    p.drawRoundedRect(QRectF(8, 9, 16, 21), 3, 3);
    p.setBrush(QColor(170, 220, 170));
    p.drawRect(QRectF(11, 12, 10, 6));
    return pm;
}

QIcon ArtIcon(Art art) {
    switch (art) {
        case Art::New: return Page();
        case Art::Open: return Folder();
        case Art::Save: return Disk();
        case Art::ChannelEdit: return Badge(QColor(60, 120, 60), "CH");
        case Art::Print: return Badge(QColor(90, 90, 90), "P");
        case Art::Port: return Badge(QColor(150, 100, 30), "COM");
        case Art::Read: return Arrow(QColor(50, 140, 60), false);
        case Art::Write: return Arrow(QColor(200, 80, 40), true);
        case Art::Help: return Badge(QColor(40, 110, 190), "?");
        case Art::RadioInfo: return Badge(QColor(40, 90, 160), "i");
        case Art::FreqChannel: return Badge(QColor(120, 60, 140), "VF");
        case Art::Channels: return Badge(QColor(60, 120, 60), "M");
        case Art::Fm: return Badge(QColor(180, 80, 40), "FM");
        case Art::Vox: return Badge(QColor(160, 50, 90), "V");
        case Art::Scan: return Badge(QColor(30, 130, 130), "S");
        case Art::Optional: return Badge(QColor(100, 100, 40), "O");
        case Art::Dtmf: return Badge(QColor(70, 70, 150), "#");
        case Art::Application: return QIcon(ApplicationPixmap(32));
    }
    // This is reached only for a value outside the enumeration, and it yields a null icon.
    return {};
}

QPixmap BackgroundTile() {
    QPixmap tile(96, 96);
    tile.fill(QColor(214, 222, 232));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 210, 222), 1.5));
    // faint radio waves
    for (int r = 12; r <= 60; r += 16) p.drawArc(QRectF(-r, 96 - r, 2 * r, 2 * r), 0, 90 * 16);
    return tile;
}
