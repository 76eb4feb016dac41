// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestFrm.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "link/PortMessages.h"
#include "link/PortNames.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/PowerSegments.h"
#include "ui/ApplyLanguage.h"
#include "ui/FormHelpers.h"
#include "ui/MsgBox.h"
#include "ui/Placement.h"
#include "ui/QtText.h"
#include "ui/TextEntry.h"

namespace {

// Item data slot that holds a segment's session row; cxFreq_RangChange reads it back into row_.
constexpr int RowRole = Qt::UserRole;
// Used by cxDebugClick: after the port opens, the Online actions wait this long, with the whole
// panel grey.
constexpr int OpenSettleMs = 200;  // after the port opens, before the first frame

// An 8-pixel antialiased disc, inset by one pixel on a transparent 10x10 pixmap so its edge is not
// clipped; it marks the bar that was moved last.
QPixmap Dot(const QColor& colour) {
    QPixmap dot(10, 10);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 8, 8);
    return dot;
}

// Range 0..255, one byte per value. The "tag" property is the number SetPower hands to
// session_.SetPower with the row, so which bar moved picks what is written (10 for the low bar, 12
// for the high one, as the constructor builds them).
QSlider* NewBar(const char* name, int tag, QWidget* parent) {
    auto* bar = Named(new QSlider(Qt::Horizontal, parent), name);
    bar->setRange(0, 255);
    bar->setProperty("tag", tag);
    bar->setTickPosition(QSlider::NoTicks);
    bar->setFocusPolicy(Qt::NoFocus);  // the bars are not moved from the keyboard
    bar->setMinimumWidth(220);
    return bar;
}

// Three digits at most, digits only; that still lets 256..999 through, which the clamp in
// CurryPropertiesEditValueChanged brings back to 255.
QLineEdit* NewValueEdit(const char* name, QWidget* parent) {
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setMaxLength(3);
    edit->setFixedWidth(50);
    edit->setAlignment(Qt::AlignRight);
    InstallTextRule(edit, TextRule::Digits);
    return edit;
}

}  // namespace

// presenter_ gets two callbacks: one greys or enables the whole cxAll panel, the other accepts the
// dialog.
TfTestFrm::TfTestFrm(const RadioDocument& doc, QWidget* parent)
    : QDialog(parent),
      presenter_(TransferKind::Power, [this](bool on) { cxAll->setEnabled(on); }, [this] { accept(); }),
      doc_(doc) {
    setObjectName("fTestFrm");
    setWindowTitle("Power Test");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    cxAll = Named(new QWidget(this), "cxAll");
    auto* grid = new QGridLayout(cxAll);
    grid->addWidget(NewLabel("l00", "Select range for Frequency", cxAll), 0, 0, 1, 5);
    cxFreq_Rang = Named(new QTreeWidget(cxAll), "cxFreq_Rang");
    cxFreq_Rang->setHeaderHidden(true);
    cxFreq_Rang->setRootIsDecorated(false);
    cxFreq_Rang->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxFreq_Rang->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxFreq_Rang->setMinimumHeight(160);
    grid->addWidget(cxFreq_Rang, 1, 0, 1, 5);
    grid->addWidget(NewLabel("l01", "Test Frequency", cxAll), 2, 0);
    // This placeholder stays only until a segment is selected; cxFreq_RangChange replaces it with
    // the segment's label.
    cxFreq_Selv = Named(new QLineEdit("The test frequency display machine.", cxAll), "cxFreq_Selv");
    cxFreq_Selv->setReadOnly(true);
    grid->addWidget(cxFreq_Selv, 2, 1, 1, 4);

    tbTx0 = NewBar("tbTx0", 10, cxAll);
    tbTx1 = NewBar("tbTx1", 12, cxAll);
    ceTx0 = NewValueEdit("ceTx0", cxAll);
    ceTx1 = NewValueEdit("ceTx1", cxAll);
    fP0 = Named(new QLabel(cxAll), "fP0");
    fP1 = Named(new QLabel(cxAll), "fP1");
    for (QLabel* mark : {fP0, fP1}) mark->setPixmap(Dot(Qt::blue));
    // Only the low-power marker shows at first; tbATrackBarPropertiesChange moves it to whichever
    // bar the user moves.
    fP1->setVisible(false);
    grid->addWidget(NewLabel("Ltx0", "Low Power", cxAll), 3, 0);
    grid->addWidget(tbTx0, 3, 1, 1, 2);
    grid->addWidget(ceTx0, 3, 3);
    grid->addWidget(fP0, 3, 4);
    grid->addWidget(NewLabel("Ltx1", "High Power", cxAll), 4, 0);
    grid->addWidget(tbTx1, 4, 1, 1, 2);
    grid->addWidget(ceTx1, 4, 3);
    grid->addWidget(fP1, 4, 4);

    auto* buttons = new QHBoxLayout;
    fSTx = Named(new QFrame(cxAll), "fSTx");
    fSTx->setFixedSize(10, 10);
    fSTx->setFrameStyle(QFrame::Box);
    cxDebug = Named(new QPushButton("Online", cxAll), "cxDebug");
    cxClose = Named(new QPushButton("Close", cxAll), "cxClose");
    buttons->addWidget(fSTx);
    buttons->addWidget(cxDebug);
    buttons->addStretch(1);
    buttons->addWidget(cxClose);
    lbGuide = Named(new QLabel(cxAll), "lbGuide");
    lbGuide->setWordWrap(true);
    lbGuide->setProperty(ListTagProperty, TagNeverTranslated);  // filled from the message table when shown
    grid->addWidget(lbGuide, 5, 0, 1, 5);
    grid->addLayout(buttons, 6, 0, 1, 5);

    MainBar = Named(new QStatusBar(this), "MainBar");
    MainBar->setSizeGripEnabled(false);
    portPanel_ = new QLabel(MainBar);
    portPanel_->setFixedWidth(150);
    cxBar = Named(new QProgressBar(MainBar), "cxBar");
    cxBar->setTextVisible(false);
    cxBar->setFixedWidth(280);
    cxBar->hide();
    MainBar->addWidget(portPanel_);
    MainBar->addWidget(cxBar);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(cxAll);
    column->addWidget(MainBar);
    // The dialog takes its layout's size and cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The filter blocks keyboard and wheel and catches the mouse release; valueChanged only
    // mirrors the value into the edit and marks a change, the write waits for the release.
    for (QSlider* bar : {tbTx0, tbTx1}) {
        bar->installEventFilter(this);
        connect(bar, &QSlider::valueChanged, this, [this, bar] { tbATrackBarPropertiesChange(bar); });
    }
    // editingFinished comes on Enter and on focus loss; checking isModified means leaving a field
    // that was not typed into writes nothing, and clearing the flag stops the next focus loss from
    // writing the same value again.
    for (QLineEdit* edit : {ceTx0, ceTx1})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit->isModified()) CurryPropertiesEditValueChanged(edit);
            edit->setModified(false);
        });
    connect(cxFreq_Rang, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { cxFreq_RangChange(item); });
    connect(cxDebug, &QPushButton::clicked, this, &TfTestFrm::cxDebugClick);
    connect(cxClose, &QPushButton::clicked, this, &TfTestFrm::cxCloseClick);

    RunnerHooks hooks;
    hooks.message = [this](LinkMessage m) {
        ShowMsgBox(Lang().Confirmation, PortMessageText(m, All().PortName, myPort.ErrorText()),
                   ReportsFailure(m) ? MsgWarning : MsgInfo);
    };
    // True only when the user picks Retry; anything else ends the runner's retry.
    hooks.question = [this](LinkMessage m) {
        return ShowMsgBox(Lang().Confirmation, PortMessageText(m, All().PortName, myPort.ErrorText()), MsgRetryCancel) ==
               MsgRetry;
    };
    // Clamped because QProgressBar ignores a value above its maximum; a count that overshoots
    // leaves the bar full instead of stuck.
    hooks.progress = [this](int value) { cxBar->setValue(std::min(value, cxBar->maximum())); };
    hooks.progressMax = [this](int value) { cxBar->setMaximum(value); };
    // A list runs with its progress shown and the panel grey.
    hooks.started = [this] {
        cxBar->setVisible(true);
        presenter_.Started();
    };
    hooks.finished = [this](LinkOutcome outcome) {
        // After a Closed outcome the bar is left as it is.
        if (outcome != LinkOutcome::Closed) cxBar->setVisible(false);
        presenter_.Present(outcome);
    };
    // The table is online: the indicator turns red, editing opens and the controls are reloaded
    // from the session for the segment already chosen.
    hooks.online = [this] {
        fSTx->setStyleSheet("background: red;");
        loading_ = false;
        EnableEditing(true);
        LoadPowerControls();
    };
    hooks.closePort = [this] {
        myPort.Close();
        SetPortState(false);
    };
    // Built last, once every hook is set; the runner works on session_ and myPort, both members
    // that live as long as the dialog.
    runner_ = std::make_unique<SessionRunner>(session_, myPort, std::move(hooks));
}

TfTestFrm::~TfTestFrm() {
    // The runner goes first, so nothing it still holds runs against a port that is already closed.
    runner_.reset();
    myPort.Close();
}

QString TfTestFrm::PortState() const { return portPanel_->text(); }

// FormShow runs on the first show only; centring happens on every show.
void TfTestFrm::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
    CentreOnMainWindow(this);
}

void TfTestFrm::FormShow() {
    // Editing stays off until Online succeeds (the online hook turns it on).
    EnableEditing(false);
    ApplyLanguage(this, false);
    lbGuide->setText(Q(TransferGuidance("GuidePower", All().PortName)));
    markFollows_ = true;
    loading_ = false;
    SetPortState(false);
    BuildSegmentTree();
    // Selecting the first segment fires currentItemChanged, so cxFreq_RangChange sets row_ and
    // loads the bars; an empty list leaves row_ at -1 and SetPower sends nothing.
    if (cxFreq_Rang->topLevelItemCount() > 0) cxFreq_Rang->setCurrentItem(cxFreq_Rang->topLevelItem(0));
}

void TfTestFrm::SetPortState(bool open) {
    portPanel_->setText(open ? " COM: " + Q(Lang().Open) : " COM:  " + Q(Lang().Close));
}

void TfTestFrm::EnableEditing(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{cxFreq_Rang, cxFreq_Selv, tbTx0, tbTx1, ceTx0, ceTx1})
        w->setEnabled(on);
}

// One top-level item per segment of PowerSegments(doc_), labelled by the segment, with its session
// row under RowRole.
void TfTestFrm::BuildSegmentTree() {
    cxFreq_Rang->clear();
    for (const PowerSegment& s : PowerSegments(doc_)) {
        auto* node = new QTreeWidgetItem(cxFreq_Rang, {Q(s.label)});
        node->setData(0, RowRole, s.row);
    }
}

void TfTestFrm::cxFreq_RangChange(QTreeWidgetItem* item) {
    // With no current item, row_ and the controls stay as they were.
    if (!item) return;
    cxFreq_Selv->setText(item->text(0));
    row_ = item->data(0, RowRole).toInt();
    LoadPowerControls();
}

// row_ below 0 means no segment is chosen yet. Both flags guard the setValue calls below:
// markFollows_ keeps the marker where it is, and loading_ makes any SetPower meanwhile send
// nothing. Because valueChanged sets changed_, it is cleared at the end. Setting a bar to the
// value it already has emits nothing.
void TfTestFrm::LoadPowerControls() {
    if (row_ < 0) return;
    markFollows_ = false;
    loading_ = true;
    tbTx0->setValue(session_.Value(row_, PowerSession::LowPowerColumn));
    tbTx1->setValue(session_.Value(row_, PowerSession::HighPowerColumn));
    ceTx0->setText(QString::number(tbTx0->value()));
    ceTx1->setText(QString::number(tbTx1->value()));
    loading_ = false;
    markFollows_ = true;
    changed_ = false;  // showing a segment's values is no change
}

// changed_ tells TackBarMouseUp that a write is due. The marker follows the bar only when a user
// moves it, not while LoadPowerControls fills it.
void TfTestFrm::tbATrackBarPropertiesChange(QSlider* bar) {
    changed_ = true;
    if (markFollows_) {
        fP0->setVisible(bar == tbTx0);
        fP1->setVisible(bar == tbTx1);
    }
    (bar == tbTx0 ? ceTx0 : ceTx1)->setText(QString::number(bar->value()));
}

// One write per release, whatever the drag went through.
void TfTestFrm::TackBarMouseUp(QSlider* bar) {
    // A click that did not move the bar sends nothing.
    if (!changed_) return;
    SetPower(bar);
}

// A typed value is held to 0..255, moves its bar and is written. A text that
// is no number (an emptied field) is a conversion error: nothing is sent.
void TfTestFrm::CurryPropertiesEditValueChanged(QLineEdit* edit) {
    // Held to 0..255, so "300" becomes 255, and the field and the bar both show 255. Setting the
    // bar marks a change, which SetPower clears again.
    const int value = static_cast<int>(std::clamp<std::int64_t>(ParseInt64(S(edit->text())), 0, 255));
    edit->setText(QString::number(value));
    QSlider* bar = edit == ceTx0 ? tbTx0 : tbTx1;
    bar->setValue(value);
    SetPower(bar);
}

// changed_ is cleared before the guard, so a write skipped while loading or with no segment does
// not come back on the next release. The bar's tag and value go to the session for the chosen row,
// with whether the port is open.
void TfTestFrm::SetPower(QSlider* bar) {
    changed_ = false;
    if (loading_ || row_ < 0) return;
    runner_->Execute(session_.SetPower(row_, bar->property("tag").toInt(), bar->value(), myPort.IsOpen()));
}

void TfTestFrm::cxDebugClick() {
    // Port name and baud rate come from the global settings and are applied before opening.
    ApplyRadioLineSettings(myPort, All().PortName, All().BaudRate);
    if (!myPort.Open()) {
        ShowMsgBox(Lang().Confirmation, PortMessageText(LinkMessage::PortError, All().PortName, myPort.ErrorText()),
                   MsgWarning);
        return;
    }
    SetPortState(true);
    // Editing and the panel stay grey until the Online actions run after the settle delay; the
    // online hook enables editing again.
    EnableEditing(false);
    cxAll->setEnabled(false);
    QTimer::singleShot(OpenSettleMs, this, [this] {
        LinkActions online = session_.Online(myPort.IsOpen());
        // With no actions, no hook will enable the panel again, so it is done here.
        if (online.empty()) cxAll->setEnabled(true);  // the port went away meanwhile
        runner_->Execute(std::move(online));
    });
}

// Close goes through the session too, so the runner decides what to send before the closePort hook
// shuts the port.
void TfTestFrm::cxCloseClick() { runner_->Execute(session_.Close(myPort.IsOpen())); }

bool TfTestFrm::eventFilter(QObject* watched, QEvent* event) {
    auto* bar = qobject_cast<QSlider*>(watched);
    // Only the two sliders are filtered; everything else goes to the base class.
    if (!bar) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel: return true;  // the bars move with the mouse only
        case QEvent::MouseButtonRelease:
            // After the bar has taken the release.
            QTimer::singleShot(0, this, [this, bar] { TackBarMouseUp(bar); });
            // False lets the slider handle the release itself.
            return false;
        default: return QDialog::eventFilter(watched, event);
    }
}

void TfTestFrm::done(int result) {
    // Close, Escape and accept all end here: presenter and runner stop before the port closes,
    // then the dialog ends.
    presenter_.Stop();
    runner_->Stop();
    myPort.Close();
    QDialog::done(result);
}
