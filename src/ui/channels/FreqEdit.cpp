// SPDX-License-Identifier: GPL-3.0-or-later
#include "FreqEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ChannelLists.h"
#include "ToneField.h"
#include "core/ChannelCodec.h"
#include "core/ChannelEditing.h"
#include "core/FrequencyCodec.h"
#include "core/FrequencyModeEditing.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "ui/ApplyLanguage.h"
#include "ui/ImageChanges.h"
#include "ui/ChannelViews.h"
#include "ui/FormHelpers.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"
#include "ui/TextEntry.h"

namespace {

using Field = FrequencyModeField;

// Turns the core's item texts for a field into list items.
QStringList ItemsOf(const Field& f) {
    QStringList items;
    for (const std::string& item : FrequencyModeItems(f)) items << Q(item);
    return items;
}

// The label of a control: cxRxSv is labelled by lRxSv.
QLabel* LabelOf(const Field& f, QWidget* parent) {
    // f.control + 2 drops the first two characters of the control's name, so every control name is
    // expected to have at least two.
    auto* label = new QLabel(f.label, parent);
    label->setObjectName(QString("l") + (f.control + 2));
    return label;
}

}  // namespace

// The listener reloads the shown record only when the document is reloaded; it ignores every other
// kind of change.
TfFreqEdit::TfFreqEdit(DocumentSession& session, QWidget* parent)
    : QWidget(parent), session_(session), listening_(session, [this](const DocumentChange& change) {
          if (change.kind == DocumentChange::Kind::Reloaded) LoadFrequencyMode();
      }) {
    setObjectName("fFreqEdit");
    setWindowTitle("Frequency Mode");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(FixedSizeEditorProperty, true);

    auto* column = new QVBoxLayout(this);
    auto* which = new QHBoxLayout;
    cxDown = Named(new QRadioButton("Freq_Down", this), "cxDown");
    cxUps = Named(new QRadioButton("Freq_Up", this), "cxUps");
    which->addWidget(cxDown);
    which->addWidget(cxUps);
    which->addStretch(1);
    column->addLayout(which);
    // Both radio buttons share one handler, which reloads every control from the record now
    // chosen.
    for (QRadioButton* b : {cxDown, cxUps}) connect(b, &QRadioButton::clicked, this, &TfFreqEdit::cxDownClick);

    auto* form = new QFormLayout;
    auto* checks = new QGridLayout;
    int checkCount = 0;
    // The controls follow FrequencyModeFields in its order. Frequency and offset are line edits,
    // tones are tone lists, lists and steps are choice lists, and checks go into a two-column
    // grid.
    for (const Field& f : FrequencyModeFields()) {
        switch (f.kind) {
            case Field::Frequency:
            case Field::Offset: {
                auto* edit = Named(new QLineEdit(this), f.control);
                InstallTextRule(edit, TextRule::Frequency);
                // The offset field also takes the receive frequency's length.
                edit->setMaxLength(FindChannelField(ColRxFreq)->length);
                (f.kind == Field::Frequency ? cxRxSv : cxTxSv) = edit;
                form->addRow(LabelOf(f, this), edit);
                break;
            }
            case Field::Tone: {
                auto* list = Named(new QComboBox(this), f.control);
                // A tone change stores the whole form at once.
                SetUpToneField(list, [this] { StoreFrequencyMode(); });
                lists_[f.control] = list;
                form->addRow(LabelOf(f, this), list);
                break;
            }
            case Field::List:
            case Field::Step: {
                QComboBox* list = NewList(f.control, ItemsOf(f), this);
                lists_[f.control] = list;
                form->addRow(LabelOf(f, this), list);
                // The step has its own handler because changing it realigns both records. Other
                // lists and the checks store the whole form.
                if (f.kind == Field::Step)
                    connect(list, &QComboBox::currentIndexChanged, this, &TfFreqEdit::cxFreqStepPropertiesEditValueChanged);
                else
                    connect(list, &QComboBox::currentIndexChanged, this, &TfFreqEdit::cxDupsPropertiesEditValueChanged);
                break;
            }
            case Field::Check: {
                auto* box = Named(new QCheckBox(f.label, this), f.control);
                checks_[f.control] = box;
                // The checks fill two per row: counts 0, 1, 2 go to (0,0), (0,1), (1,0).
                checks->addWidget(box, checkCount / 2, checkCount % 2);
                ++checkCount;
                connect(box, &QCheckBox::toggled, this, &TfFreqEdit::cxDupsPropertiesEditValueChanged);
                break;
            }
        }
    }
    column->addLayout(form);
    column->addLayout(checks);

    // cxApro is never shown. It only carries the voice mode from LoadFrequencyMode to StoreInto.
    cxApro = NewList("cxApro", OfferedItems(ColVoiceMode), this);
    cxApro->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* btnClose = Named(new QPushButton("&Close", this), "btnClose");
    buttons->addWidget(btnClose);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
    // When the form has a parent widget, Close closes that parent; otherwise it closes the form.
    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (parentWidget()) parentWidget()->close(); else close();
    });

    // editingFinished fires on Enter and on loss of focus. The isModified check keeps an untouched
    // field from committing when focus leaves it. Each handler clears the flag.
    connect(cxRxSv, &QLineEdit::editingFinished, this, [this] {
        if (cxRxSv->isModified()) cxRxSvPropertiesEditValueChanged();
    });
    connect(cxTxSv, &QLineEdit::editingFinished, this, [this] {
        if (cxTxSv->isModified()) cxTxSvPropertiesEditValueChanged();
    });
}

QComboBox* TfFreqEdit::List(const char* name) const { return lists_.at(name); }
QCheckBox* TfFreqEdit::Check(const char* name) const { return checks_.at(name); }

// Down selects the VfoA record and Up the VfoB record; every load and store uses this.
int TfFreqEdit::Record() const { return cxUps->isChecked() ? Layout::VfoB : Layout::VfoA; }

void TfFreqEdit::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow runs on the first show only, so a later show keeps the chosen record and the
    // controls.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfFreqEdit::FormShow() {
    // loading_ stays set while the language is applied and Down is checked, so no handler stores
    // during setup.
    loading_ = true;
    ApplyLanguage(this, false);
    cxDown->setChecked(true);
    LoadFrequencyMode();
    loading_ = false;
}

void TfFreqEdit::LoadFrequencyMode() {
    // The old value is restored, not cleared, so a load inside FormShow leaves loading_ set until
    // FormShow ends.
    const bool wasLoading = loading_;
    loading_ = true;
    TChannel ch;
    DecodeChannel(session_.Doc(), Record(), ch);
    cxRxSv->setText(Q(FormatFrequency(ch.RxFreq)));
    cxTxSv->setText(Q(FormatFrequency(ch.Offset)));
    for (const Field& f : FrequencyModeFields()) {
        if (f.kind == Field::Tone) {
            QComboBox* list = List(f.control);
            const std::string& tone = f.column == ColRxTone ? ch.RxTone : ch.TxTone;
            // An empty tone shows the list's item 0.
            list->setEditText(tone.empty() ? list->itemText(0) : Q(tone));
        } else if (f.kind == Field::List) {
            List(f.control)->setCurrentIndex(ChannelListValue(ch, f.column));
        } else if (f.kind == Field::Step) {
            // The step comes from the document, not from the decoded record.
            List(f.control)->setCurrentIndex(FrequencyStep(session_.Doc()));
        } else if (f.kind == Field::Check) {
            Check(f.control)->setChecked(ChannelListValue(ch, f.column) == f.checkedValue);
        }
    }
    // A voice mode of 3 has no item here: no selection, and it is left as stored.
    cxApro->setCurrentIndex(ch.VoiceMode < cxApro->count() ? ch.VoiceMode : -1);
    loading_ = wasLoading;
}

void TfFreqEdit::StoreFrequencyMode() {
    // Filling the controls fires their change signals. This guard keeps those signals from
    // storing.
    if (loading_) return;
    const int record = Record();
    session_.Apply(S(windowTitle()), [&](RadioDocument& doc) { StoreInto(doc, record); },
                   DocumentChange::OnFrequencyMode(record, this));
}

// Every control is written into the record, so one store rewrites the whole record from the form.
void TfFreqEdit::StoreInto(RadioDocument& doc, int record) {
    auto encode = [&doc, record](int column, std::string text) { SetChannelColumn(doc, record, column, text); };
    encode(ColRxFreq, S(cxRxSv->text()));
    encode(ColOffset, S(cxTxSv->text()));
    for (const Field& f : FrequencyModeFields()) {
        if (f.kind == Field::Tone) {
            const QComboBox* list = List(f.control);
            // StoreToneIfChanged also receives item 0, the text that an empty tone is shown as.
            StoreToneIfChanged(doc, record, f.column, S(list->currentText()), S(list->itemText(0)));
        } else if (f.kind == Field::List) {
            encode(f.column, std::to_string(List(f.control)->currentIndex()));
        } else if (f.kind == Field::Check) {
            const bool checked = Check(f.control)->isChecked();
            // An unchecked box writes the other value. With checkedValue 1 it writes 0, and with
            // checkedValue 0 it writes 1.
            encode(f.column, std::to_string(checked ? f.checkedValue : 1 - f.checkedValue));
        }
    }
    // An index of -1 (a voice mode with no item) writes nothing, so the stored mode stays as it
    // is.
    if (cxApro->currentIndex() >= 0) encode(ColVoiceMode, std::to_string(cxApro->currentIndex()));
}

void TfFreqEdit::cxDownClick() {
    if (loading_) return;
    LoadFrequencyMode();
}

void TfFreqEdit::cxRxSvPropertiesEditValueChanged() {
    // rxGuard_ blocks a nested call while this one runs, for instance when the warning or setText
    // makes the field finish editing again.
    if (loading_ || rxGuard_) return;
    rxGuard_ = true;
    cxRxSv->setModified(false);
    bool refused = false;
    std::string shown;
    // The commit returns the text the field shows afterwards, whether or not the frequency was
    // refused.
    Change([&](RadioDocument& doc) { shown = CommitFrequencyModeFrequency(doc, Record(), S(cxRxSv->text()), refused); });
    if (refused) ShowMsgBox(Lang().Caution, FrequencyRefusal(session_.Doc()), MsgWarning);
    cxRxSv->setText(Q(shown));
    rxGuard_ = false;
}

void TfFreqEdit::cxTxSvPropertiesEditValueChanged() {
    if (loading_ || txGuard_) return;
    txGuard_ = true;
    cxTxSv->setModified(false);
    std::string shown;
    Change([&](RadioDocument& doc) { shown = CommitFrequencyModeOffset(doc, Record(), S(cxTxSv->text())); });
    cxTxSv->setText(Q(shown));
    txGuard_ = false;
}

void TfFreqEdit::cxFreqStepPropertiesEditValueChanged() {
    if (loading_) return;
    Change([this](RadioDocument& doc) { CommitFrequencyStep(doc, List("cxStep")->currentIndex()); });
    LoadFrequencyMode();  // both records are aligned to the new step; show this one's values
}

void TfFreqEdit::cxDupsPropertiesEditValueChanged() { StoreFrequencyMode(); }

// Change and StoreFrequencyMode name the change by the window title. Both mark it as this form's
// change to the record now chosen.
void TfFreqEdit::Change(const DocumentSession::Edit& edit) {
    session_.Apply(S(windowTitle()), edit, DocumentChange::OnFrequencyMode(Record(), this));
}
