// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Radio Information": model, bands, serial number and write time of the
// image. Only the serial number can be edited, and only for a model that
// allows it.

#include <QWidget>

#include "ui/DocumentListener.h"

class QLineEdit;

class TfInfoMsg : public QWidget {
    Q_OBJECT

public:
    explicit TfInfoMsg(DocumentSession& session, QWidget* parent = nullptr);
    QLineEdit* Serial() const { return cxSerial; }
    void ReloadImage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void cxSerialPropertiesChange();
    void StoreSerial();

    QLineEdit* cxModel = nullptr;
    QLineEdit* cxFreq = nullptr;
    QLineEdit* cxSerial = nullptr;
    QLineEdit* cxRadioTime = nullptr;
    bool filled_ = false;  // the serial number is stored only after the window filled it
    bool shown_ = false;
    DocumentSession& session_;
    DocumentListener listening_;
};
