// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every window reports each user action that changed the memory image, by a
// name the Edit menu shows ("Undo RX Frequency, channel 5"). The main window
// listens and keeps the undo history; without a listener nothing happens.

#include <QString>
#include <functional>

void ReportImageChange(const QString& what);
// A keystroke of a text stored as it is typed: one undo step for the typing.
void ReportTypingChange(const QString& what);
// "RX Frequency, channel 5"
QString ChangeOnChannel(const QString& what, int channel);
// A caption as a name: without its "&" marks, line breaks and trailing "..." or ":".
QString PlainCaption(QString caption);

using ImageChangeListener = std::function<void(const QString& what, bool typing)>;
void SetImageChangeListener(ImageChangeListener listener);
