// SPDX-License-Identifier: GPL-3.0-or-later
#include "DtmfFun.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Globals.h"

namespace {

QGroupBox* Group(const char* name, const char* caption, QLayout* content, QWidget* parent) {
    // The group box takes the given layout as its own.
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setLayout(content);
    return group;
}

}  // namespace

TfDtmfFun::TfDtmfFun(DocumentSession& session, QWidget* parent)
    : TFunctionWindow(session, "fDtmfFun", "DTMF Function", "dtmf", parent) {
    cxDtmfInfo = new QTabWidget(this);
    cxDtmfInfo->setObjectName("cxDtmfInfo");

    auto* encode = new QWidget;
    encode->setObjectName("cxEnCode");
    auto* encodeColumn = new QVBoxLayout(encode);
    encodeColumn->addWidget(Group("cgEnCode", "Encode",
                                  FieldForm({"cxRate", "cxFiSv", "cxFiDv", "cxEfSv", "cxTxTs", "cxAbcd", "cxBeep"}), this));
    encodeColumn->addWidget(Group("cgPtts", "PTT ID", FieldForm({"cxEntv", "cxEndv"}), this));
    encodeColumn->addStretch(1);
    cxDtmfInfo->addTab(encode, "Encode");

    // The decode page is kept in a member so that Loaded can find its tab and hide or enable it.
    cxDecode = new QWidget;
    cxDecode->setObjectName("cxDecode");
    auto* decodeColumn = new QVBoxLayout(cxDecode);
    decodeColumn->addWidget(Group("cgDeCode", "Decode",
                                  FieldForm({"cxIdSv", "cxGroup", "cxBack", "cxTxYs", "cxIdEs", "cxRxTs"}), this));
    decodeColumn->addWidget(Group("cgStun", "Stun", FieldForm({"cxStunSw", "cxStunSv"}), this));
    decodeColumn->addStretch(1);
    cxDtmfInfo->addTab(cxDecode, "Decode");
    // These four string controls are given at least 160 pixels of width.
    for (const char* code : {"cxEntv", "cxEndv", "cxStunSv", "cxIdSv"}) Control(code)->setMinimumWidth(160);

    auto* column = new QVBoxLayout(this);
    column->addWidget(cxDtmfInfo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton());
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Changes to either combo box rerun the enabling rule. The cast requires both controls to be
    // combo boxes.
    for (const char* c : {"cxPtts", "cxStunSw"})
        connect(static_cast<QComboBox*>(Control(c)), &QComboBox::currentIndexChanged, this,
                &TfDtmfFun::cxPttIDPropertiesChange);
}

void TfDtmfFun::Loaded() {
    // The decode tab is shown and enabled only when DtmfDecodePage is nonzero. Each load returns
    // to the first tab and reapplies the enabling rule for the values just loaded.
    const bool decodePage = All().DtmfDecodePage != 0;
    cxDtmfInfo->setTabVisible(cxDtmfInfo->indexOf(cxDecode), decodePage);
    cxDecode->setEnabled(decodePage);
    cxDtmfInfo->setCurrentIndex(0);
    cxPttIDPropertiesChange();
}

// The PTT ID mode says which strings are sent: the others cannot be edited.
void TfDtmfFun::cxPttIDPropertiesChange() {
    // Index 1 enables only cxEntv, index 2 only cxEndv, and index 3 both. Any other index,
    // including 0 or -1 when nothing is selected, disables both.
    const int mode = static_cast<QComboBox*>(Control("cxPtts"))->currentIndex();
    Control("cxEntv")->setEnabled(mode == 1 || mode == 3);
    Control("cxEndv")->setEnabled(mode == 2 || mode == 3);
}
