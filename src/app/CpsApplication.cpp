// SPDX-License-Identifier: GPL-3.0-or-later
#include "CpsApplication.h"

#include <QEvent>
#include <exception>

#include "ui/CommandErrors.h"

bool CpsApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        // A close that failed half way must not close the window with the work in it.
        if (event->type() == QEvent::Close) event->ignore();
        ReportCommandError(e.what());
    } catch (...) {
        if (event->type() == QEvent::Close) event->ignore();
        ReportCommandError("Unexpected error.");
    }
    return true;
}
