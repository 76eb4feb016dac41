// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanFun.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globals.h"

// Builds the Scan Information window: its four scan fields in one framed form, over a
// right-aligned Close button, with the window fixed at its layout's size. Before that, items are
// cut from the end of the priority list until it has at most one item more than the document's
// channel count; with 16 channels, the list ends at 17 items.
TfScanFun::TfScanFun(DocumentSession& session, QWidget* parent)
    : TFunctionWindow(session, "fScanFun", "Scan Information", "scan", parent) {
    // The priority list offers the channels of the current model.
    auto* priority = static_cast<QComboBox*>(Control("cxScanPris"));
    while (priority->count() > session_.Doc().ChannelCount + 1) priority->removeItem(priority->count() - 1);

    auto* frame = new QGroupBox("Scan Information", this);
    frame->setObjectName("cgScan");
    frame->setLayout(FieldForm({"cxScanMode", "cxScanRate", "cxScanBack", "cxScanPris"}));
    auto* column = new QVBoxLayout(this);
    column->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton());
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
}
