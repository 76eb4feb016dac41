// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A spin box for channel numbers that takes any whole number typed and holds
// it to its range when the entry ends: 200 typed into a box that goes to 128
// gives 128, not the "20" a plain spin box would keep of it.

#include <QSpinBox>

class ClampingSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
};
