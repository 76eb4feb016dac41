// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "FunctionWindow.h"

// "Vox Function": voice-operated transmit.
class TfVoxFun : public TFunctionWindow {
    Q_OBJECT

public:
    explicit TfVoxFun(DocumentSession& session, QWidget* parent = nullptr);
};
