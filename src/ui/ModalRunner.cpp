// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalRunner.h"

#include <QShortcut>

#include "HelpWindow.h"

namespace {
ModalDriver& Driver() {
    static ModalDriver driver;
    return driver;
}
}  // namespace

// F1 in a dialog opens the manual at its page, in a help window of the
// dialog's own (another window would be blocked while the dialog is up).
int RunModal(QDialog& dialog) {
    auto* help = new QShortcut(QKeySequence::HelpContents, &dialog);
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, &dialog, [&dialog] { ShowHelp(&dialog, dialog.objectName()); });
    return Driver() ? Driver()(dialog) : dialog.exec();
}

void SetModalDriver(ModalDriver driver) { Driver() = std::move(driver); }
