// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTour.h"

#include <QCoreApplication>
#include <QDialog>
#include <utility>

#include "MainFrm.h"
#include "ui/CommandTags.h"
#include "ui/ModalRunner.h"
#include "ui/channels/ImportChannels.h"
#include "ui/channels/ToneOption.h"

void VisitEveryWindow(TfMainFrm& main, const WindowVisitor& visit) {
    // Pending events are handled first, so the main window is laid out before it is pictured or
    // checked.
    QCoreApplication::processEvents();
    visit(main, "main-window");

    const std::pair<int, const char*> editors[] = {
        {CmdMemoryChannels, "channel-grid"}, {CmdChannelEdit, "channel-edit"},      {CmdFreqChannel, "frequency-mode"},
        {CmdBatchEdit, "batch-edit"},        {CmdOptional, "optional-functions"}, {CmdVox, "vox"},
        {CmdFm, "fm-radio"},                 {CmdScan, "scan"},                   {CmdDtmf, "dtmf"},
        {CmdRadioInfo, "radio-information"}};
    for (const auto& [tag, name] : editors) {
        main.ExecuteCommand(tag);
        // A command that opened no editor gives null here, and that entry is skipped without a
        // visit.
        QWidget* editor = main.Editor(tag);
        if (!editor) continue;
        QCoreApplication::processEvents();
        visit(*editor, name);
        // The editor's parent is closed, not the editor itself, so the window holding it goes too.
        if (tag != CmdMemoryChannels) editor->parentWidget()->close();
    }

    // Modal dialogs: visited once shown, then closed.
    const char* dialogName = "";
    // While this driver is set, each modal dialog is shown, painted, visited under the name
    // current at that moment and rejected, so no command waits for input.
    SetModalDriver([&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        visit(d, dialogName);
        d.reject();
        return int(QDialog::Rejected);
    });
    const std::pair<int, const char*> dialogs[] = {{CmdPort, "port"},      {CmdLanguage, "language"},
                                                   {CmdAbout, "about"},    {CmdModel, "model"},
                                                   {CmdReadRadio, "read"}, {CmdWriteRadio, "write"},
                                                   {CmdTestOnline, "power-test"}, {CmdSortChannels, "sort-channels"},
                                                   {CmdWriteSeveralRadios, "several-radios"}};
    for (const auto& [tag, name] : dialogs) {
        // Set before the command runs, because the driver reads it only when a dialog appears.
        dialogName = name;
        main.ExecuteCommand(tag);
    }
    // Opened from a tone field and from the import command, after a file is chosen.
    TfToneOption tones(&main);
    dialogName = "tone-picker";
    RunModal(tones);
    TfImportChannels placement(1, main.Session().Doc().ChannelCount, &main);
    dialogName = "import-channels";
    RunModal(placement);
    // The driver holds references to dialogName and visit, which end with this call, so it is
    // replaced with an empty one first.
    SetModalDriver({});
}
