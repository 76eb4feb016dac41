// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "MainFrm.h"
#include "ui/CommandTags.h"
#include "ui/HelpWindow.h"
#include "ui/PrintCommands.h"
#include "ui/channels/BatchEdit.h"
#include "ui/channels/ChsEdit.h"
#include "ui/channels/ChsInfo.h"
#include "ui/channels/FreqEdit.h"
#include "ui/functions/DtmfFun.h"
#include "ui/functions/FmFun.h"
#include "ui/functions/InfoMsg.h"
#include "ui/functions/OptFun.h"
#include "ui/functions/ScanFun.h"
#include "ui/functions/VoxFun.h"

// ShowEditor uses each factory to make a window on the main frame's session when none is open. The
// channel grid and channel editor also get the main frame itself.
void InstallWindows(TfMainFrm& main) {
    main.RegisterEditor(CmdMemoryChannels, [](TfMainFrm& m) { return new TfChsInfo(m.Session(), m); });
    main.RegisterEditor(CmdChannelEdit, [](TfMainFrm& m) { return new TfChsEdit(m.Session(), m); });
    main.RegisterEditor(CmdFreqChannel, [](TfMainFrm& m) { return new TfFreqEdit(m.Session()); });
    main.RegisterEditor(CmdBatchEdit, [](TfMainFrm& m) { return new TfBatch(m.Session()); });
    main.RegisterEditor(CmdOptional, [](TfMainFrm& m) { return new TfOptFun(m.Session()); });
    main.RegisterEditor(CmdVox, [](TfMainFrm& m) { return new TfVoxFun(m.Session()); });
    main.RegisterEditor(CmdFm, [](TfMainFrm& m) { return new TfFmFun(m.Session()); });
    main.RegisterEditor(CmdScan, [](TfMainFrm& m) { return new TfScanFun(m.Session()); });
    main.RegisterEditor(CmdDtmf, [](TfMainFrm& m) { return new TfDtmfFun(m.Session()); });
    main.RegisterEditor(CmdRadioInfo, [](TfMainFrm& m) { return new TfInfoMsg(m.Session()); });

    // The grid's own commands, from the Edit menu; the grid opens for them.
    const auto onGrid = [&main](int tag, void (*run)(TfChsInfo&)) {
        // The grid commands are registered as dialogs. The stored command uses its TfMainFrm
        // argument, not the captured main, so it keeps only the function pointer and outlives this
        // call.
        main.RegisterDialog(tag, [run](TfMainFrm& m) {
            m.ShowEditor(CmdMemoryChannels);
            // ShowEditor runs first so the grid exists before its command runs. If the window
            // under CmdMemoryChannels is missing or is not a TfChsInfo, nothing happens.
            if (auto* grid = dynamic_cast<TfChsInfo*>(m.Editor(CmdMemoryChannels))) run(*grid);
        });
    };
    // The manual at the page of the window being worked in.
    main.RegisterDialog(CmdHelpTopics, [](TfMainFrm& m) {
        // The help page is chosen by the object name of the active editor's widget. With no active
        // window, or one without a widget, it is an empty string.
        QMdiSubWindow* active = m.ClientArea()->activeSubWindow();
        ShowHelp(&m, active && active->widget() ? active->widget()->objectName() : QString());
    });
    main.RegisterDialog(CmdPrint, [](TfMainFrm& m) { PrintCommand(&m, m.Session()); });
    main.RegisterDialog(CmdPrintPreview, [](TfMainFrm& m) { PrintPreviewCommand(&m, m.Session()); });
    main.RegisterDialog(CmdExportPdf, [](TfMainFrm& m) { ExportPdfCommand(&m, m.Session()); });

    // These lambdas capture nothing, so they convert to the plain function pointer that onGrid
    // takes.
    onGrid(CmdSortChannels, [](TfChsInfo& g) { g.SortAsked(); });
    onGrid(CmdFind, [](TfChsInfo& g) { g.OpenFindBar(); });
    onGrid(CmdFindNext, [](TfChsInfo& g) { g.FindNext(true); });
    onGrid(CmdFindPrevious, [](TfChsInfo& g) { g.FindNext(false); });
}
