// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Derivation.h"
#include "core/FrequencyCodec.h"
#include "core/Globals.h"
#include "core/MacType.h"
#include "core/ModelBands.h"
#include "core/NumberText.h"
#include "ui/ApplyLanguage.h"
#include "ui/FormHelpers.h"
#include "ui/MsgBox.h"
#include "ui/Placement.h"
#include "ui/QtText.h"
#include "ui/TextEntry.h"

namespace {

// These heights add up to the dialog's fixed height in cxModelPropertiesChange.
constexpr int ModePanelHeight = 49;
constexpr int KeysPanelHeight = 41;
constexpr int RowHeight = 32;
constexpr int Chrome = 35;  // what the window adds around its panels

// Each band has two mask bits: band 1 gives 0x03, band 2 0x0C, band 3 0x30 and band 4 0xC0.
std::uint8_t BandBits(int band) { return static_cast<std::uint8_t>(3u << (2 * (band - 1))); }

// Text that does not parse, including empty text, counts as 0.
double Number(const QLineEdit* edit) {
    double v = 0;
    return TryParseFloat(S(edit->text()), v) ? v : 0;
}
double Number(const QString& text) {
    double v = 0;
    return TryParseFloat(S(text), v) ? v : 0;
}
QString Mhz(double mhz) { return Q(FormatFrequency(mhz)); }

}  // namespace

TfModel::TfModel(const RadioDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setObjectName("fModel");
    setWindowTitle("Model Information");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* pMode = Named(new QWidget(this), "pMode");
    pMode->setFixedHeight(ModePanelHeight);
    auto* modeRow = new QHBoxLayout(pMode);
    modeRow->addWidget(NewLabel("Label1", "Model Type", this));
    cxModel = Named(new QComboBox(this), "cxModel");
    cxModel->setProperty(ListTagProperty, TagNeverTranslated);
    cxModel->setMinimumWidth(160);
    modeRow->addWidget(cxModel, 1);
    column->addWidget(pMode);

    // The hidden label's translated text becomes the prefix of each visible row's label.
    lRang = NewLabel("lRang", "Freq. Rang", this);
    lRang->hide();
    for (int n = 1; n <= 4; ++n) {
        BandRow& row = rows_[n - 1];
        const QString suffix = QString::number(n);
        row.panel = new QWidget(this);
        row.panel->setObjectName("pRang" + suffix);
        row.panel->setFixedHeight(RowHeight);
        auto* line = new QHBoxLayout(row.panel);
        line->setContentsMargins(9, 2, 9, 2);
        row.label = new QLabel("Freq. Rang-" + suffix, row.panel);
        row.label->setObjectName("lFreq_" + suffix);
        row.label->setMinimumWidth(90);
        row.low = new QLineEdit(row.panel);
        row.low->setObjectName("cxFreq_" + suffix + "L");
        row.high = new QLineEdit(row.panel);
        row.high->setObjectName("cxFreq_" + suffix + "H");
        for (QLineEdit* edit : {row.low, row.high}) {
            edit->setMaxLength(10);
            edit->setFixedWidth(90);
            InstallTextRule(edit, TextRule::Frequency);
        }
        auto* dash = new QLabel("---", row.panel);
        dash->setObjectName("lDash" + suffix);
        row.use = new QCheckBox(row.panel);
        row.use->setObjectName("cxUse_" + suffix);
        row.use->setProperty("tag", n - 1);
        row.select = new QRadioButton(row.panel);
        row.select->setObjectName("cxSel_" + suffix);
        row.select->setProperty("tag", n);
        row.select->setAutoExclusive(false);  // exclusive through cxSel_1Click, as the check boxes
        line->addWidget(row.label);
        line->addWidget(row.low);
        line->addWidget(dash);
        line->addWidget(row.high);
        line->addWidget(row.use);
        line->addWidget(row.select);
        line->addStretch(1);
        column->addWidget(row.panel);

        connect(row.use, &QCheckBox::toggled, this, [this, n] { cxUse_1PropertiesChange(n); });
        connect(row.select, &QRadioButton::clicked, this, [this, n] { cxSel_1Click(n); });
        // Leaving either edge field passes both typed edges through EdgeEdited, which corrects
        // them.
        connect(row.low, &QLineEdit::editingFinished, this, [this, n] { EdgeEdited(n, true); });
        connect(row.high, &QLineEdit::editingFinished, this, [this, n] { EdgeEdited(n, false); });
    }
    column->addStretch(1);

    auto* pKeys = Named(new QWidget(this), "pKeys");
    pKeys->setFixedHeight(KeysPanelHeight);
    auto* keys = new QHBoxLayout(pKeys);
    keys->addStretch(1);
    auto* btnOk = Named(new QPushButton("&Ok", this), "btnOk");
    auto* btnCancel = Named(new QPushButton("&Cancel", this), "btnCancel");
    btnOk->setDefault(true);
    keys->addWidget(btnOk);
    keys->addWidget(btnCancel);
    column->addWidget(pKeys);

    connect(cxModel, &QComboBox::currentIndexChanged, this, &TfModel::cxModelPropertiesChange);
    connect(btnOk, &QPushButton::clicked, this, &TfModel::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfModel::showEvent(QShowEvent* event) {
    // FormShow runs only once, before the base showEvent. Centring happens on every show.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
    CentreOnMainWindow(this);
}

void TfModel::FormShow() {
    ApplyLanguage(this, false);
    std::vector<std::string> names;
    MacList().GetNames(names);
    cxModel->clear();  // runs no set-up: no model is chosen yet
    for (const std::string& name : names) cxModel->addItem(Q(name));
    // Choosing the model fires cxModelPropertiesChange, which resets the rows to the model's
    // defaults. That is why the image's bands are loaded only after this.
    cxModel->setCurrentIndex(cxModel->findText(Q(doc_.ModelName)));
    // A model name that is not in the list falls back to the first model.
    if (cxModel->currentIndex() < 0 && cxModel->count() > 0) cxModel->setCurrentIndex(0);
    // updating_ stops cxUse_1PropertiesChange from reverting rows while the check boxes are set.
    updating_ = true;
    LoadBandsFromImage(StoredBandMask(doc_.Image));
    UpdateEnabledStates();
    accepted_ = false;
    updating_ = false;
}

void TfModel::cxModelPropertiesChange() {
    // Empty or unknown model names leave the rows as they are.
    if (cxModel->currentText().isEmpty()) return;
    const TMacType* model = MacList().FindByName(S(cxModel->currentText()));
    if (!model) return;
    updating_ = true;
    fullMask_ = model->FullMask;
    defaultMask_ = model->DefaultMask;
    code_ = model->Code;
    const bool equal = defaultMask_ == fullMask_;

    int shown = 0;
    for (int n = 1; n <= 4; ++n) {
        BandRow& row = rows_[n - 1];
        const int i = n - 1;
        // A band is supported when any of its two bits is in the full mask.
        const bool supported = fullMask_ & BandBits(n);
        row.panel->setVisible(model->GetBandShown(i) == 1);
        // Visible rows are numbered consecutively. If band 2 is hidden, band 3 is labelled with
        // the number 2.
        if (model->GetBandShown(i) == 1) row.label->setText(lRang->text() + QString::number(++shown));
        row.select->setEnabled(supported);
        row.use->setChecked((defaultMask_ & fullMask_) & BandBits(n));
        // A model shows either check boxes or radio buttons, never both.
        row.use->setVisible(model->ShowBandChecks == 1);
        row.select->setVisible(model->ShowBandChecks == 0);

        const TBand limit = model->GetBandLimit(i);
        // EdgeEdited parses these tooltips back as the band's lower and upper limits.
        row.low->setToolTip(WithHint(row.low, Mhz(limit.Lo)));
        row.high->setToolTip(WithHint(row.high, Mhz(limit.Hi)));
        const auto [editLow, editHigh] = model->GetBandEdit(i);
        row.low->setReadOnly(editLow != 1);
        row.high->setReadOnly(editHigh != 1);
        // The check box is enabled only when both edges are editable.
        row.use->setEnabled(editLow == 1 && editHigh == 1);
        const TBand initial = model->GetBand(i, equal);
        // The "low-high" tooltip keeps the model's initial band, so cxUse_1PropertiesChange can
        // restore it.
        row.label->setToolTip(Mhz(initial.Lo) + "-" + Mhz(initial.Hi));
        row.low->setText(Mhz(initial.Lo));
        row.high->setText(Mhz(initial.Hi));
    }
    // setChecked emits no clicked signal, so cxSel_1Click does not run here.
    if (model->ShowBandChecks == 0)
        for (int n = 4; n >= 1; --n)
            if (defaultMask_ & BandBits(n)) rows_[n - 1].select->setChecked(true);
    // For example, three visible rows give 49 + 41 + 35 + 3 * 32 = 221 pixels.
    setFixedHeight(ModePanelHeight + KeysPanelHeight + Chrome + shown * RowHeight);
    UpdateEnabledStates();
    updating_ = false;
}

void TfModel::UpdateEnabledStates() {
    for (BandRow& row : rows_) {
        row.low->setEnabled(row.use->isChecked());
        row.high->setEnabled(row.use->isChecked());
        // In check mode the radio button is hidden, so a band whose check box is disabled hides
        // that box too.
        if (row.select->isHidden()) row.use->setVisible(row.use->isEnabled());
    }
}

// The bands the image holds: a band in the mask is checked and shows its
// limits from the band table.
void TfModel::LoadBandsFromImage(std::uint8_t mask) {
    for (int n = 1; n <= 4; ++n) {
        BandRow& row = rows_[n - 1];
        // Unchecked bands keep the model defaults that were just shown.
        row.use->setChecked(mask & BandBits(n));
        if (!row.use->isChecked()) continue;
        const TBand stored = StoredBand(doc_.Image, n - 1);
        row.low->setText(Mhz(stored.Lo));
        row.high->setText(Mhz(stored.Hi));
    }
}

void TfModel::cxUse_1PropertiesChange(int band) {
    if (updating_) return;
    BandRow& row = rows_[band - 1];
    const bool on = row.use->isChecked();
    row.low->setEnabled(on);
    row.high->setEnabled(on);
    // Checking a band only enables its fields. Only unchecking changes their text.
    if (on) return;
    // Unchecked: back to the initial values of the model set-up.
    const QString initial = row.label->toolTip();
    // The tooltip is split at its first '-'. For example, "136-174" gives "136" and, from mid with
    // up to 8 characters, "174".
    const int dash = static_cast<int>(initial.indexOf('-'));
    row.low->setText(Mhz(Number(initial.left(dash))));
    row.high->setText(Mhz(Number(initial.mid(dash + 1, 8))));
}

void TfModel::cxSel_1Click(int band) {
    for (int n = 1; n <= 4; ++n) {
        // The check boxes follow the selection, because btnOkClick builds the mask from them even
        // when they are hidden.
        rows_[n - 1].use->setChecked(n == band);
        rows_[n - 1].select->setChecked(n == band);
    }
}

void TfModel::EdgeEdited(int band, bool low) {
    BandRow& row = rows_[band - 1];
    // The limits come back from the tooltips that cxModelPropertiesChange set. The corrected edges
    // are written into both fields.
    const double minLo = Number(row.low->toolTip()), maxHi = Number(row.high->toolTip());
    const BandEdges typed{Number(row.low), Number(row.high)};
    const BandEdges e = low ? LowEdgeEdited(typed, minLo, maxHi) : HighEdgeEdited(typed, minLo, maxHi);
    row.low->setText(Mhz(e.lo));
    row.high->setText(Mhz(e.hi));
}

void TfModel::btnOkClick() {
    accepted_ = false;
    std::uint8_t mask = 0;
    std::array<TBand, Layout::Bands> bands{};
    for (int n = 1; n <= 4; ++n) {
        const BandRow& row = rows_[n - 1];
        if (!row.use->isChecked()) continue;
        // This gives the same two bits as BandBits. For example, bands 1 and 3 give 0x33.
        mask |= static_cast<std::uint8_t>(1u << (2 * (n - 1)));
        // Unchecked bands stay zero in the array.
        bands[n - 1] = {Number(row.low), Number(row.high)};
    }
    // Bands the model does not support are dropped. If none remain, a warning is shown and the
    // dialog stays open with accepted_ false.
    mask &= fullMask_;
    if (mask == 0) {
        ShowMsgBox(Lang().Caution, Lang().ErrRange, MsgWarning);
        return;
    }
    // chosen_ is set before accept, so it is ready once the dialog returns.
    chosen_ = {code_, mask, bands};
    accepted_ = true;
    accept();
}
