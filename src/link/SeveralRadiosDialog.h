// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program → Write To Several Radios: the image in the program into the
// radios on several ports at once, a row per present port (check box,
// progress, status), each radio through its own RadioWriteJob. The window
// stays responsive; once all are over, the rows that went well are
// unchecked, so Start again writes the failed ones alone.

#include <QDialog>
#include <memory>
#include <vector>

#include "RadioWriteJob.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TfSeveralRadios : public QDialog {
    Q_OBJECT

public:
    explicit TfSeveralRadios(QWidget* parent = nullptr);
    ~TfSeveralRadios() override;

    struct Row {
        std::string port;  // "COMn"
        QCheckBox* check = nullptr;
        QProgressBar* bar = nullptr;
        QLabel* status = nullptr;
        std::unique_ptr<RadioWriteJob> job;
    };
    const std::vector<Row>& Rows() const { return rows_; }
    QCheckBox* VerifyBox() const { return cxVerify; }
    QCheckBox* ReadFirstBox() const { return cxReadFirst; }
    QLineEdit* LogEdit() const { return edLog; }
    QPushButton* StartButton() const { return btnStart; }
    bool Running() const;

protected:
    void reject() override;  // not while radios are being written

private:
    void Start();
    void Show(Row& row);
    void AllOver();

    std::vector<Row> rows_;
    QCheckBox* cxVerify = nullptr;
    QCheckBox* cxReadFirst = nullptr;
    QLineEdit* edLog = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnClose = nullptr;
    bool running_ = false;
};
