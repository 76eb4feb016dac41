// SPDX-License-Identifier: GPL-3.0-or-later
#include "InfoMsg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "core/RadioInformation.h"
#include "ui/ApplyLanguage.h"
#include "ui/ImageChanges.h"
#include "ui/ChannelViews.h"
#include "ui/FormHelpers.h"
#include "ui/QtText.h"

TfInfoMsg::TfInfoMsg(DocumentSession& session, QWidget* parent)
    : QWidget(parent), session_(session), listening_(session, [this](const DocumentChange& change) {
          // Only a reload of the document is followed here, and only after the first show. Serial
          // edits made elsewhere are not.
          if (shown_ && change.kind == DocumentChange::Kind::Reloaded) ReloadImage();
      }) {
    setObjectName("fInfoMsg");
    setWindowTitle("Radio Information");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(FixedSizeEditorProperty, true);

    // All four fields start read-only with a button-coloured background. FormShow may make the
    // serial field editable.
    auto readOnly = [this](const char* name) {
        auto* edit = Named(new QLineEdit(this), name);
        edit->setReadOnly(true);
        edit->setMinimumWidth(360);
        edit->setBackgroundRole(QPalette::Button);
        return edit;
    };
    cxModel = readOnly("cxModel");
    cxFreq = readOnly("cxFreq");
    cxSerial = readOnly("cxSerial");
    cxSerial->setMaxLength(16);
    cxRadioTime = readOnly("cxRadioTime");
    auto* form = new QFormLayout;
    form->addRow(NewLabel("lModel", "Model Type", this), cxModel);
    form->addRow(NewLabel("lFreq", "Frequency[MHz]", this), cxFreq);
    form->addRow(NewLabel("lSerial", "Serial Number", this), cxSerial);
    form->addRow(NewLabel("lRadioTime", "Write Time", this), cxRadioTime);

    auto* btnOk = Named(new QPushButton("&Ok", this), "btnOk");
    btnOk->hide();
    auto* btnCancel = Named(new QPushButton("&Close", this), "btnCancel");
    auto closeWindow = [this] {
        if (parentWidget()) parentWidget()->close(); else close();
    };
    // Ok stores the serial before closing. Close only closes.
    connect(btnOk, &QPushButton::clicked, this, [this, closeWindow] {
        StoreSerial();
        closeWindow();
    });
    connect(btnCancel, &QPushButton::clicked, this, closeWindow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // textChanged also fires on programmatic setText, so cxSerialPropertiesChange relies on
    // filled_ to ignore ReloadImage's own writes.
    connect(cxSerial, &QLineEdit::textChanged, this, &TfInfoMsg::cxSerialPropertiesChange);
}

void TfInfoMsg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfInfoMsg::FormShow() {
    ApplyLanguage(this, false);
    if (session_.Doc().SerialEditable) {
        cxSerial->setReadOnly(false);
        cxSerial->setBackgroundRole(QPalette::Base);
        // The serial number is kept in capitals, as the radio shows it.
        connect(cxSerial, &QLineEdit::textEdited, this, [this](const QString& t) {
            // setText does not emit textEdited, so this cannot loop. The textChanged it causes
            // stores the uppercase text.
            if (t != t.toUpper()) cxSerial->setText(t.toUpper());
        });

    }
    ReloadImage();
}

void TfInfoMsg::ReloadImage() {
    // filled_ stays false while the four fields are set, so setting the serial field stores
    // nothing.
    filled_ = false;
    const RadioInformation info = ReadRadioInformation(session_.Doc());
    cxModel->setText(Q(info.model));
    cxFreq->setText(Q(info.bands));
    cxSerial->setText(Q(info.serial));
    cxRadioTime->setText(Q(info.writeTime));
    filled_ = true;
}

void TfInfoMsg::cxSerialPropertiesChange() {
    // Nothing is stored for a model whose serial is read-only, even if the text changed.
    if (!filled_ || !session_.Doc().SerialEditable) return;
    StoreSerial();
}

// The typing of a serial number is one change.
void TfInfoMsg::StoreSerial() {
    // typing = true merges the keystrokes into one undo step, named by the serial label's current
    // text.
    session_.Apply(
        S(PlainCaption(findChild<QLabel*>("lSerial")->text())),
        [this](RadioDocument& doc) { StoreSerialNumber(doc, S(cxSerial->text())); },
        DocumentChange::OnSettings("info", this), true);
}
