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

void InstallWindows(TfMainFrm& main) {
    main.RegisterEditor(CmdMemoryChannels, [](TfMainFrm& m) { return new TfChsInfo(m); });
    main.RegisterEditor(CmdChannelEdit, [](TfMainFrm& m) { return new TfChsEdit(m); });
    main.RegisterEditor(CmdFreqChannel, [](TfMainFrm&) { return new TfFreqEdit; });
    main.RegisterEditor(CmdBatchEdit, [](TfMainFrm& m) { return new TfBatch(m); });
    main.RegisterEditor(CmdOptional, [](TfMainFrm&) { return new TfOptFun; });
    main.RegisterEditor(CmdVox, [](TfMainFrm&) { return new TfVoxFun; });
    main.RegisterEditor(CmdFm, [](TfMainFrm&) { return new TfFmFun; });
    main.RegisterEditor(CmdScan, [](TfMainFrm&) { return new TfScanFun; });
    main.RegisterEditor(CmdDtmf, [](TfMainFrm&) { return new TfDtmfFun; });
    main.RegisterEditor(CmdRadioInfo, [](TfMainFrm&) { return new TfInfoMsg; });

    // The grid's own commands, from the Edit menu; the grid opens for them.
    const auto onGrid = [&main](int tag, void (*run)(TfChsInfo&)) {
        main.RegisterDialog(tag, [run](TfMainFrm& m) {
            m.ShowEditor(CmdMemoryChannels);
            if (auto* grid = dynamic_cast<TfChsInfo*>(m.Editor(CmdMemoryChannels))) run(*grid);
        });
    };
    // The manual at the page of the window being worked in.
    main.RegisterDialog(CmdHelpTopics, [](TfMainFrm& m) {
        QMdiSubWindow* active = m.ClientArea()->activeSubWindow();
        ShowHelp(&m, active && active->widget() ? active->widget()->objectName() : QString());
    });
    main.RegisterDialog(CmdPrint, [](TfMainFrm& m) { PrintCommand(&m, m.FileName); });
    main.RegisterDialog(CmdPrintPreview, [](TfMainFrm& m) { PrintPreviewCommand(&m, m.FileName); });
    main.RegisterDialog(CmdExportPdf, [](TfMainFrm& m) { ExportPdfCommand(&m, m.FileName); });

    onGrid(CmdSortChannels, [](TfChsInfo& g) { g.SortAsked(); });
    onGrid(CmdFind, [](TfChsInfo& g) { g.OpenFindBar(); });
    onGrid(CmdFindNext, [](TfChsInfo& g) { g.FindNext(true); });
    onGrid(CmdFindPrevious, [](TfChsInfo& g) { g.FindNext(false); });
}
