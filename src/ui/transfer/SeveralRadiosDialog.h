// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program → Write To Several Radios: the image in the program into the
// radios on several ports at once, a row per present port (check box,
// progress, status), each radio through its own RadioWriteJob. The window
// stays responsive; once all are over, the rows that went well are
// unchecked, so Start again writes the failed ones alone.
//
// "Next radio": for a pile of radios and one cable after another, Start
// watches the checked ports instead, probing them every second without
// writing anything: a radio that answers on a port is written, and the
// port waits for the next once that radio has been taken away.

#include <QDialog>
#include <memory>

#include "core/RadioDocument.h"
#include <vector>

#include "link/PortSearch.h"
#include "link/RadioWriteJob.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TfSeveralRadios : public QDialog {
    Q_OBJECT

public:
    explicit TfSeveralRadios(const RadioDocument& doc, QWidget* parent = nullptr);
    ~TfSeveralRadios() override;

    struct Row {
        std::string port;  // "COMn"
        // Next radio: waiting for a radio, writing it, or written and waiting for it to go.
        enum class Watch { Off, Waiting, Writing, Written } watch = Watch::Off;
        int silentProbes = 0;  // Written: probes in a row that found no radio
        QCheckBox* check = nullptr;
        QProgressBar* bar = nullptr;
        QLabel* status = nullptr;
        std::unique_ptr<RadioWriteJob> job;
    };
    const std::vector<Row>& Rows() const { return rows_; }
    QCheckBox* VerifyBox() const { return cxVerify; }
    QCheckBox* ReadFirstBox() const { return cxReadFirst; }
    QCheckBox* NextRadioBox() const { return cxNextRadio; }
    QLineEdit* LogEdit() const { return edLog; }
    QPushButton* StartButton() const { return btnStart; }
    bool Running() const;

protected:
    void reject() override;  // not while radios are being written

private:
    void Start();
    void Show(Row& row);
    void AllOver();
    RadioWriteJob::Hooks JobHooks(Row& row);
    RadioWriteOptions Options();
    void Watch();         // next radio: one round of probes
    void Watched(const std::vector<PortProbe>& results);
    void StopWatching();

    std::vector<Row> rows_;
    QCheckBox* cxVerify = nullptr;
    QCheckBox* cxReadFirst = nullptr;
    QCheckBox* cxNextRadio = nullptr;
    QLineEdit* edLog = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnClose = nullptr;
    bool running_ = false;
    bool watching_ = false;
    PortSearch search_;
    QTimer* watch_ = nullptr;
    const RadioDocument& doc_;  // what every radio gets
};
