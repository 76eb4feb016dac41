// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's application object. An error escaping from any event
// handler (a typed text that is not a number, a file that cannot be read)
// is shown in the error box and the command stops; the program goes on with
// the image as it was before the failing step.

#include <QApplication>

class CpsApplication : public QApplication {
public:
    CpsApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
