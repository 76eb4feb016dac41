// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "FunctionWindow.h"

class QTableWidget;

// "FM Information": the FM receiver's tuned frequency, step, inhibit and scan
// bounds, and its 25 presets in a grid.
class TfFmFun : public TFunctionWindow {
    Q_OBJECT

public:
    explicit TfFmFun(DocumentSession& session, QWidget* parent = nullptr);
    QTableWidget* Presets() const { return gvData; }
    // The grid cell of preset n's frequency (row, column).
    static std::pair<int, int> PresetCell(int n);

protected:
    void Show(const SettingField& field, const SettingValue& value) override;

private:
    void gvDataSetForeText(int row, int column, const QString& text);
    void gvDataMouseDown(int row, int column);
    int PresetAt(int row, int column) const;  // 0 for a cell without a preset

    QTableWidget* gvData = nullptr;
};
