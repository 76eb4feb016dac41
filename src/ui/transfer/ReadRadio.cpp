// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadRadio.h"

#include <QTimer>

#include "core/Globals.h"
#include "link/PortNames.h"

// Reads the radio through the transfer dialog base: MakeJob hands it a read job on the kept copy
// of the model document, OpenPort reopens the configured port after a pause, and Completed is true
// only when the job reached Done with a Completed outcome.
TfReadRadio::TfReadRadio(const RadioDocument& doc, QWidget* parent)
    : TransferDialog("fReadRadio", "Read data From radio", TransferKind::Read, ReadSession::Blocks - 1, parent),
      doc_(doc) {
    Prepare();
}

std::unique_ptr<RadioJob> TfReadRadio::MakeJob() {
    return std::make_unique<RadioJob>(JobKind::Read, PortNumber(All().PortName), doc_, RadioJobOptions{});
}

bool TfReadRadio::Completed() const { return Job().Step() == JobStep::Done && Job().Outcome() == LinkOutcome::Completed; }

// Close, wait 50 ms, set the line up, flush, open.
void TfReadRadio::OpenPort() {
    myPort.Close();
    // The reopen runs on the event loop after FlushPauseMs instead of blocking; PortOpened hears
    // the result either way, and the port is flushed only when it opened.
    QTimer::singleShot(TransferSession::FlushPauseMs, this, [this] {
        ApplyRadioLineSettings(myPort, All().PortName, All().BaudRate);
        const bool ok = myPort.Open();
        if (ok) myPort.Flush();
        PortOpened(ok);
    });
}
