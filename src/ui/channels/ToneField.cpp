// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToneField.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

#include "ChannelLists.h"
#include "ToneOption.h"
#include "core/ToneCodec.h"
#include "ui/ModalRunner.h"
#include "ui/QtText.h"
#include "ui/TextEntry.h"

namespace {

// The modified flag is cleared first, so a later editingFinished without new typing does not
// commit again. Blank text returns to item 0 with its own text. Text equal to item 0 is kept as it
// is, and anything else is rewritten by NormalizeTone.
void Normalise(QComboBox* list) {
    list->lineEdit()->setModified(false);
    const QString text = list->currentText().trimmed();
    if (text.isEmpty()) {
        list->setCurrentIndex(0);
        list->setEditText(list->itemText(0));
    } else if (text != list->itemText(0)) {
        list->setEditText(Q(NormalizeTone(S(text))));
    }
}

// Opens the picker on a double-click into the list's text.
class PickerOpener : public QObject {
public:
    PickerOpener(QComboBox* list, std::function<void()> commit)
        : QObject(list), list_(list), commit_(std::move(commit)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The double-click is consumed even when the picker is cancelled, so the line edit does
        // not also act on it. Committing happens only when a tone was picked.
        if (event->type() != QEvent::MouseButtonDblClick || !list_->isEnabled()) return false;
        TfToneOption picker(list_->window());
        picker.SetCurrentTone(list_->currentText());
        RunModal(picker);
        if (!picker.SelectedTone.isEmpty()) {
            list_->setEditText(picker.SelectedTone);
            commit_();
        }
        return true;
    }

private:
    QComboBox* list_;
    std::function<void()> commit_;
};

}  // namespace

void SetUpToneField(QComboBox* list, std::function<void()> committed) {
    FillToneList(list);
    InstallTextRule(list, TextRule::Tone);
    // Three paths share this commit. One is choosing a list item. Another is typing followed by
    // Enter or leaving the field, which counts only if the text was modified. The last is a tone
    // taken from the picker.
    auto commit = [list, committed] {
        Normalise(list);
        committed();
    };
    // The filter is parented to the list and so is deleted with it.
    list->lineEdit()->installEventFilter(new PickerOpener(list, commit));
    QObject::connect(list, &QComboBox::activated, list, commit);
    QObject::connect(list->lineEdit(), &QLineEdit::editingFinished, list, [list, commit] {
        if (list->lineEdit()->isModified()) commit();
    });
}
