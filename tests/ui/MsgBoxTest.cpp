// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "support/TestMain.h"
#include "ui/MsgBox.h"

// The real message boxes, answered by pressing their buttons.
class MsgBoxTest : public QObject {
    Q_OBJECT

    // Presses `button` of the next box that opens.
    static void PressWhenShown(QMessageBox::StandardButton button, QString* text = nullptr,
                               QMessageBox::Icon* icon = nullptr) {
        // A zero timer fires once the modal box's own event loop runs, so the active modal widget
        // is the box that ShowMsgBox opened. If no box is open, the lambda does nothing.
        QTimer::singleShot(0, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // The title and text are joined with "|" so that one comparison checks both.
            if (text) *text = box->windowTitle() + "|" + box->text();
            if (icon) *icon = box->icon();
            box->button(button)->click();
        });
    }

private slots:
    // Each kind is shown for real and answered with one of its buttons. The return code depends
    // only on the button: Ok 1, Cancel 2, Retry 4, Yes 6, No 7, whichever kind shows it.
    void kindsAndTheirReturnCodes() {
        struct Case {
            int kind;
            QMessageBox::StandardButton press;
            int result;
            QMessageBox::Icon icon;
        } cases[] = {
            {MsgInfo, QMessageBox::Ok, 1, QMessageBox::Information},
            {MsgYesNo, QMessageBox::Yes, 6, QMessageBox::Question},
            {MsgYesNo, QMessageBox::No, 7, QMessageBox::Question},
            {MsgRetryCancel, QMessageBox::Retry, 4, QMessageBox::Question},
            {MsgRetryCancel, QMessageBox::Cancel, 2, QMessageBox::Question},
            {MsgYesNoCancel, QMessageBox::Yes, 6, QMessageBox::Question},
            {MsgYesNoCancel, QMessageBox::No, 7, QMessageBox::Question},
            {MsgYesNoCancel, QMessageBox::Cancel, 2, QMessageBox::Question},
            {MsgNoYes, QMessageBox::Yes, 6, QMessageBox::Question},
            {MsgWarning, QMessageBox::Ok, 1, QMessageBox::Warning},
        };
        for (const Case& c : cases) {
            QString shown;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            // The press is armed again before each call because the timer fires only once.
            PressWhenShown(c.press, &shown, &icon);
            QCOMPARE(ShowMsgBox("Confirmation", "Do it?", c.kind), c.result);
            QCOMPARE(shown, QString("Confirmation|Do it?"));
            QCOMPARE(icon, c.icon);
        }
    }

    // Where a wrong Yes would lose data the safe answer is the default, and
    // Escape or closing the box never means Yes (nor No where Cancel is offered).
    void defaultsAndEscape() {
        struct Case {
            int kind;
            bool escape;  // Escape, else Enter (the default button)
            int result;
        } cases[] = {{MsgYesNoCancel, true, MsgCancel}, {MsgYesNoCancel, false, MsgYes},
                     {MsgNoYes, true, MsgNo},           {MsgNoYes, false, MsgNo}};
        for (const Case& c : cases) {
            // Capturing c by reference is enough, because the timer fires while ShowMsgBox below
            // is still running in this iteration.
            QTimer::singleShot(0, [&c] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    QTest::keyClick(box, c.escape ? Qt::Key_Escape : Qt::Key_Return);
            });
            QCOMPARE(ShowMsgBox("Confirmation", "Do it?", c.kind), c.result);
        }
        // Closing the box through its window, with no button, makes the yes/no/cancel kind return
        // Cancel.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->close();
        });
        QCOMPARE(ShowMsgBox("Confirmation", "Do it?", MsgYesNoCancel), int(MsgCancel));
    }

    // Kinds 3 and 0 return 1 without reaching the answerer. MsgYesNo is passed to it and returns
    // the answerer's 7.
    void anyOtherKindShowsNothing() {
        int asked = 0;
        // The answerer counts how many calls reach it.
        SetMsgBoxAnswerer([&](const ShownMessage&) {
            ++asked;
            return 7;
        });
        QCOMPARE(ShowMsgBox("t", "x", 3), 1);
        QCOMPARE(ShowMsgBox("t", "x", 0), 1);
        QCOMPARE(asked, 0);
        QCOMPARE(ShowMsgBox("t", "x", MsgYesNo), 7);
        QCOMPARE(asked, 1);
        // The answerer is cleared again after the checks.
        SetMsgBoxAnswerer({});
    }
};

RK40_TEST_MAIN(MsgBoxTest)
#include "MsgBoxTest.moc"
