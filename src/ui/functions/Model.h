// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Model Information": the model and, for each of its bands, whether it is
// used and its limits where the model lets the user choose them, shown as
// the document holds them. OK keeps the choice; the main window then starts
// a new image with it.

#include <QDialog>
#include <array>
#include <string>

#include "core/RadioDocument.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

class TfModel : public QDialog {
    Q_OBJECT

public:
    explicit TfModel(const RadioDocument& doc, QWidget* parent = nullptr);
    bool Accepted() const { return accepted_; }

    // What OK chose: the model and its bands.
    struct Choice {
        std::string code;
        std::uint8_t mask = 0;
        std::array<TBand, Layout::Bands> bands{};
    };
    const Choice& Chosen() const { return chosen_; }

    struct BandRow {
        QWidget* panel = nullptr;
        QLabel* label = nullptr;
        QLineEdit* low = nullptr;
        QLineEdit* high = nullptr;
        QCheckBox* use = nullptr;
        QRadioButton* select = nullptr;
    };
    const BandRow& Row(int n) const { return rows_[n - 1]; }  // bands 1 to 4
    QComboBox* ModelList() const { return cxModel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void cxModelPropertiesChange();
    void cxUse_1PropertiesChange(int band);
    void cxSel_1Click(int band);
    void EdgeEdited(int band, bool low);
    void LoadBandsFromImage(std::uint8_t mask);
    void UpdateEnabledStates();
    void btnOkClick();

    QComboBox* cxModel = nullptr;
    QLabel* lRang = nullptr;
    std::array<BandRow, 4> rows_{};
    std::uint8_t fullMask_ = 0;
    std::uint8_t defaultMask_ = 0;
    std::string code_;
    const RadioDocument& doc_;
    Choice chosen_;
    bool updating_ = false;
    bool accepted_ = false;
    bool shown_ = false;
};
