// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text rules of core/TextRules.h on the windows' text fields. The rule
// filters the text itself, not the keys: whatever arrives (typed, pasted,
// dropped, set by the program) enters as typing it would, and what the rule
// drops is dropped.

#include "core/TextRules.h"

class QWidget;

// Installs the rule on a line edit, or on the line edit of an editable combo
// box; the combo box's own items always pass as they are. An upper-case field
// turns every letter into its capital.
void InstallTextRule(QWidget* editor, TextRule rule, bool upperCase = false);

class QLineEdit;
class QString;
// Shows a text the image holds as it is, even where it has characters no one
// could type (a radio's own name); an edit of it then passes the rule.
void ShowText(QLineEdit* edit, const QString& text);
