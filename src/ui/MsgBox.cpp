// SPDX-License-Identifier: GPL-3.0-or-later
#include "MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "QtText.h"
#include "files/SetLanguage.h"

namespace {

// Empty until a test installs an answerer; while it is empty, the real boxes are shown.
MsgBoxAnswerer& Answerer() {
    static MsgBoxAnswerer answerer;
    return answerer;
}

int ShowRealBox(const ShownMessage& m) {
    // The box is parented to the active window, which is null when no window of the program is
    // active.
    QWidget* parent = QApplication::activeWindow();
    // A yes/no question with details needs a box object, because the static question() call cannot
    // take detailed text.
    if (!m.details.isEmpty() && m.kind == MsgYesNo) {
        QMessageBox box(QMessageBox::Question, m.title, m.text, QMessageBox::Yes | QMessageBox::No, parent);
        box.setDetailedText(m.details);
        return box.exec() == QMessageBox::Yes ? MsgYes : MsgNo;
    }
    switch (m.kind) {
        case MsgInfo:
            QMessageBox::information(parent, m.title, m.text);
            return MsgOk;
        case MsgYesNo:
            // Any answer but Yes counts as No.
            return QMessageBox::question(parent, m.title, m.text, QMessageBox::Yes | QMessageBox::No) ==
                           QMessageBox::Yes
                       ? MsgYes
                       : MsgNo;
        case MsgRetryCancel: {
            QMessageBox box(QMessageBox::Question, m.title, m.text, QMessageBox::Retry | QMessageBox::Cancel, parent);
            return box.exec() == QMessageBox::Retry ? MsgRetry : MsgCancel;
        }
        case MsgYesNoCancel: {
            QMessageBox box(QMessageBox::Question, m.title, m.text,
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
            // Enter answers Yes, while Escape and closing the box answer Cancel.
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            const int answer = box.exec();
            return answer == QMessageBox::Yes ? MsgYes : answer == QMessageBox::No ? MsgNo : MsgCancel;
        }
        case MsgNoYes: {
            QMessageBox box(QMessageBox::Question, m.title, m.text, QMessageBox::Yes | QMessageBox::No, parent);
            // No is both the default and the escape button, so neither Enter nor Escape can answer
            // Yes.
            box.setDefaultButton(QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            return box.exec() == QMessageBox::Yes ? MsgYes : MsgNo;
        }
        case MsgWarning:
        case MsgWarningSaveLog: {
            QMessageBox box(QMessageBox::Warning, m.title, m.text, QMessageBox::Ok, parent);
            if (!m.details.isEmpty()) box.setDetailedText(m.details);
            QPushButton* save =
                m.kind == MsgWarningSaveLog ? box.addButton(Q(ExtraText("SaveLog")), QMessageBox::ActionRole) : nullptr;
            box.setDefaultButton(QMessageBox::Ok);
            box.exec();
            // MsgSaveLog only when the added button was the one pressed; OK and closing the box
            // give MsgOk.
            return save && box.clickedButton() == save ? MsgSaveLog : MsgOk;
        }
        case MsgError:
            QMessageBox::critical(parent, m.title, m.text);
            return MsgOk;
        // Show lets only the kinds handled above get this far.
        default:
            return MsgOk;
    }
}

int Show(const ShownMessage& m) {
    // A kind outside MsgKind returns MsgOk before the answerer is called, so a test answerer never
    // sees it.
    const bool known = m.kind == MsgInfo || m.kind == MsgWarning || m.kind == MsgWarningSaveLog || m.kind == MsgError ||
                       IsQuestion(m.kind);
    if (!known) return MsgOk;  // any other kind shows nothing
    return Answerer() ? Answerer()(m) : ShowRealBox(m);
}

}  // namespace

int ShowMsgBox(const std::string& title, const std::string& text, int kind, const std::string& details) {
    // With no details given, the box has no "Show Details..." part.
    return Show({Q(title), Q(text), kind, Q(details)});
}

// The title is the application's name.
void ShowErrorBox(const std::string& text) { Show({QApplication::applicationName(), Q(text), MsgError}); }

void SetMsgBoxAnswerer(MsgBoxAnswerer answerer) { Answerer() = std::move(answerer); }
