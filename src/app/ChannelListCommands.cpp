// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's channel list commands: Import Channels and Export Channels.

#include <filesystem>

#include <QAction>

#include "MainFrm.h"
#include "core/Globals.h"
#include "files/ChannelListFile.h"
#include "ui/FileDialogs.h"
#include "ui/ModalRunner.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"
#include "ui/channels/ImportChannels.h"

// If the user cancels either the file dialog or the placement dialog, the command returns before
// anything is planned, and the document stays unchanged.
void TfMainFrm::ImportChannelsCommand() {
    const QString path = ChooseChannelListToOpen(this);
    if (path.isEmpty()) return;
    // The placement dialog is offered the current channel and the document's channel count to
    // choose from.
    TfImportChannels where(All().CurrentChannel, session_.Doc().ChannelCount, this);
    if (RunModal(where) != QDialog::Accepted) return;
    const ImportPlan plan = PlanChannelListFile(session_.Doc(), S(path), where.ChosenPlacement(), where.FirstChannel());
    session_.Apply(
        StepName("nImport"), [&](RadioDocument& doc) { ApplyImportAsked(doc, plan, true); },
        DocumentChange::OnChannels());
}

void TfMainFrm::ExportChannelsCommand() {
    // The save dialog may change `layout` through its reference; Native is what is used if it does
    // not.
    ListLayout layout = ListLayout::Native;
    const std::string path = S(ChooseChannelListToSave(this, layout));
    if (path.empty()) return;
    // The `error_code` form of `exists` does not throw: a path it cannot check counts as absent,
    // and no question is asked.
    std::error_code ec;
    // The list is overwritten only when the user answers Yes.
    if (std::filesystem::exists(path, ec) && ShowMsgBox(Lang().Confirmation, Lang().FileExists, MsgYesNo) != MsgYes)
        return;
    SaveChannelList(session_.Doc(), path, layout);
}
