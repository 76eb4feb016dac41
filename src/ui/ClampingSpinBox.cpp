// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClampingSpinBox.h"

#include <algorithm>

namespace {
constexpr int MaxDigits = 9;  // still an int

bool WholeNumber(const QString& text) {
    if (text.isEmpty() || text.size() > MaxDigits) return false;
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    return true;
}
}  // namespace

QValidator::State ClampingSpinBox::validate(QString& text, int& pos) const {
    const QValidator::State state = QSpinBox::validate(text, pos);
    // Out of range is not wrong while typing: the end of the entry holds it to the range.
    return state == QValidator::Invalid && WholeNumber(text.trimmed()) ? QValidator::Intermediate : state;
}

void ClampingSpinBox::fixup(QString& text) const {
    const QString t = text.trimmed();
    if (!WholeNumber(t)) return QSpinBox::fixup(text);
    text = QString::number(std::clamp(t.toInt(), minimum(), maximum()));
}
