// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
class QWidget;

// Centres a dialog on the program's main window (the window of its parent),
// at its final size. Dialogs call it when they are shown.
void CentreOnMainWindow(QWidget* dialog);
