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
#include <algorithm>

#include "ChannelLists.h"
#include "ui/TextEntry.h"
#include "ToneField.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "ui/ApplyLanguage.h"
#include "ui/ImageChanges.h"
#include "ui/FormHelpers.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"

namespace {

using Kind = ChannelField::Kind;

// A decoded channel's field as the column's commit takes it: a frequency, a
// tone ("" for none), a list field's record value, a text.
std::string EntryOf(const ChannelField& f, const TChannel& ch) {
    switch (f.kind) {
        case Kind::Frequency: return ChannelFieldText(f, ch);
        case Kind::List: return std::to_string(ch.*(f.value));
        case Kind::Tone:
        case Kind::Text:
        case Kind::Digits: return ch.*(f.text);
        default: return {};
    }
}

}  // namespace

TfChsEdit::TfChsEdit(DocumentSession& session, ViewNotifier& main, QWidget* parent)
    : QWidget(parent), session_(session), main_(main), listening_(session, [this](const DocumentChange& change) {
          // The grid, a batch, an undo: the channel shown may hold something else now.
          if (shown_ && change.source != this && change.kind != DocumentChange::Kind::Replaced &&
              change.TouchesChannel(All().CurrentChannel))
              LoadChannel();
      }) {
    setObjectName("fChsEdit");
    setWindowTitle("Channel Edit");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(FixedSizeEditorProperty, true);

    auto* form = new QFormLayout;
    cxChs = Named(new QComboBox(this), "cxChs");
    cxChs->setProperty(ListTagProperty, TagNeverTranslated);
    form->addRow(NewLabel("lChs", "Channel", this), cxChs);
    auto* checks = new QGridLayout;
    int boxes = 0;
    for (const ChannelField* f : ChannelEditFields()) {
        QWidget* control = Make(*f);
        controls_.emplace_back(f, control);
        if (f->edit.hidden) {
            control->hide();
        } else if (qobject_cast<QCheckBox*>(control)) {
            checks->addWidget(control, boxes / 2, boxes % 2);
            ++boxes;
        } else {
            auto* label = new QLabel(Q(f->edit.label), this);
            label->setObjectName(Q("l" + f->edit.control.substr(2)));
            form->addRow(label, control);
        }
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
}

// A field's control as the table describes it: a typed field an edit with
// its rule and limit (a tone the tone list), a list field a list or, where a
// tick stands for a value, a check box.
QWidget* TfChsEdit::Make(const ChannelField& f) {
    const std::string& name = f.edit.control;
    switch (f.kind) {
        case Kind::Tone: {
            auto* list = Named(new QComboBox(this), name.c_str());
            SetUpToneField(list, [this] { StoreChannel(); });
            if (!cxRxDcts) cxRxDcts = list;
            return list;
        }
        case Kind::List: {
            if (f.checkedValue >= 0) {
                auto* box = Named(new QCheckBox(Q(f.edit.label), this), name.c_str());
                connect(box, &QCheckBox::toggled, this, &TfChsEdit::cxPwrvPropertiesEditValueChanged);
                return box;
            }
            auto* list = Named(new QComboBox(this), name.c_str());
            list->addItems(Items(f.column));
            connect(list, &QComboBox::currentIndexChanged, this, &TfChsEdit::cxPwrvPropertiesEditValueChanged);
            return list;
        }
        default: break;
    }
    auto* edit = Named(new QLineEdit(this), name.c_str());
    InstallTextRule(edit, f.rule);
    edit->setMaxLength(f.length);
    if (f.kind == Kind::Frequency) {
        const bool receive = f.column == ColRxFreq;
        (receive ? cxRxSv : cxTxSv) = edit;
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, receive] {
            if (!edit->isModified()) return;
            if (receive)
                cxRxSvPropertiesEditValueChanged();
            else
                cxTxSvPropertiesEditValueChanged();
        });
    } else {
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit->isModified()) cxPwrvPropertiesEditValueChanged();
        });
    }
    return edit;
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
    for (int n = 1; n <= session_.Doc().ChannelCount; ++n) cxChs->addItem(QString::number(n));
    chsGuard_ = false;
    LoadChannel();
    loading_ = false;
}

void TfChsEdit::Show(const ChannelField& f, const std::string& entry) {
    for (const auto& [field, control] : controls_) {
        if (field != &f) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            ShowText(edit, Q(entry));
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            box->setChecked(std::stoi(entry) == f.checkedValue);
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            if (f.kind != Kind::Tone)
                list->setCurrentIndex(std::stoi(entry));
            else
                list->setEditText(entry.empty() ? list->itemText(0) : Q(entry));
        }
    }
}

std::string TfChsEdit::Entry(const ChannelField& f) const {
    for (const auto& [field, control] : controls_) {
        if (field != &f) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(control)) return S(edit->text());
        if (auto* box = qobject_cast<QCheckBox*>(control))
            return std::to_string(box->isChecked() ? f.checkedValue : 1 - f.checkedValue);
        auto* list = static_cast<QComboBox*>(control);
        if (f.kind != Kind::Tone) return std::to_string(std::max(0, list->currentIndex()));
        const QString tone = list->currentText().trimmed();
        return tone == list->itemText(0) ? std::string() : S(tone);
    }
    return {};
}

void TfChsEdit::SetEditable(bool on) {
    for (const auto& [field, control] : controls_)
        if (field->column != ColRxFreq && !field->edit.hidden) control->setEnabled(on);
}

void TfChsEdit::ResetToNewChannel() {
    for (const auto& [field, control] : controls_) {
        if (field->column == ColRxFreq) continue;
        if (auto* tones = qobject_cast<QComboBox*>(control); tones && field->kind == Kind::Tone) tones->setCurrentIndex(0);
        Show(*field, field->newChannel);
    }
}

void TfChsEdit::LoadChannel() {
    const bool wasLoading = loading_;
    loading_ = true;
    chsGuard_ = true;
    cxChs->setCurrentIndex(All().CurrentChannel - 1);
    chsGuard_ = false;
    TChannel& ch = Channel();
    if (DecodeChannel(session_.Doc(), All().CurrentChannel, ch)) {
        SetEditable(true);
        for (const auto& [field, control] : controls_) Show(*field, EntryOf(*field, ch));
    } else {
        cxRxSv->clear();
        SetEditable(false);
        ResetToNewChannel();
    }
    loading_ = wasLoading;
}

// The receive frequency is committed as the grid commits it (it creates,
// moves or deletes the channel); then every other field whose control holds
// what the channel does not, each through its column's commit. What no edit
// changed stays as stored, even where no control can show it.
void TfChsEdit::StoreChannel() {
    if (loading_) return;
    loading_ = true;
    const int channel = All().CurrentChannel;
    session_.Apply(S(ChangeOnChannel(windowTitle(), channel)), [&](RadioDocument& doc) { StoreInto(doc, channel); },
                   DocumentChange::OnChannel(channel, this));
    LoadChannel();
    loading_ = false;
}

void TfChsEdit::StoreInto(RadioDocument& doc, int channel) {
    const std::string none = S(cxRxDcts->itemText(0));
    CommitChannelColumn(doc, channel, ColRxFreq, S(cxRxSv->text()), none);
    TChannel stored;
    if (DecodeChannel(doc, channel, stored))
        for (const auto& [field, control] : controls_)
            if (field->column != ColRxFreq && Entry(*field) != EntryOf(*field, stored))
                CommitChannelColumn(doc, channel, field->column, Entry(*field), none);
}

// A frequency the radio cannot take is refused with a warning naming the
// bands, and the fields show the channel as it still is.
bool TfChsEdit::Refused(const QString& typed, std::string& text) {
    const std::optional<std::string> checked = CheckedFrequencyText(session_.Doc(), S(typed));
    if (checked) {
        text = *checked;
        return false;
    }
    ShowMsgBox(Lang().Caution, FrequencyRefusal(session_.Doc()), MsgWarning);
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
    const int channel = All().CurrentChannel;
    ChannelCommit done;
    session_.Apply(
        S(ChangeOnChannel(windowTitle(), channel)),
        [&](RadioDocument& doc) { done = CommitChannelColumn(doc, channel, ColTxFreq, S(cxTxSv->text()), {}); },
        DocumentChange::OnChannel(channel, this));
    if (done.refused) {
        ShowMsgBox(Lang().Caution, FrequencyRefusal(session_.Doc()), MsgWarning);
        LoadChannel();
        return;
    }
    txGuard_ = true;
    cxTxSv->setText(Q(done.shown));
    cxRxDcts->setFocus();
    txGuard_ = false;
}

void TfChsEdit::cxChsPropertiesEditValueChanged() {
    if (chsGuard_ || cxChs->currentIndex() < 0) return;
    All().CurrentChannel = cxChs->currentIndex() + 1;
    main_.RefreshViews(RedrawCurrentRow);
    LoadChannel();
}

void TfChsEdit::cxPwrvPropertiesEditValueChanged() { StoreChannel(); }
