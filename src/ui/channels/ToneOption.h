// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tone picker: CTCSS tones and DCS codes as tables; a double-click on a
// tone or code (or Enter on it) picks it, Escape or Cancel closes it without
// a tone. The caller's current tone is marked.

#include <QDialog>
#include <QString>

class QGroupBox;
class QListWidget;
class QRadioButton;
class QTableWidget;

class TfToneOption : public QDialog {
    Q_OBJECT

public:
    explicit TfToneOption(QWidget* parent = nullptr);
    QString SelectedTone;  // empty until a tone is picked
    // The caller's tone ("88.5", "D023N"; anything else marks nothing).
    void SetCurrentTone(const QString& tone) { currentTone_ = tone; }

    QTableWidget* Table(int kind) const;  // 0 CTCSS, 1 DCS-N, 2 DCS-I
    QRadioButton* Kind(int kind) const;
    QGroupBox* CodeGroup() const { return gbList; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void BuildGrids();
    void rCTCSSClick(int tag);
    void GridDblClick(QTableWidget* grid, int row, int column);
    void MarkCurrentTone();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QRadioButton* rCTCSS = nullptr;
    QRadioButton* rDCSN = nullptr;
    QRadioButton* rDCSI = nullptr;
    QListWidget* lbSel = nullptr;
    QListWidget* lbValue = nullptr;
    QGroupBox* gbList = nullptr;
    QTableWidget* gvCtcss = nullptr;
    QTableWidget* gvDcsN = nullptr;
    QTableWidget* gvDcsI = nullptr;
    QString currentTone_;
};
