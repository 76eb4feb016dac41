// SPDX-License-Identifier: GPL-3.0-or-later
#include "VoxFun.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the Vox Function window: its three vox fields form one framed group above a right-aligned
// Close button, and the window is held at the size of its layout.
TfVoxFun::TfVoxFun(DocumentSession& session, QWidget* parent)
    : TFunctionWindow(session, "fVoxFun", "Vox Function", "vox", parent) {
    auto* frame = new QGroupBox("Vox Function", this);
    frame->setObjectName("cgVox");
    frame->setLayout(FieldForm({"cxVoxLv", "cxVoxDv", "cxVoxRs"}));
    auto* column = new QVBoxLayout(this);
    column->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton());
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
}
