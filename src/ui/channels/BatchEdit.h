// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Batch channel edit: the options of a batch run over a range of memory
// channels. OK runs the batch (core/BatchEdit.h) and refreshes the channel
// windows; the window stays open for another run.

#include <QWidget>
#include <random>

#include "core/BatchEdit.h"

#include "core/DocumentSession.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class TfBatch : public QWidget {
    Q_OBJECT

public:
    explicit TfBatch(DocumentSession& session, QWidget* parent = nullptr);

    // The options as the controls give them now.
    BatchOptions Options() const;
    // Tests draw from a source of their own.
    void SetRandom(BatchRandom random) { random_ = std::move(random); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnOkClick();
    void cxAllClick();
    void cxTx_defClick();
    void cxTx_Dcts_defClick();
    void cxRx_RanClick();
    void FrequencyEdited(QLineEdit* edit);
    QLineEdit* NewFrequencyEdit(const char* name);
    QRadioButton* NewRadio(const char* name, const char* caption, QButtonGroup* group, bool checked);

    DocumentSession& session_;
    QRadioButton *cxAll, *cxChs;
    QSpinBox *cxFrom, *cxTo;
    QCheckBox* cxClear;
    QLineEdit *cxRx_freq, *cxRx_Step;
    QRadioButton *cxRx_asc, *cxRx_dec;
    QRadioButton *cxTx_def, *cxTx_Exc, *cxTx_Self;
    QLineEdit* cxExc_Freq;
    QRadioButton *cxDup_add, *cxDup_Dec;
    QLineEdit *cxTx_Freq, *cxTx_step;
    QRadioButton *cxTx_asc, *cxTx_dec;
    QComboBox* cxRx_Dcts;
    QCheckBox* cxRx_Ran;
    QSpinBox* cxRx_Dcts_step;
    QRadioButton *cxRx_Dcts_asc, *cxRx_Dcts_dec;
    QRadioButton *cxTx_Dcts_def, *cxTx_Dcts_self;
    QComboBox* cxTx_Dcts;
    QCheckBox* cxTx_ran;
    QSpinBox* cxTx_Dcts_step;
    QRadioButton *cxTx_Dcts_asc, *cxTx_Dcts_dec;
    QComboBox *cxPower, *cxWn, *cxApro;
    QLineEdit* cxName;
    QCheckBox *cxUse_Chs, *cxBclo, *cxScan, *cxVox, *cxTxRev;

    std::mt19937 engine_{std::random_device{}()};
    BatchRandom random_;
    bool shown_ = false;
};
