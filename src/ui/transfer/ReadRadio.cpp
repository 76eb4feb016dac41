// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadRadio.h"

#include <QTimer>

#include "link/PortNames.h"
#include "core/Globals.h"

TfReadRadio::TfReadRadio(QWidget* parent)
    : TransferDialog("fReadRadio", "Read data From radio", TransferKind::Read, ReadSession::Blocks - 1,
                     std::make_unique<ReadSession>(PortNumber(All().PortName), All().Doc), parent) {}

bool TfReadRadio::Completed() const { return static_cast<const ReadSession&>(Session()).Completed(); }

// Close, wait 50 ms, set the line up, flush, open.
void TfReadRadio::OpenPort() {
    myPort.Close();
    QTimer::singleShot(TransferSession::FlushPauseMs, this, [this] {
        ApplyRadioLineSettings(myPort, All().PortName, All().BaudRate);
        const bool ok = myPort.Open();
        if (ok) myPort.Flush();
        PortOpened(ok);
    });
}
