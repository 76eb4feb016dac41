// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command given while a field is still being edited (Ctrl+S with the cursor
// in a field, a menu item, closing the program) first commits that field, as
// leaving it would: what is on screen is what the command works on.

class QWidget;

// Commits the field that has the keyboard focus when it lies inside `scope`.
void CommitFocusedEdit(const QWidget* scope);
