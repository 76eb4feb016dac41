// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths through the main window for the keyboard alone: F6 moves between the
// window tree, the channel grid and the open editor window; Escape closes an
// editor window (not the grid) and the focus goes back to the grid; a window
// that opens puts the focus on its first field.

class QMdiSubWindow;
class QWidget;
class TfMainFrm;

void InstallKeyboardPaths(TfMainFrm& main);
void CloseOnEscape(TfMainFrm& main, QMdiSubWindow& editor);
// The first field of a window in Tab order (the window itself when it has none).
QWidget* FirstField(QWidget* window);
// The focus on the grid's current cell.
void FocusGrid(TfMainFrm& main);
