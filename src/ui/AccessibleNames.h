// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says for each control of a window, taken from what a
// sighted user reads beside it: a label beside a field becomes its buddy
// (the desktop's accessibility bus reports it as "labelled by" and names the
// field after it); a control with no label of its own is named by its
// tooltip's title (the words before its first colon), else by its group's
// title; a window's one progress bar by the window. A tooltip becomes the
// accessible description. Names set here follow the language; a name the
// program gives a control itself stays (the language file's "Name.Name").

#include <QString>

class QWidget;

void NameControls(QWidget* window);

// Whether the window itself named the control (its language key is "Name.Name").
bool NamedByProgram(const QWidget* control);

// A caption as spoken: without its accelerator's "&", line breaks and a closing colon.
QString SpokenText(QString caption);
