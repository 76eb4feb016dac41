// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "FunctionWindow.h"

// "Optional Function": the radio's general settings and its power-on name.
class TfOptFun : public TFunctionWindow {
    Q_OBJECT

public:
    explicit TfOptFun(DocumentSession& session, QWidget* parent = nullptr);
};
