// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChsEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChannelLists.h"
#include "ui/TextEntry.h"
#include "ToneField.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/FrequencyCodec.h"
#include "core/Globals.h"
#include "core/ToneCodec.h"
#include "files/SetLanguage.h"
#include "ui/ApplyLanguage.h"
#include "ui/ImageChanges.h"
#include "ui/FormHelpers.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"

namespace {

// A check box's record value, as the channel field table says a tick stands for.
std::string Flag(const QCheckBox* box, int column) {
    const int checked = FindChannelField(column)->checkedValue;
    return std::to_string(box->isChecked() ? checked : 1 - checked);
}

bool Ticked(int column, int value) { return value == FindChannelField(column)->checkedValue; }

int NewChannelValue(int column) { return std::stoi(FindChannelField(column)->newChannel); }

}  // namespace

TfChsEdit::TfChsEdit(ViewNotifier& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName("fChsEdit");
    setWindowTitle("Channel Edit");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(FixedSizeEditorProperty, true);

    auto* form = new QFormLayout;
    cxChs = Named(new QComboBox(this), "cxChs");
    cxChs->setProperty(ListTagProperty, TagNeverTranslated);
    cxRxSv = Named(new QLineEdit(this), "cxRxSv");
    cxTxSv = Named(new QLineEdit(this), "cxTxSv");
    cxRxDcts = Named(new QComboBox(this), "cxRxDcts");
    cxTxDcts = Named(new QComboBox(this), "cxTxDcts");
    cxPwrv = Named(new QComboBox(this), "cxPwrv");
    cxBand = Named(new QComboBox(this), "cxBand");
    cxPtts = Named(new QComboBox(this), "cxPtts");
    cxIdSv = Named(new QLineEdit(this), "cxIdSv");
    cxNameSv = Named(new QLineEdit(this), "cxNameSv");
    cxApro = Named(new QComboBox(this), "cxApro");
    cxApro->addItems(Items(ColVoiceMode));
    cxApro->hide();

    for (QComboBox* t : {cxRxDcts, cxTxDcts}) SetUpToneField(t, [this] { StoreChannel(); });
    cxPwrv->addItems(Items(ColPower));
    cxBand->addItems(Items(ColWide));
    cxPtts->addItems(Items(ColPttId));
    for (QLineEdit* f : {cxRxSv, cxTxSv}) InstallTextRule(f, TextRule::Frequency);
    InstallTextRule(cxNameSv, TextRule::Name);
    InstallTextRule(cxIdSv, TextRule::Digits);
    cxNameSv->setContextMenuPolicy(Qt::NoContextMenu);
    cxIdSv->setContextMenuPolicy(Qt::NoContextMenu);

    form->addRow(NewLabel("lChs", "Channel", this), cxChs);
    form->addRow(NewLabel("lRxSv", "RX Frequency[MHz]", this), cxRxSv);
    form->addRow(NewLabel("lTxSv", "TX Frequency[MHz]", this), cxTxSv);
    form->addRow(NewLabel("lRxDcts", "QT/DQT Deconde", this), cxRxDcts);
    form->addRow(NewLabel("lTxDcts", "QT/DQT Encode", this), cxTxDcts);
    form->addRow(NewLabel("lPwrv", "TX Power", this), cxPwrv);
    form->addRow(NewLabel("lBand", "Wide/Narrow", this), cxBand);
    form->addRow(NewLabel("lPtts", "PTT ID", this), cxPtts);
    form->addRow(NewLabel("lIdSv", "ID Code", this), cxIdSv);
    form->addRow(NewLabel("lNameSv", "CH Name", this), cxNameSv);

    auto* checks = new QGridLayout;
    cxBclo = Named(new QCheckBox("Busy Lock", this), "cxBclo");
    cxTail = Named(new QCheckBox("Epilogue", this), "cxTail");
    cxVoxs = Named(new QCheckBox("Vox", this), "cxVoxs");
    cxAnis = Named(new QCheckBox("Ani", this), "cxAnis");
    cxScan = Named(new QCheckBox("Scan Add", this), "cxScan");
    int i = 0;
    for (QCheckBox* box : {cxBclo, cxTail, cxVoxs, cxAnis, cxScan}) {
        checks->addWidget(box, i / 2, i % 2);
        ++i;
        connect(box, &QCheckBox::toggled, this, &TfChsEdit::cxPwrvPropertiesEditValueChanged);
    }
    btnClose = Named(new QPushButton("&Close", this), "btnClose");
    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (parentWidget()) parentWidget()->close(); else close();
    });

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(checks);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(cxChs, &QComboBox::currentIndexChanged, this, &TfChsEdit::cxChsPropertiesEditValueChanged);
    connect(cxRxSv, &QLineEdit::editingFinished, this, [this] {
        if (cxRxSv->isModified()) cxRxSvPropertiesEditValueChanged();
    });
    connect(cxTxSv, &QLineEdit::editingFinished, this, [this] {
        if (cxTxSv->isModified()) cxTxSvPropertiesEditValueChanged();
    });
    for (QComboBox* list : {cxPwrv, cxBand, cxPtts, cxApro})
        connect(list, &QComboBox::currentIndexChanged, this, &TfChsEdit::cxPwrvPropertiesEditValueChanged);
    for (QLineEdit* text : {cxIdSv, cxNameSv})
        connect(text, &QLineEdit::editingFinished, this, [this, text] {
            if (text->isModified()) cxPwrvPropertiesEditValueChanged();
        });
}

void TfChsEdit::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfChsEdit::FormShow() {
    loading_ = true;
    ApplyLanguage(this, false);
    chsGuard_ = true;
    for (int n = 1; n <= All().Doc.ChannelCount; ++n) cxChs->addItem(QString::number(n));
    chsGuard_ = false;
    cxNameSv->setMaxLength(7);
    cxIdSv->setMaxLength(6);
    LoadChannel();
    loading_ = false;
}

std::vector<std::pair<QCheckBox*, int>> TfChsEdit::CheckBoxes() const {
    return {{cxBclo, ColBusyLock}, {cxTail, ColEpilogue}, {cxVoxs, ColVox}, {cxAnis, ColDtmf}, {cxScan, ColScan}};
}

void TfChsEdit::SetEditable(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{cxTxSv, cxRxDcts, cxTxDcts, cxBand, cxPwrv, cxPtts, cxIdSv,
                                                      cxNameSv, cxBclo, cxTail, cxVoxs, cxAnis, cxScan})
        w->setEnabled(on);
}

void TfChsEdit::ResetToNewChannel() {
    cxTxSv->clear();
    cxRxDcts->setCurrentIndex(0);
    cxRxDcts->setEditText(cxRxDcts->itemText(0));
    cxTxDcts->setCurrentIndex(0);
    cxTxDcts->setEditText(cxTxDcts->itemText(0));
    for (auto [list, column] : {std::pair{cxBand, int(ColWide)}, {cxPwrv, int(ColPower)}, {cxPtts, int(ColPttId)},
                                {cxApro, int(ColVoiceMode)}})
        list->setCurrentIndex(NewChannelValue(column));
    for (auto [box, column] : CheckBoxes()) box->setChecked(Ticked(column, NewChannelValue(column)));
    cxNameSv->clear();
    cxIdSv->setText("000");
}

void TfChsEdit::LoadChannel() {
    const bool wasLoading = loading_;
    loading_ = true;
    chsGuard_ = true;
    cxChs->setCurrentIndex(All().CurrentChannel - 1);
    chsGuard_ = false;
    TChannel& ch = Channel();
    if (DecodeChannel(All().Doc, All().CurrentChannel, ch)) {
        SetEditable(true);
        cxRxSv->setText(Q(FormatFrequency(ch.RxFreq)));
        cxTxSv->setText(ch.TxFreq == -1 ? QString() : Q(FormatFrequency(ch.TxFreq)));
        cxRxDcts->setEditText(ch.RxTone.empty() ? cxRxDcts->itemText(0) : Q(ch.RxTone));
        cxTxDcts->setEditText(ch.TxTone.empty() ? cxTxDcts->itemText(0) : Q(ch.TxTone));
        cxPwrv->setCurrentIndex(ch.Power);
        cxBand->setCurrentIndex(ch.Wide);
        cxPtts->setCurrentIndex(ch.PttId);
        cxApro->setCurrentIndex(ch.VoiceMode);
        for (auto [box, column] : CheckBoxes()) box->setChecked(Ticked(column, ChannelListValue(ch, column)));
        ShowText(cxNameSv, Q(ch.Name));
        ShowText(cxIdSv, Q(ch.IdCode));
    } else {
        cxRxSv->clear();
        SetEditable(false);
        ResetToNewChannel();
    }
    loading_ = wasLoading;
}

void TfChsEdit::StoreChannel() {
    if (loading_) return;
    loading_ = true;
    const int channel = All().CurrentChannel;
    auto encode = [channel](int column, std::string text) {
        SetChannelColumn(All().Doc, channel, column, text);
        return Q(text);
    };
    auto tone = [channel](int column, const QComboBox* list) {
        StoreToneIfChanged(All().Doc, channel, column, S(list->currentText()), S(list->itemText(0)));
    };
    const bool existed = IsFlagClear(All().Doc.Image, Layout::PresentBitmap, channel);
    cxRxSv->setText(encode(ColRxFreq, S(cxRxSv->text().trimmed())));
    if (!cxRxSv->text().isEmpty()) {
        cxTxSv->setText(encode(ColTxFreq, S(cxTxSv->text().trimmed())));
        tone(ColRxTone, cxRxDcts);
        tone(ColTxTone, cxTxDcts);
        encode(ColWide, std::to_string(cxBand->currentIndex()));
        encode(ColPower, std::to_string(cxPwrv->currentIndex()));
        encode(ColPttId, std::to_string(cxPtts->currentIndex()));
        encode(ColVoiceMode, std::to_string(std::max(0, cxApro->currentIndex())));
        for (auto [box, column] : CheckBoxes()) encode(column, Flag(box, column));
        // A new channel gets every field; an existing one keeps what no edit changed.
        for (auto [column, field] : {std::pair{int(ColName), cxNameSv}, {int(ColIdCode), cxIdSv}}) {
            if (existed)
                StoreTextIfChanged(All().Doc, channel, column, S(field->text()));
            else
                CommitText(All().Doc, channel, column, S(field->text()));
        }
        ShowText(cxNameSv, Q(StoredText(All().Doc.Image, channel, ColName)));
        ShowText(cxIdSv, Q(StoredText(All().Doc.Image, channel, ColIdCode)));
    }
    loading_ = false;
    main_.RefreshViews(RedrawCurrentRow);
    ReportImageChange(ChangeOnChannel(windowTitle(), channel));
}

// A frequency the radio cannot take is refused with a warning naming the
// bands, and the fields show the channel as it still is.
bool TfChsEdit::Refused(const QString& typed, std::string& text) {
    const std::optional<std::string> checked = CheckedFrequencyText(All().Doc, S(typed));
    if (checked) {
        text = *checked;
        return false;
    }
    ShowMsgBox(Lang().Caution, FrequencyRefusal(All().Doc), MsgWarning);
    LoadChannel();
    return true;
}

void TfChsEdit::cxRxSvPropertiesEditValueChanged() {
    if (loading_ || rxGuard_) return;
    rxGuard_ = true;
    cxRxSv->setModified(false);
    const QString text = cxRxSv->text().trimmed();
    if (!text.isEmpty()) {
        std::string checked;
        if (Refused(text, checked)) {
            rxGuard_ = false;
            return;
        }
        cxRxSv->setText(Q(checked));
        SetEditable(true);
        if (cxTxSv->text().trimmed().isEmpty()) {
            txGuard_ = true;
            cxTxSv->setText(cxRxSv->text());
            txGuard_ = false;
        }
    } else {
        cxRxSv->clear();
        loading_ = true;
        ResetToNewChannel();
        loading_ = false;
        SetEditable(false);
    }
    StoreChannel();
    rxGuard_ = false;
}

void TfChsEdit::cxTxSvPropertiesEditValueChanged() {
    if (loading_ || txGuard_) return;
    cxTxSv->setModified(false);
    QString text = cxTxSv->text().trimmed();
    std::string value;
    if (!text.isEmpty() && Refused(text, value)) return;
    txGuard_ = true;
    SetChannelColumn(All().Doc, All().CurrentChannel, ColTxFreq, value);
    cxTxSv->setText(Q(value));
    cxRxDcts->setFocus();
    txGuard_ = false;
    main_.RefreshViews(RedrawCurrentRow);
    ReportImageChange(ChangeOnChannel(windowTitle(), All().CurrentChannel));
}

void TfChsEdit::cxChsPropertiesEditValueChanged() {
    if (chsGuard_ || cxChs->currentIndex() < 0) return;
    All().CurrentChannel = cxChs->currentIndex() + 1;
    main_.RefreshViews(RedrawCurrentRow);
    LoadChannel();
}

void TfChsEdit::cxPwrvPropertiesEditValueChanged() { StoreChannel(); }

