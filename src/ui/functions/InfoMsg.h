// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Radio Information": model, bands, serial number and write time of the
// image. Only the serial number can be edited, and only for a model that
// allows it.

#include <QWidget>

#include "ui/ChannelViews.h"

class QLineEdit;

class TfInfoMsg : public QWidget, public ImageView {
    Q_OBJECT

public:
    explicit TfInfoMsg(QWidget* parent = nullptr);
    QLineEdit* Serial() const { return cxSerial; }
    void ReloadImage() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void cxSerialPropertiesChange();

    QLineEdit* cxModel = nullptr;
    QLineEdit* cxFreq = nullptr;
    QLineEdit* cxSerial = nullptr;
    QLineEdit* cxRadioTime = nullptr;
    bool filled_ = false;  // the serial number is stored only after the window filled it
    bool shown_ = false;
};
