// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every window of the program, opened in turn the way a user opens it (the
// main window's commands; the tone picker and the import placement as their
// callers create them) and handed to a visitor while it is shown. Used for
// the documentation's pictures and by the language file tests.

#include <functional>

class QWidget;
class TfMainFrm;

// `name` is a short file-friendly name ("channel-grid", "power-test").
using WindowVisitor = std::function<void(QWidget& window, const char* name)>;

// The main window first, then each child window (closed again afterwards,
// except the grid) and each modal dialog (rejected afterwards). The main
// window must be shown; message boxes are answered by whoever answers them.
void VisitEveryWindow(TfMainFrm& main, const WindowVisitor& visit);
