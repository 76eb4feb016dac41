// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message of the program goes through ShowMsgBox. Tests replace the
// answerer so that no box ever blocks, and see each message on the way.

#include <QString>
#include <functional>
#include <string>

enum MsgKind : int {
    MsgInfo = 1,          // OK; returns 1
    MsgYesNo = 2,         // returns MsgYes or MsgNo
    MsgRetryCancel = 22,  // returns MsgRetry or MsgCancel
    MsgWarning = 10,      // OK with the warning icon: a report of a failure; returns 1
    MsgYesNoCancel = 23,  // returns MsgYes, MsgNo or MsgCancel; Escape and closing the box mean Cancel
    MsgNoYes = 24,        // as MsgYesNo with No as the default answer, for a question whose Yes loses data
    MsgWarningSaveLog = 25,  // MsgWarning with a "Save Log..." button: returns MsgOk or MsgSaveLog
    MsgError = -1,        // the error box of a failed command; returns 1
};
enum MsgResult : int { MsgOk = 1, MsgCancel = 2, MsgRetry = 4, MsgYes = 6, MsgNo = 7, MsgSaveLog = 8 };

inline bool IsQuestion(int kind) {
    return kind == MsgYesNo || kind == MsgRetryCancel || kind == MsgYesNoCancel || kind == MsgNoYes;
}

struct ShownMessage {
    QString title;
    QString text;
    int kind;
    QString details = {};  // behind the box's "Show Details..."
};

int ShowMsgBox(const std::string& title, const std::string& text, int kind, const std::string& details = {});
// The program's error box: the error's text, with the application title.
void ShowErrorBox(const std::string& text);

using MsgBoxAnswerer = std::function<int(const ShownMessage&)>;
// Replaces the real boxes; an empty function restores them.
void SetMsgBoxAnswerer(MsgBoxAnswerer answerer);
