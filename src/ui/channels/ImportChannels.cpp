// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportChannels.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "ui/ApplyLanguage.h"
#include "ui/FormHelpers.h"
#include "ui/MsgBox.h"
#include "ui/Placement.h"
#include "ui/QtText.h"

namespace {
// A message box holds this many notes; the rest are counted.
constexpr int NotesShown = 15;

// Each arg call fills the lowest-numbered placeholder still left, so a text's %1, %2 and %3 take
// a, b and c in that order. The unused numbers default to zero, so the same helper serves texts
// with one, two or three numbers.
std::string Filled(const std::string& key, int a, int b = 0, int c = 0) {
    return S(Q(ExtraText(key)).arg(a).arg(b).arg(c));
}

// Writes each note on its own line, up to NotesShown of them. A longer list ends with one
// "MoreNotes" line counting the rest. For example, 20 notes give 15 note lines and a line counting
// 5.
std::string NotesText(const ImportPlan& plan) {
    std::string text;
    int shown = 0;
    for (const ImportNote& note : plan.notes) {
        // The post-increment compares the old count. The check therefore first matches on the
        // sixteenth note, after exactly 15 have been written, and the loop stops there.
        if (shown++ == NotesShown) {
            text += Filled("MoreNotes", static_cast<int>(plan.notes.size()) - NotesShown) + "\n";
            break;
        }
        text += NoteText(note) + "\n";
    }
    return text;
}
}  // namespace

TfImportChannels::TfImportChannels(int current, int channels, QWidget* parent) : QDialog(parent) {
    setObjectName("fImportChannels");
    setWindowTitle("Import Channels");
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    rbByNumber = new QRadioButton("Into the channels the list names", this);
    rbByNumber->setObjectName("rbByNumber");
    rbFromChannel = new QRadioButton("In list order from channel", this);
    rbFromChannel->setObjectName("rbFromChannel");
    seFirst = new QSpinBox(this);
    seFirst->setObjectName("seFirst");
    seFirst->setRange(1, channels);
    // The spin box covers the document's channels, and the offered channel is clamped into that
    // range. For example, current 0 with 200 channels offers 1, and current 250 offers 200.
    seFirst->setValue(std::clamp(current, 1, channels));
    rbFirstFree = new QRadioButton("Into the first free channels", this);
    rbFirstFree->setObjectName("rbFirstFree");
    rbByNumber->setChecked(true);
    seFirst->setEnabled(false);
    // The toggled signal passes the new checked state straight to setEnabled. The first-channel
    // box is therefore editable only while list order is chosen, which matches its disabled start
    // under the default placement by number.
    connect(rbFromChannel, &QRadioButton::toggled, seFirst, &QSpinBox::setEnabled);
    choices->addWidget(rbByNumber, 0, 0, 1, 2);
    choices->addWidget(rbFromChannel, 1, 0);
    choices->addWidget(seFirst, 1, 1);
    choices->addWidget(rbFirstFree, 2, 0, 1, 2);
    layout->addLayout(choices);
    layout->addWidget(OkCancelButtons(this));
}

// Translation and centring run on the first show only. A dialog that is shown again keeps its
// texts and any position the user gave it.
void TfImportChannels::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    ApplyLanguage(this, false);
    CentreOnMainWindow(this);
}

// The ByNumber placement is the fallback whenever neither of the other two buttons is checked.
Placement TfImportChannels::ChosenPlacement() const {
    if (rbFromChannel->isChecked()) return Placement::FromChannel;
    if (rbFirstFree->isChecked()) return Placement::FirstFree;
    return Placement::ByNumber;
}

int TfImportChannels::FirstChannel() const { return seFirst->value(); }

// Nothing is imported when the plan has no channels. Otherwise at most one yes/no question comes
// before ApplyImport: either the refusal question or the question about replacing channels. Any
// answer other than Yes returns false with the document untouched.
bool ApplyImportAsked(RadioDocument& doc, const ImportPlan& plan, bool summary) {
    const std::string notes = NotesText(plan);
    if (plan.channels.empty()) {
        // Refusal notes go before the warning only when rows were refused; otherwise the warning
        // stands alone.
        ShowMsgBox(Lang().Caution, (plan.Refused() ? notes + "\n" : std::string()) + ExtraText("NothingToImport"), MsgWarning);
        return false;
    }
    // Before anything changes: the rows refused and, for an import, the channels
    // holding data that it replaces, in one question.
    const std::vector<int> replaced = summary ? ChannelsReplaced(doc, plan) : std::vector<int>{};
    // The replaced channels are written as ranges. For example, {1, 2, 3, 7} becomes "1-3, 7" in
    // the ImportReplaces text. Without a summary, the list is empty and this line adds nothing.
    const std::string replaces = replaced.empty() ? "" : S(Q(ExtraText("ImportReplaces")).arg(Q(ChannelRanges(replaced)))) + "\n";
    if (plan.Refused()) {
        const std::string question = Filled("RowsRefused", plan.Refused());
        if (ShowMsgBox(Lang().Confirmation, notes + "\n" + replaces + question, MsgYesNo) != MsgYes) return false;
    } else if (!replaced.empty() && ShowMsgBox(Lang().Confirmation, replaces + ExtraText("GoOn"), MsgYesNo) != MsgYes) {
        return false;
    }
    ApplyImport(doc, plan);
    // When rows were refused, the notes already appeared in the question, so the closing message
    // carries only the counts of channels, repairs and refusals.
    if (summary || !plan.notes.empty()) {
        const std::string done =
            Filled("ImportDone", static_cast<int>(plan.channels.size()), plan.Repaired(), plan.Refused());
        ShowMsgBox(Lang().Confirmation, (plan.Refused() ? std::string() : notes) + done, MsgInfo);
    }
    return true;
}
