// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frequency mode editor: one of the two frequency-mode (VFO) records at
// a time, chosen by two radio buttons, and the tuning step both share. Every
// committed change is encoded into the image at once.

#include <QWidget>
#include <map>

#include "ui/ChannelViews.h"
#include "ui/DocumentListener.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class TfFreqEdit : public QWidget {
    Q_OBJECT

public:
    explicit TfFreqEdit(DocumentSession& session, QWidget* parent = nullptr);

    void LoadFrequencyMode();
    void StoreFrequencyMode();
    int Record() const;  // 129 (Freq_Down) or 130 (Freq_Up)

protected:
    void showEvent(QShowEvent* event) override;

private:
    void StoreInto(RadioDocument& doc, int record);
    void Change(const DocumentSession::Edit& edit);  // one change of this window
    void FormShow();
    void cxDownClick();
    void cxRxSvPropertiesEditValueChanged();
    void cxTxSvPropertiesEditValueChanged();
    void cxFreqStepPropertiesEditValueChanged();
    void cxDupsPropertiesEditValueChanged();
    QComboBox* List(const char* name) const;
    QCheckBox* Check(const char* name) const;

    QRadioButton* cxDown = nullptr;
    QRadioButton* cxUps = nullptr;
    QLineEdit* cxRxSv = nullptr;
    QLineEdit* cxTxSv = nullptr;
    QComboBox* cxApro = nullptr;  // voice mode: not shown, kept so that it survives every edit
    std::map<std::string, QComboBox*> lists_;     // by control name: lists, the step and the tones
    std::map<std::string, QCheckBox*> checks_;    // by control name

    bool loading_ = false;
    bool rxGuard_ = false;
    bool txGuard_ = false;
    bool shown_ = false;
    DocumentSession& session_;
    DocumentListener listening_;
};
