// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ChannelLists.h"
#include "core/ChannelCodec.h"
#include "core/ChannelVocabulary.h"
#include "core/FrequencyCodec.h"
#include "core/Globals.h"
#include "core/ToneCodec.h"
#include "files/SetLanguage.h"
#include "ui/MsgBox.h"
#include "ui/ApplyLanguage.h"
#include "ui/ChannelViews.h"
#include "ui/ClampingSpinBox.h"
#include "ui/ImageChanges.h"
#include "ui/PendingEdit.h"
#include "ui/FormHelpers.h"
#include "ui/QtText.h"
#include "ui/TextEntry.h"

namespace {

// The begin a field last accepted, which a refused entry gives back.
constexpr const char* AcceptedBegin = "acceptedBegin";

// A captioned group box named for the language files.
QGroupBox* NewGroup(const char* name, const char* caption, QWidget* parent) {
    return Named(new QGroupBox(caption, parent), name);
}

// Positions between neighbouring channels in the tone list.
QSpinBox* NewSpace(const char* name, QWidget* parent) {
    auto* space = Named(new QSpinBox(parent), name);
    // From 0 up to one less than the tone list's size, the most two channels' tones can lie apart.
    space->setRange(0, ToneListSize - 1);
    return space;
}

// The tone choice list as a fixed list.
QComboBox* NewToneList(const char* name, QWidget* parent) {
    QStringList items;
    // The item index is the tone choice's index, which Options passes on as rxTone and txTone.
    for (const std::string& t : ToneChoiceTexts()) items << Q(t);
    QComboBox* list = NewList(name, items, parent);
    list->setProperty(ListTagProperty, TagFirstItemOnly);
    // Twenty rows at a time, since the tone list is long.
    list->setMaxVisibleItems(20);
    return list;
}

// Text that does not parse as a number (an empty field included) counts as 0.
double Value(const QLineEdit* edit) {
    bool ok = false;
    const double v = edit->text().toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

// Every frequency field, steps and offset included, takes the Frequency text rule and the length
// of the RX frequency column, and is checked by FrequencyEdited when editing finishes.
QLineEdit* TfBatch::NewFrequencyEdit(const char* name) {
    auto* edit = Named(new QLineEdit(this), name);
    InstallTextRule(edit, TextRule::Frequency);
    edit->setMaxLength(FindChannelField(ColRxFreq)->length);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(90);
    // editingFinished comes on Enter or when the field loses the focus.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { FrequencyEdited(edit); });
    return edit;
}

// The button group makes the radio buttons in it exclusive; `checked` sets the one that starts
// selected.
QRadioButton* TfBatch::NewRadio(const char* name, const char* caption, QButtonGroup* group, bool checked) {
    auto* button = Named(new QRadioButton(caption, this), name);
    group->addButton(button);
    button->setChecked(checked);
    return button;
}

// Holds the session by reference, so the window must not outlive it.
TfBatch::TfBatch(DocumentSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName("fBatch");
    setWindowTitle(".");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(FixedSizeEditorProperty, true);
    // Picks a number from 0 to n-1 using the window's own engine, so n must be at least 1.
    // RunBatch receives it for the random tones.
    random_ = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); };

    // Each exclusive set of radio buttons gets its own button group, owned by the window.
    auto group = [this] { return new QButtonGroup(this); };

    // Range
    QGroupBox* bound = NewGroup("cgBound", "Bound:", this);
    auto* range = new QGridLayout(bound);
    QButtonGroup* rangeGroup = group();
    cxAll = NewRadio("cxAll", "All Channel", rangeGroup, true);
    cxChs = NewRadio("cxChs", "Channel", rangeGroup, false);
    // From and To get their ranges in FormShow, from the document's channel count.
    cxFrom = Named(new ClampingSpinBox(this), "cxFrom");
    cxTo = Named(new ClampingSpinBox(this), "cxTo");
    cxClear = Named(new QCheckBox("Clear Data", this), "cxClear");
    range->addWidget(cxAll, 0, 0);
    range->addWidget(cxClear, 0, 2, 1, 2);
    range->addWidget(cxChs, 1, 0);
    range->addWidget(NewLabel("lFrom", "From", this), 1, 1);
    range->addWidget(cxFrom, 1, 2);
    range->addWidget(NewLabel("lTo", "To", this), 1, 3);
    range->addWidget(cxTo, 1, 4);

    // Receive frequency
    QGroupBox* rxBox = NewGroup("cgRx", "RX Freq.", this);
    auto* rx = new QGridLayout(rxBox);
    cxRx_freq = NewFrequencyEdit("cxRx_freq");
    cxRx_Step = NewFrequencyEdit("cxRx_Step");
    QButtonGroup* rxDirection = group();
    cxRx_asc = NewRadio("cxRx_asc", "ASC", rxDirection, true);
    cxRx_dec = NewRadio("cxRx_dec", "DESC", rxDirection, false);
    rx->addWidget(NewLabel("lRx_freq", "Begin Freq.(MHz)", this), 0, 0);
    rx->addWidget(cxRx_freq, 0, 1);
    rx->addWidget(NewLabel("lRx_Step", "Step Freq.(MHz)", this), 1, 0);
    rx->addWidget(cxRx_Step, 1, 1);
    rx->addWidget(cxRx_asc, 1, 2);
    rx->addWidget(cxRx_dec, 1, 3);

    // Transmit frequency
    QGroupBox* txBox = NewGroup("cgTx", "TX Freq.", this);
    auto* tx = new QGridLayout(txBox);
    QButtonGroup* txMode = group();
    cxTx_def = NewRadio("cxTx_def", "Default", txMode, true);
    cxTx_Exc = NewRadio("cxTx_Exc", "Excursion Freq.(MHz)", txMode, false);
    cxTx_Self = NewRadio("cxTx_Self", "Begin Freq.(MHz)", txMode, false);
    cxExc_Freq = NewFrequencyEdit("cxExc_Freq");
    QButtonGroup* dup = group();
    cxDup_add = NewRadio("cxDup_add", "+Dup", dup, true);
    cxDup_Dec = NewRadio("cxDup_Dec", "-Dup", dup, false);
    cxTx_Freq = NewFrequencyEdit("cxTx_Freq");
    cxTx_step = NewFrequencyEdit("cxTx_step");
    QButtonGroup* txDirection = group();
    cxTx_asc = NewRadio("cxTx_asc", "ASC", txDirection, true);
    cxTx_dec = NewRadio("cxTx_dec", "DESC", txDirection, false);
    tx->addWidget(cxTx_def, 0, 0);
    tx->addWidget(cxTx_Exc, 1, 0);
    tx->addWidget(cxExc_Freq, 1, 1);
    tx->addWidget(cxDup_add, 1, 2);
    tx->addWidget(cxDup_Dec, 1, 3);
    tx->addWidget(cxTx_Self, 2, 0);
    tx->addWidget(cxTx_Freq, 2, 1);
    tx->addWidget(NewLabel("lTx_step", "Step Freq.(MHz)", this), 3, 0, Qt::AlignRight);
    tx->addWidget(cxTx_step, 3, 1);
    tx->addWidget(cxTx_asc, 3, 2);
    tx->addWidget(cxTx_dec, 3, 3);

    // Receive tone
    QGroupBox* rxToneBox = NewGroup("cgRxDcts", "RX QT/DQT:", this);
    auto* rxTone = new QGridLayout(rxToneBox);
    cxRx_Dcts = NewToneList("cxRx_Dcts", this);
    cxRx_Ran = Named(new QCheckBox("Random", this), "cxRx_Ran");
    cxRx_Dcts_step = NewSpace("cxRx_Dcts_step", this);
    QButtonGroup* rxToneDirection = group();
    cxRx_Dcts_asc = NewRadio("cxRx_Dcts_asc", "ASC", rxToneDirection, true);
    cxRx_Dcts_dec = NewRadio("cxRx_Dcts_dec", "DESC", rxToneDirection, false);
    rxTone->addWidget(NewLabel("lRx_Dcts", "Begin", this), 0, 0);
    rxTone->addWidget(cxRx_Dcts, 0, 1);
    rxTone->addWidget(cxRx_Ran, 0, 2, 1, 2);
    rxTone->addWidget(NewLabel("lRx_Dcts_step", "Space", this), 1, 0);
    rxTone->addWidget(cxRx_Dcts_step, 1, 1);
    rxTone->addWidget(cxRx_Dcts_asc, 1, 2);
    rxTone->addWidget(cxRx_Dcts_dec, 1, 3);

    // Transmit tone
    QGroupBox* txToneBox = NewGroup("cgTxDcts", "TX QT/DQT:", this);
    auto* txTone = new QGridLayout(txToneBox);
    QButtonGroup* txToneMode = group();
    cxTx_Dcts_def = NewRadio("cxTx_Dcts_def", "Default", txToneMode, true);
    cxTx_Dcts_self = NewRadio("cxTx_Dcts_self", "Begin", txToneMode, false);
    cxTx_Dcts = NewToneList("cxTx_Dcts", this);
    cxTx_ran = Named(new QCheckBox("Random", this), "cxTx_ran");
    cxTx_Dcts_step = NewSpace("cxTx_Dcts_step", this);
    QButtonGroup* txToneDirection = group();
    cxTx_Dcts_asc = NewRadio("cxTx_Dcts_asc", "ASC", txToneDirection, true);
    cxTx_Dcts_dec = NewRadio("cxTx_Dcts_dec", "DESC", txToneDirection, false);
    txTone->addWidget(cxTx_Dcts_def, 0, 0, 1, 2);
    txTone->addWidget(cxTx_Dcts_self, 1, 0);
    txTone->addWidget(cxTx_Dcts, 1, 1);
    txTone->addWidget(cxTx_ran, 1, 2, 1, 2);
    txTone->addWidget(NewLabel("lTx_Dcts_step", "Space", this), 2, 0);
    txTone->addWidget(cxTx_Dcts_step, 2, 1);
    txTone->addWidget(cxTx_Dcts_asc, 2, 2);
    txTone->addWidget(cxTx_Dcts_dec, 2, 3);

    // Common settings
    QGroupBox* common = NewGroup("cgOther", "", this);
    auto* other = new QGridLayout(common);
    cxPower = NewList("cxPower", Items(ColPower), this);
    // Transmit power and W/N start at their second item.
    cxPower->setCurrentIndex(1);
    cxWn = NewList("cxWn", Items(ColWide), this);
    cxWn->setCurrentIndex(1);
    cxApro = NewList("cxApro", OfferedItems(ColVoiceMode), this);
    cxName = Named(new QLineEdit(this), "cxName");
    cxName->setMaxLength(FindChannelField(ColName)->length);
    InstallTextRule(cxName, TextRule::Name, true);
    cxUse_Chs = Named(new QCheckBox("Use Channel", this), "cxUse_Chs");
    cxBclo = Named(new QCheckBox("Busy Lock", this), "cxBclo");
    cxScan = Named(new QCheckBox("Scan Add", this), "cxScan");
    cxVox = Named(new QCheckBox("Vox", this), "cxVox");
    cxTxRev = Named(new QCheckBox("Epilogue", this), "cxTxRev");
    // Epilogue starts checked, unlike the other check boxes.
    cxTxRev->setChecked(true);
    other->addWidget(NewLabel("lPower", "TX Power", this), 0, 0);
    other->addWidget(cxPower, 0, 1);
    other->addWidget(NewLabel("lWn", "W/N", this), 0, 2);
    other->addWidget(cxWn, 0, 3);
    other->addWidget(NewLabel("lApro", "Voice Mode", this), 1, 0);
    other->addWidget(cxApro, 1, 1);
    other->addWidget(NewLabel("lName", "Name", this), 1, 2);
    other->addWidget(cxName, 1, 3);
    other->addWidget(cxUse_Chs, 2, 3);
    other->addWidget(cxBclo, 3, 0);
    other->addWidget(cxScan, 3, 1);
    other->addWidget(cxVox, 3, 2);
    other->addWidget(cxTxRev, 3, 3);

    // The window is a plain QWidget rather than a QDialog, so it builds its own buttons instead of
    // using OkCancelButtons.
    auto* btnOk = Named(new QPushButton("&Ok", this), "btnOk");
    auto* btnCancel = Named(new QPushButton("&Cancel", this), "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(bound, 0, 0);
    grid->addWidget(rxBox, 1, 0);
    grid->addWidget(txBox, 2, 0);
    grid->addWidget(rxToneBox, 0, 1);
    grid->addWidget(txToneBox, 1, 1);
    grid->addWidget(common, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOk, &QPushButton::clicked, this, &TfBatch::btnOkClick);
    // Cancel closes the parent when there is one, otherwise this window.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (parentWidget()) parentWidget()->close(); else close();
    });
    // toggled fires for the button that is turned off as well as the one turned on, so a handler
    // can run twice per switch. The handlers only read the current states, so the outcome is the
    // same.
    for (QRadioButton* b : {cxAll, cxChs}) connect(b, &QRadioButton::toggled, this, &TfBatch::cxAllClick);
    for (QRadioButton* b : {cxTx_def, cxTx_Exc, cxTx_Self}) connect(b, &QRadioButton::toggled, this, &TfBatch::cxTx_defClick);
    for (QRadioButton* b : {cxTx_Dcts_def, cxTx_Dcts_self})
        connect(b, &QRadioButton::toggled, this, &TfBatch::cxTx_Dcts_defClick);
    // The TX random box also decides whether the TX tone stepping controls are enabled.
    connect(cxTx_ran, &QCheckBox::toggled, this, &TfBatch::cxTx_Dcts_defClick);
    for (QCheckBox* b : {cxRx_Ran, cxClear}) connect(b, &QCheckBox::toggled, this, &TfBatch::cxRx_RanClick);
    // An entered "From" is held to at most "To" (a "To" below "From" stays, and then writes nothing).
    connect(cxFrom, &QSpinBox::editingFinished, this, [this] {
        if (cxFrom->value() > cxTo->value()) cxFrom->setValue(cxTo->value());
    });
}

void TfBatch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow runs only on the first show; showing the window again, after a minimise for
    // example, keeps what the user entered.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfBatch::FormShow() {
    // The captions are translated before the fields get their values.
    ApplyLanguage(this, false);
    // The begins come from the document's defaults; steps and the offset start at 0.
    const BatchOptions defaults = DefaultBatchOptions(session_.Doc());
    cxRx_freq->setText(Q(FormatFrequency(defaults.rxBegin)));
    cxTx_Freq->setText(Q(FormatFrequency(defaults.txBegin)));
    // Only the two begins remember an accepted value, which a refused entry brings back.
    for (QLineEdit* begin : {cxRx_freq, cxTx_Freq}) begin->setProperty(AcceptedBegin, begin->text());
    for (QLineEdit* step : {cxRx_Step, cxExc_Freq, cxTx_step}) step->setText(Q(FormatFrequency(0)));
    const int count = session_.Doc().ChannelCount;
    // With 128 channels, To becomes 128 and From 1, each held within 1 to 128.
    cxTo->setRange(1, count);
    cxTo->setValue(count);
    cxFrom->setRange(1, count);
    cxFrom->setValue(1);
    // Setting the states above fires no toggled signal for a button already in that state, so each
    // handler runs once here to set the enabled controls.
    cxAllClick();
    cxTx_defClick();
    cxTx_Dcts_defClick();
    cxRx_RanClick();
}

// From and To can be edited only while "Channel" is chosen.
void TfBatch::cxAllClick() {
    cxFrom->setEnabled(cxChs->isChecked());
    cxTo->setEnabled(cxChs->isChecked());
}

// Excursion enables the offset and its +/- direction; Begin enables the TX begin, step and
// direction; Default disables both sets.
void TfBatch::cxTx_defClick() {
    const bool excursion = cxTx_Exc->isChecked(), begin = cxTx_Self->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cxExc_Freq, cxDup_add, cxDup_Dec}) w->setEnabled(excursion);
    for (QWidget* w : std::initializer_list<QWidget*>{cxTx_Freq, cxTx_step, cxTx_asc, cxTx_dec}) w->setEnabled(begin);
}

// Random can be ticked only with an own TX tone, and the tone stepping controls work only with an
// own tone that is not random.
void TfBatch::cxTx_Dcts_defClick() {
    const bool own = cxTx_Dcts_self->isChecked();
    cxTx_ran->setEnabled(own);
    const bool stepping = own && !cxTx_ran->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cxTx_Dcts, cxTx_Dcts_step, cxTx_Dcts_asc, cxTx_Dcts_dec})
        w->setEnabled(stepping);
}

// A random RX tone disables the begin tone, its space and its direction.
void TfBatch::cxRx_RanClick() {
    const bool stepping = !cxRx_Ran->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cxRx_Dcts, cxRx_Dcts_step, cxRx_Dcts_asc, cxRx_Dcts_dec})
        w->setEnabled(stepping);
}

// A begin outside the bands is refused with the bands named, and the field
// shows the begin it had; steps and the offset above 99.995 MHz become 0.
void TfBatch::FrequencyEdited(QLineEdit* edit) {
    std::optional<double> value;
    // The RX begin is checked against the document's bands, the TX begin also against the current
    // RX begin, and any other field as a step.
    if (edit == cxRx_freq)
        value = BatchReceiveBegin(session_.Doc(), S(edit->text()));
    else if (edit == cxTx_Freq)
        value = BatchTransmitBegin(session_.Doc(), S(edit->text()), Value(cxRx_freq));
    else
        value = BatchStep(S(edit->text()));
    if (!value) {
        // The field gets back its last accepted text, and a warning names the bands.
        edit->setText(edit->property(AcceptedBegin).toString());
        ShowMsgBox(Lang().Caution, FrequencyRefusal(session_.Doc()), MsgWarning);
        return;
    }
    // An accepted value is shown again in the program's frequency format and remembered for the
    // next refusal.
    edit->setText(Q(FormatFrequency(*value)));
    edit->setProperty(AcceptedBegin, edit->text());
}

// Reads every control into the options RunBatch takes; the combo boxes give their item indexes.
BatchOptions TfBatch::Options() const {
    BatchOptions o;
    o.allChannels = cxAll->isChecked();
    o.from = cxFrom->value();
    o.to = cxTo->value();
    o.clear = cxClear->isChecked();
    // The begins are checked again here, and when the check refuses one, the bare number in the
    // field is used.
    o.rxBegin = BatchReceiveBegin(session_.Doc(), S(cxRx_freq->text())).value_or(Value(cxRx_freq));
    o.rxStep = BatchStep(S(cxRx_Step->text()));
    o.rxDescending = cxRx_dec->isChecked();
    o.txMode = cxTx_Exc->isChecked()    ? BatchOptions::TxMode::Excursion
               : cxTx_Self->isChecked() ? BatchOptions::TxMode::Begin
                                        : BatchOptions::TxMode::Default;
    o.offset = BatchStep(S(cxExc_Freq->text()));
    o.offsetMinus = cxDup_Dec->isChecked();
    o.txBegin = BatchReceiveBegin(session_.Doc(), S(cxTx_Freq->text())).value_or(Value(cxTx_Freq));  // as accepted when typed
    o.txStep = BatchStep(S(cxTx_step->text()));
    o.txDescending = cxTx_dec->isChecked();
    o.rxTone = cxRx_Dcts->currentIndex();
    o.rxToneRandom = cxRx_Ran->isChecked();
    o.rxToneSpace = cxRx_Dcts_step->value();
    o.rxToneDescending = cxRx_Dcts_dec->isChecked();
    o.txToneOwn = cxTx_Dcts_self->isChecked();
    o.txTone = cxTx_Dcts->currentIndex();
    o.txToneRandom = cxTx_ran->isChecked();
    o.txToneSpace = cxTx_Dcts_step->value();
    o.txToneDescending = cxTx_Dcts_dec->isChecked();
    o.power = cxPower->currentIndex();
    o.wide = cxWn->currentIndex();
    o.voiceMode = cxApro->currentIndex();
    o.busyLock = cxBclo->isChecked();
    o.scan = cxScan->isChecked();
    o.vox = cxVox->isChecked();
    o.epilogue = cxTxRev->isChecked();
    o.name = S(cxName->text());
    o.useChannel = cxUse_Chs->isChecked();
    return o;
}

void TfBatch::btnOkClick() {
    // A field still being edited is committed first, so FrequencyEdited checks it (and may refuse
    // it) before Options reads it.
    CommitFocusedEdit(this);
    const BatchOptions options = Options();
    // Asked once, before anything changes.
    const std::size_t overwritten = BatchOverwrites(session_.Doc(), options, [](int) { return 0; }).size();
    // The random source given to BatchOverwrites always returns 0, and only the count of channels
    // it would overwrite is used. That count fills the question, and any answer but Yes leaves the
    // document as it is.
    if (overwritten > 0 &&
        ShowMsgBox(Lang().Confirmation, S(Q(ExtraText("BatchOverwrites")).arg(overwritten)), MsgYesNo) != MsgYes)
        return;
    // The whole batch is one change to the session under the "BatchChange" name, marked as a
    // change on channels. The window stays open afterwards.
    session_.Apply(ExtraText("BatchChange"), [&](RadioDocument& doc) { RunBatch(doc, options, random_); },
                   DocumentChange::OnChannels());
}
