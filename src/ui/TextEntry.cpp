// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextEntry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include "QtText.h"

namespace {

class TextRuleValidator : public QValidator {
public:
    TextRuleValidator(TextRule rule, bool upperCase, QComboBox* list, QObject* parent)
        : QValidator(parent), rule_(rule), upperCase_(upperCase), list_(list) {}

    // QLineEdit takes the text as changed here for every kind of input.
    State validate(QString& input, int& pos) const override {
        if (list_ && list_->findText(input, Qt::MatchExactly) >= 0) return Acceptable;
        QString filtered = Q(FilterText(rule_, S(input)));
        if (upperCase_) filtered = filtered.toUpper();
        if (filtered != input) {
            // Keep the cursor after the characters before it that survived.
            pos = static_cast<int>(Q(FilterText(rule_, S(input.left(pos)))).size());
            input = filtered;
        }
        return Acceptable;
    }

private:
    TextRule rule_;
    bool upperCase_;
    QPointer<QComboBox> list_;
};

}  // namespace

void InstallTextRule(QWidget* editor, TextRule rule, bool upperCase) {
    auto* combo = qobject_cast<QComboBox*>(editor);
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
    if (!edit) return;
    edit->setValidator(new TextRuleValidator(rule, upperCase, combo, edit));
    // A text the rule had to change is set anew, which forgets that the user
    // edited it; the editors commit only edited texts, so say it again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setModified(true); });
}

void ShowText(QLineEdit* edit, const QString& text) {
    const QValidator* rule = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(rule);
}
