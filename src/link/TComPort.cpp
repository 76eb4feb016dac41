// SPDX-License-Identifier: GPL-3.0-or-later
#include "TComPort.h"

void ApplyRadioLineSettings(TComPort& port, const std::string& portName, int baud) {
    // The caller supplies the port name and speed; the byte format is fixed here.
    port.SetPort(portName);
    port.SetBaudRate(baud);
    port.SetParityNone();
    port.SetDataBits(8);
    port.SetStopBits(2);
}
