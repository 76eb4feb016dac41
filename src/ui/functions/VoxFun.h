#pragma once
#include "FunctionWindow.h"

// "Vox Function": voice-operated transmit.
class TfVoxFun : public TFunctionWindow {
    Q_OBJECT

public:
    explicit TfVoxFun(QWidget* parent = nullptr);
};
