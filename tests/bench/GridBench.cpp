// SPDX-License-Identifier: GPL-3.0-or-later
// How long the memory channel grid takes to open with every channel in use,
// to redraw all rows, to take a batch or a channel list of every channel, and
// to undo and redo a batch. Prints the median of several runs; run it through
// scripts/bench-grid.

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <cstdio>
#include <vector>

#include "MainFrm.h"
#include "Maindb.h"
#include "Windows.h"
#include "core/BatchEdit.h"
#include "core/ChannelCodec.h"
#include "core/ChannelFind.h"
#include "core/Globals.h"
#include "files/ChannelListFile.h"
#include "files/SetLanguage.h"
#include "print/PrintPages.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsInfo.h"

namespace {
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    StartDataModule(dir.path().toStdString() + "/");
    TfMainFrm main;
    InstallWindows(main);
    main.resize(1280, 900);
    main.show();
    RadioDocument& doc = main.Session().Doc();
    for (int n = 1; n <= doc.ChannelCount; ++n) {
        InitChannel(doc, n, n % 2 ? "145.5" : "435.025");
        std::string tone = "88.5", name = "CH" + std::to_string(n);
        SetChannelColumn(doc, n, ColRxTone, tone);
        SetChannelColumn(doc, n, ColName, name);
    }

    std::vector<double> open, refresh;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer t;
        t.start();
        main.RefreshViews(ReopenGrid);  // closes the grid and opens a new one
        QApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);
        auto* grid = dynamic_cast<TfChsInfo*>(main.Editor(CmdMemoryChannels));
        t.restart();
        grid->RefreshAllRows();
        QApplication::processEvents();
        refresh.push_back(t.nsecsElapsed() / 1e6);
    }
    // A batch over every channel as OK in the batch window runs it: the batch
    // and the refresh of the grid and the channel edit window.
    main.ExecuteCommand(CmdChannelEdit);
    std::vector<double> batch;
    std::mt19937 engine(1);
    for (int run = 0; run < 15; ++run) {
        BatchOptions o = DefaultBatchOptions(doc);
        o.rxBegin = 145.0;
        o.rxStep = 0.0125;
        o.rxToneRandom = true;
        o.useChannel = true;
        QElapsedTimer t;
        t.start();
        RunBatch(doc, o, [&engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); });
        main.RefreshViews(RedrawAll);
        QApplication::processEvents();
        batch.push_back(t.nsecsElapsed() / 1e6);
    }
    // A channel list of every channel out to CSV text, and back in by number
    // with the refresh, as Export and Import Channels do (less the file).
    std::vector<double> exports, imports;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer t;
        t.start();
        const std::string csv = ChannelListCsv(doc, ListLayout::Native);
        exports.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        ApplyImport(doc, PlanChannelListText(doc, csv, Placement::ByNumber));
        main.RefreshViews(RedrawAll);
        QApplication::processEvents();
        imports.push_back(t.nsecsElapsed() / 1e6);
    }
    // Undo and redo of such a batch with the grid, the edit window, the
    // frequency mode editor and a function window open.
    main.ExecuteCommand(CmdFreqChannel);
    main.ExecuteCommand(CmdOptional);
    std::vector<double> undos, redos;
    for (int run = 0; run < 15; ++run) {
        BatchOptions o = DefaultBatchOptions(doc);
        o.rxBegin = 430.0 + run * 0.5;
        main.Session().Apply(
            "batch", [&](RadioDocument& d) { RunBatch(d, o, [](int) { return 0; }); }, DocumentChange::OnChannels());
        QElapsedTimer t;
        t.start();
        main.ExecuteCommand(CmdUndo);
        QApplication::processEvents();
        undos.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        main.ExecuteCommand(CmdRedo);
        QApplication::processEvents();
        redos.push_back(t.nsecsElapsed() / 1e6);
    }
    // Sorting every channel by a column, as a header click does (the grid
    // refreshed), alternately ascending and descending so that each run moves them all.
    // The channels as at the start again (the batches above renamed them).
    for (int n = 1; n <= doc.ChannelCount; ++n) {
        InitChannel(doc, n, n % 2 ? "145.5" : "435.025");
        std::string name = "CH" + std::to_string(n);
        SetChannelColumn(doc, n, ColName, name);
    }
    main.ExecuteCommand(CmdMemoryChannels);
    auto* grid = dynamic_cast<TfChsInfo*>(main.Editor(CmdMemoryChannels));
    grid->RefreshAllRows();
    grid->Grid()->setCurrentCell(0, 1);
    std::vector<double> sorts, finds, previews;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer t;
        t.start();
        grid->SortRows(ColName, run % 2 == 1);  // "CH1", "CH10", "CH100" … and back: every run moves them all
        QApplication::processEvents();
        sorts.push_back(t.nsecsElapsed() / 1e6);
    }
    // A find step (F3) from one channel to the next that matches, here the
    // 64 channels on 145.5 MHz in turn.
    grid->OpenFindBar();
    grid->FindField()->setText("145.5");
    std::vector<double> matches, moves;
    for (int run = 0; run < 64; ++run) {
        QElapsedTimer t;
        t.start();
        grid->FindNext(true);
        QApplication::processEvents();
        finds.push_back(t.nsecsElapsed() / 1e6);
        // Of that, the search itself, and a move to the next row as the Down key makes it.
        t.restart();
        FindChannel(doc, "145.5", grid->Grid()->currentRow() + 1, true);
        matches.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        grid->Grid()->setCurrentCell((grid->Grid()->currentRow() + 1) % 128, 1);
        QApplication::processEvents();
        moves.push_back(t.nsecsElapsed() / 1e6);
        grid->Grid()->setCurrentCell((grid->Grid()->currentRow() + 127) % 128, 1);
    }
    // The print preview of every channel and all settings: the pages laid out
    // and painted into the preview.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&doc](QPrinter* target) {
        PaintPrintContent(MakePrintContent(doc, "bench.dat", QDate::currentDate().toString("yyyy-MM-dd").toStdString(),
                                           LanguageWords(All().LanguageName)),
                          *target, QString::fromStdString(ExtraText("PrintPage")));
    });
    preview.resize(800, 600);
    preview.show();
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        preview.updatePreview();
        QApplication::processEvents();
        previews.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("grid with %d channels in use (median of %zu runs)\n", doc.ChannelCount, open.size());
    std::printf("  open the grid:            %6.2f ms\n", Median(open));
    std::printf("  RefreshAllRows:           %6.2f ms\n", Median(refresh));
    std::printf("  batch of 128 + refresh:   %6.2f ms\n", Median(batch));
    std::printf("  export 128 as CSV:        %6.2f ms\n", Median(exports));
    std::printf("  import 128 + refresh:     %6.2f ms\n", Median(imports));
    std::printf("  undo of a batch + windows: %5.2f ms\n", Median(undos));
    std::printf("  redo of a batch + windows: %5.2f ms\n", Median(redos));
    std::printf("  sort 128 + refresh:       %6.2f ms\n", Median(sorts));
    std::printf("  find step (F3):           %6.2f ms\n", Median(finds));
    std::printf("    the search alone:       %6.2f ms\n", Median(matches));
    std::printf("    a row move (Down):      %6.2f ms\n", Median(moves));
    std::printf("  print preview (%d pages):  %6.2f ms\n", preview.pageCount(), Median(previews));
    return 0;
}
