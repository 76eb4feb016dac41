// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the changes the Edit menu shows ("Undo RX Frequency, channel 5").

#include <QString>

// "RX Frequency, channel 5"
QString ChangeOnChannel(const QString& what, int channel);
// A caption as a name: without its "&" marks, line breaks and trailing "..." or ":".
QString PlainCaption(QString caption);
