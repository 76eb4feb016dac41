// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list control as a screen reader should hear it on every system: named by
// its label, its item as its value. Qt's own interface names it by the item
// it shows on Linux and leaves the label to the "labelled by" relation, so a
// reader that misses the relation says "5, combo box" for the squelch level.

// Installs the interface for every QComboBox of the program (once, at start).
void InstallAccessibleComboBoxes();
