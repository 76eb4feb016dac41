// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageChanges.h"

#include <QRegularExpression>

#include "QtText.h"
#include "files/SetLanguage.h"

QString ChangeOnChannel(const QString& what, int channel) {
    return Q(ExtraText("ChangeOnChannel")).arg(PlainCaption(what)).arg(channel);
}

QString PlainCaption(QString caption) {
    // "&&" is parked as \x01 while the single "&" marks are removed, so "Save && &Exit" becomes
    // "Save & Exit".
    caption.replace("&&", "\x01").remove('&').replace('\x01', '&');
    caption.replace('\n', ' ');
    // One trailing "..." or ":" goes, with any spaces after it: "Search for:" gives "Search for".
    caption.remove(QRegularExpression("(\\.\\.\\.|:)\\s*$"));
    return caption.trimmed();
}
