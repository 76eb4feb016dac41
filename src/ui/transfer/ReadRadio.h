// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "TransferDialog.h"

// Reads the radio's memory into a document of its own, made from `doc` (its
// model); the caller takes it once the read completed.
class TfReadRadio : public TransferDialog {
    Q_OBJECT

public:
    explicit TfReadRadio(const RadioDocument& doc, QWidget* parent = nullptr);
    bool Completed() const;
    RadioDocument& Read() { return job_->Document(); }

protected:
    void OpenPort() override;
    std::unique_ptr<RadioJob> MakeJob() override;

private:
    const RadioDocument doc_;
};
