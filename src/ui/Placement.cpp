// SPDX-License-Identifier: GPL-3.0-or-later
#include "Placement.h"

#include <QWidget>

// Needs a parent: a dialog without one stays where it is.
void CentreOnMainWindow(QWidget* dialog) {
    QWidget* parent = dialog->parentWidget();
    if (!parent) return;
    // adjustSize gives the dialog its final size first, so the centring uses the real width and
    // height.
    dialog->adjustSize();
    const QRect main = parent->window()->geometry();
    dialog->move(main.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}
