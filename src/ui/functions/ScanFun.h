// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "FunctionWindow.h"

// "Scan Information": scan mode, speed, dropout delay and priority channel.
class TfScanFun : public TFunctionWindow {
    Q_OBJECT

public:
    explicit TfScanFun(DocumentSession& session, QWidget* parent = nullptr);
};
