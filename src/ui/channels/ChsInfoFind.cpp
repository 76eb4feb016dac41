// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's find bar: a text looked for in the channels' fields, from the
// current row on, forwards or backwards.

#include "ChsInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/ChannelFind.h"
#include "ui/QtText.h"

// Builds the bar hidden and adds it to the given layout. edFind has this form as its event filter,
// so its keys reach eventFilter before the field sees them.
void TfChsInfo::BuildFindBar(QBoxLayout* layout) {
    pFind = new QWidget(this);
    pFind->setObjectName("pFind");
    auto* row = new QHBoxLayout(pFind);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel("Find:", pFind);
    label->setObjectName("lFind");
    edFind = new QLineEdit(pFind);
    edFind->setObjectName("edFind");
    edFind->setMaxLength(20);
    label->setBuddy(edFind);
    edFind->installEventFilter(this);
    auto button = [&](const char* name, const char* text, auto run) {
        auto* b = new QToolButton(pFind);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, run);
        row->addWidget(b);
        return b;
    };
    row->addWidget(label);
    row->addWidget(edFind, 1);
    button("btFindNext", "&Next", [this] { FindNext(true); });
    button("btFindPrevious", "&Previous", [this] { FindNext(false); });
    lFindNone = new QLabel("No channel matches.", pFind);
    lFindNone->setObjectName("lFindNone");
    lFindNone->hide();
    row->addWidget(lFindNone);
    button("btFindClose", "X", [this] { CloseFindBar(); });
    // Enter in the field searches forwards. Any edit of the text hides the no-match label, which
    // otherwise stays up after a failed search until a later search succeeds.
    connect(edFind, &QLineEdit::returnPressed, this, [this] { FindNext(true); });
    connect(edFind, &QLineEdit::textEdited, lFindNone, &QWidget::hide);
    pFind->hide();
    layout->addWidget(pFind);
}

void TfChsInfo::OpenFindBar() {
    HideEditors();
    pFind->show();
    edFind->setFocus();
    edFind->selectAll();
}

void TfChsInfo::CloseFindBar() {
    pFind->hide();
    gvChs->setFocus();
}

bool TfChsInfo::FindNext(bool forward) {
    if (edFind->text().trimmed().isEmpty()) {  // nothing to find yet: the bar asks for it
        OpenFindBar();
        return false;
    }
    HideEditors();
    // from is the current row's 1-based channel number (row 4 gives 5). With no current cell the
    // row is -1, which gives 0, and max lifts it to channel 1.
    const int from = std::max(gvChs->currentRow() + 1, 1);
    const int found = FindChannel(session_.Doc(), S(edFind->text()), from, forward);
    // FindChannel gives a 1-based channel, or 0 when nothing matches; 0 shows the label and leaves
    // the cursor where it was.
    lFindNone->setVisible(found == 0);
    if (found == 0) return false;
    // The match's row is found - 1. Column 0 and no current column (-1) both become column 1; any
    // other column is kept.
    gvChs->setCurrentCell(found - 1, std::max(gvChs->currentColumn(), 1));
    gvChs->scrollTo(gvChs->currentIndex());
    return true;
}
