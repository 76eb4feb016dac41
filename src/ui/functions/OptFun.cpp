// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptFun.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the Optional Function window. FieldForm is given two lists of ten control names, one list
// per column, and the two forms sit side by side with a 24-pixel gap. A right-aligned Close button
// goes beneath them, and the fixed-size constraint holds the window at the size of its layout.
TfOptFun::TfOptFun(DocumentSession& session, QWidget* parent)
    : TFunctionWindow(session, "fOptFun", "Optional Function", "opt", parent) {
    auto* columns = new QHBoxLayout;
    columns->addLayout(FieldForm({"cxOpenSw", "cxOpenMsg", "cxModeSw", "cxDWait", "cxChsNs", "cxSqlLv", "cxTotSv",
                                  "cxRxSav", "cxLockSw", "cxBatTx"}));
    columns->addSpacing(24);
    columns->addLayout(FieldForm({"cxToneEs", "cxWavsSw", "cxLamp", "cxRoger", "cxColor", "cxRelay", "cxSaveLs",
                                  "cxFrq_Use", "cxRelaySet", "cxMenuSet"}));
    auto* column = new QVBoxLayout(this);
    column->addLayout(columns);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton());
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
}
