// SPDX-License-Identifier: GPL-3.0-or-later
#include "PendingEdit.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Every editor commits when it loses the focus (line edits through their
// editing-finished handlers, cell editors through their delegates), so
// taking the focus away and giving it back commits whatever kind it is.
void CommitFocusedEdit(const QWidget* scope) {
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (!focus || !scope || !scope->isAncestorOf(focus)) return;
    focus->clearFocus();
    if (focus && focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
}
