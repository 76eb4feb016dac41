// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "FunctionWindow.h"

class QTabWidget;

// "DTMF Function": what the radio sends (page "Encode") and what it
// recognises (page "Decode").
class TfDtmfFun : public TFunctionWindow {
    Q_OBJECT

public:
    explicit TfDtmfFun(DocumentSession& session, QWidget* parent = nullptr);
    QTabWidget* Pages() const { return cxDtmfInfo; }

protected:
    void Loaded() override;

private:
    void cxPttIDPropertiesChange();

    QTabWidget* cxDtmfInfo = nullptr;
    QWidget* cxDecode = nullptr;
};
