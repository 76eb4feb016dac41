// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrmAbout.h"

#include <QEvent>
#include <algorithm>
#include <QLabel>
#include <QMouseEvent>

#include "Artwork.h"
#include "BuildVersion.h"
#include "core/Globals.h"
#include "ui/ApplyLanguage.h"
#include "ui/Placement.h"
#include "ui/QtText.h"

namespace {
// Pixel geometry of the nine text lines: each starts 97 from the left, and the tops step down by
// 25 or 26.
constexpr int LineLeft = 97;
constexpr int LineTops[9] = {15, 40, 66, 92, 118, 143, 169, 195, 221};
constexpr int LineHeight = 13;
constexpr int BottomMargin = 55;
constexpr int BoxWidth = 420;
constexpr int RightMargin = 12;
}  // namespace

// Each line label gets its own number as text and a filter that sends a click on it, or on the
// icon, to eventFilter.
TfFrmAbout::TfFrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("fFrmAbout");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ImApp = new QLabel(this);
    ImApp->setObjectName("ImApp");
    ImApp->setGeometry(12, 12, 32, 32);
    ImApp->installEventFilter(this);
    QFont font = this->font();
    font.setPixelSize(11);
    for (int i = 0; i < 9; ++i) {
        auto* label = new QLabel(QString::number(i + 1), this);
        label->setObjectName(QString("lStr%1").arg(i + 1));
        label->setFont(font);
        label->setGeometry(LineLeft, LineTops[i], BoxWidth - LineLeft - RightMargin, LineHeight);
        label->installEventFilter(this);
        lines_[i] = label;
    }
    setFixedWidth(BoxWidth);
}

// FormShow runs on every showing, before the base handler, so text, size and place are set before
// the box appears.
void TfFrmAbout::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TfFrmAbout::FormShow() {
    ImApp->setPixmap(ArtIcon(Art::Application).pixmap(32, 32));
    ApplyLanguage(this, true);
    // A language file writes the version as %1: the program's own, never a stale copy.
    for (QLabel* line : lines_) line->setText(line->text().replace("%1", ProgramVersion));
    setWindowTitle(Q(All().ProductName));
    // As wide as the longest line needs: no text is cut off.
    int widest = 0;
    for (QLabel* line : lines_) widest = std::max(widest, line->sizeHint().width());
    const int width = std::max(BoxWidth, LineLeft + widest + RightMargin);
    for (QLabel* line : lines_) line->resize(width - LineLeft - RightMargin, LineHeight);
    setFixedWidth(width);
    // Five lines always fit (118 + 13 + 55 = 186); the last non-blank of lines six to nine sets
    // the height, e.g. line seven gives 169 + 13 + 55 = 237, while a blank line above a filled one
    // still keeps its space.
    int height = LineTops[4] + LineHeight + BottomMargin;
    for (int i = 5; i < 9; ++i)
        if (!lines_[i]->text().trimmed().isEmpty()) height = LineTops[i] + LineHeight + BottomMargin;
    setFixedHeight(height);
    CentreOnMainWindow(this);
}

// A click on the dialog's own area closes it the same way as a click on a label.
void TfFrmAbout::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    accept();
}

bool TfFrmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        accept();
        // True consumes the press, so the label does nothing more with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
