// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Power Test": the radio's transmit power calibration, segment by segment.
// Online reads the calibration table; each released track bar or typed
// value writes that one byte to the radio at once.

#include <QDialog>
#include <memory>

#include "core/RadioDocument.h"

#include "OutcomePresenter.h"
#include "link/PowerSession.h"
#include "link/QtComPort.h"
#include "link/SessionRunner.h"

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class TfTestFrm : public QDialog {
    Q_OBJECT

public:
    explicit TfTestFrm(const RadioDocument& doc, QWidget* parent = nullptr);
    ~TfTestFrm() override;

    QTreeWidget* Segments() const { return cxFreq_Rang; }
    QSlider* Bar(int which) const { return which == 0 ? tbTx0 : tbTx1; }   // 0 low, 1 high power
    QLineEdit* Edit(int which) const { return which == 0 ? ceTx0 : ceTx1; }
    QPushButton* OnlineButton() const { return cxDebug; }
    QPushButton* CloseButton() const { return cxClose; }
    QString PortState() const;
    int SelectedRow() const { return row_; }
    const PowerSession& Session() const { return session_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void BuildSegmentTree();
    void cxDebugClick();
    void cxCloseClick();
    void cxFreq_RangChange(QTreeWidgetItem* item);
    void LoadPowerControls();
    void tbATrackBarPropertiesChange(QSlider* bar);
    void TackBarMouseUp(QSlider* bar);
    void CurryPropertiesEditValueChanged(QLineEdit* edit);
    void SetPower(QSlider* bar);
    void EnableEditing(bool on);
    void SetPortState(bool open);

    QWidget* cxAll = nullptr;
    QTreeWidget* cxFreq_Rang = nullptr;
    QLineEdit* cxFreq_Selv = nullptr;
    QSlider* tbTx0 = nullptr;
    QSlider* tbTx1 = nullptr;
    QLineEdit* ceTx0 = nullptr;
    QLineEdit* ceTx1 = nullptr;
    QLabel* fP0 = nullptr;
    QLabel* fP1 = nullptr;
    QFrame* fSTx = nullptr;
    QPushButton* cxDebug = nullptr;
    QPushButton* cxClose = nullptr;
    QStatusBar* MainBar = nullptr;
    QLabel* portPanel_ = nullptr;
    QLabel* lbGuide = nullptr;  // what to do before Online, and the port
    QProgressBar* cxBar = nullptr;

    QtComPort myPort;
    PowerSession session_;
    OutcomePresenter presenter_;
    std::unique_ptr<SessionRunner> runner_;
    int row_ = -1;
    bool loading_ = false;
    bool markFollows_ = true;
    bool changed_ = false;
    bool shown_ = false;
    const RadioDocument& doc_;  // its bands name the segments
};
