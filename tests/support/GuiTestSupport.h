// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for window tests: scripted answers to message boxes, file dialogs
// and modal dialogs, so that no test ever waits on a modal.

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <fstream>
#include <functional>
#include <string>

#include "ui/FileDialogs.h"
#include "ui/ModalRunner.h"
#include "ui/MsgBox.h"

// Records every message and answers from a queue; an unexpected question is
// answered No (or Cancel where it is offered) and noted.
class ScriptedMessages {
public:
    ScriptedMessages() {
        SetMsgBoxAnswerer([this](const ShownMessage& m) {
            shown.append(m);
            if (IsQuestion(m.kind)) {
                if (answers.empty()) {
                    unexpected.append(m.text);
                    return m.kind == MsgYesNo || m.kind == MsgNoYes ? int(MsgNo) : int(MsgCancel);
                }
                const int a = answers.front();
                answers.pop_front();
                return a;
            }
            return m.kind == MsgWarningSaveLog && saveLog ? int(MsgSaveLog) : int(MsgOk);
        });
    }
    ~ScriptedMessages() { SetMsgBoxAnswerer({}); }
    QStringList Texts() const {
        QStringList t;
        for (const auto& m : shown) t << m.text;
        return t;
    }
    void Clear() {
        shown.clear();
        unexpected.clear();
        answers.clear();
    }

    QList<ShownMessage> shown;
    std::deque<int> answers;
    bool saveLog = false;  // a failure's "Save Log..." is pressed
    QStringList unexpected;
};

// Answers the file dialogs with the next queued path ("" = cancel) and, for
// dialogs with several file types, the next queued type index.
class ScriptedFiles {
public:
    ScriptedFiles() {
        SetFileChooser([this](FileRequest& request) {
            asked.append(request.save ? "save" : "open");
            offered.append(request.filters.join(";;"));
            if (!filters.empty()) {
                request.filter = filters.front();
                filters.pop_front();
            }
            if (paths.empty()) return QString();
            const QString p = paths.front();
            paths.pop_front();
            return p;
        });
    }
    ~ScriptedFiles() { SetFileChooser({}); }
    std::deque<QString> paths;
    std::deque<int> filters;
    QStringList asked, offered;
};

// Runs modal dialogs through a test's function instead of exec().
class ScriptedDialogs {
public:
    explicit ScriptedDialogs(std::function<int(QDialog&)> driver = {}) {
        SetModalDriver([this](QDialog& d) {
            seen.append(d.objectName());
            if (this->driver) return this->driver(d);
            d.show();
            d.reject();
            return int(QDialog::Rejected);
        });
        this->driver = std::move(driver);
    }
    ~ScriptedDialogs() { SetModalDriver({}); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
    std::function<int(QDialog&)> driver;
    QStringList seen;
};

// For what must not happen: true when `event` stays false for `ms`, and
// false as soon as it happens.
inline bool NeverWithin(int ms, const std::function<bool()>& event) { return !QTest::qWaitFor(event, ms); }

inline void WriteText(const QString& path, const std::string& text) {
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

// A control of a window by its name; a missing one stops the run loudly
// instead of crashing on a null pointer.
template <typename T>
T* ControlOf(const QWidget* window, const char* name) {
    T* control = window->findChild<T*>(name);
    if (!control) qFatal("no control %s", name);
    return control;
}

// Types into a field and leaves it with Enter, as a user would; "" clears it.
inline void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}
