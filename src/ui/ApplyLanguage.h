// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Localises a window from the current language file: section = the window's
// object name, keys = control names + ".Caption", ".Hint" or "." + item index.
// Missing keys leave the texts as they are.

#include <QString>
#include <functional>

class QWidget;

// List controls carry their translation rule in the property "tag"; any
// control whose text the program sets at run time carries TagNeverTranslated.
constexpr const char* ListTagProperty = "tag";
constexpr int TagNeverTranslated = -2;
constexpr int TagFirstItemOnly = -3;
// A two-column QTableWidget with this property set is a value list.
constexpr const char* ValueListProperty = "valueList";

void ApplyLanguage(QWidget* window, bool force);

// A tooltip that adds what the program knows only at run time (a device, a
// band limit) to the field's own explanation from the language file.
QString WithHint(const QWidget* control, const QString& fact);

// Every localisable text of a window by its key (section = the window's
// object name), in the order ApplyLanguage sets them: `text` gets the key and
// the current text and returns the text to show.
using LanguageText = std::function<QString(const QString& key, const QString& current)>;
void TranslateWindow(QWidget* window, const LanguageText& text);
