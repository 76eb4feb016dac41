// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Import Channels": where the rows of a channel list go, asked before an
// import from a file.

#include <QDialog>

#include "core/ChannelList.h"

class QRadioButton;
class QSpinBox;

class TfImportChannels : public QDialog {
    Q_OBJECT

public:
    // `current` is offered as the first channel for rows in list order, one
    // of the document's `channels`.
    TfImportChannels(int current, int channels, QWidget* parent = nullptr);
    Placement ChosenPlacement() const;
    int FirstChannel() const;

    QRadioButton* rbByNumber = nullptr;
    QRadioButton* rbFromChannel = nullptr;
    QRadioButton* rbFirstFree = nullptr;
    QSpinBox* seFirst = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shown_ = false;
};

// Shows what an import or a paste repairs and refuses and, when rows are
// refused, asks whether to take the others; then applies the plan to `doc`.
// False when nothing was applied. `summary` also reports a plan without notes.
bool ApplyImportAsked(RadioDocument& doc, const ImportPlan& plan, bool summary);
