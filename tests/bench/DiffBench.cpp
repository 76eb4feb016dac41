// SPDX-License-Identifier: GPL-3.0-or-later
// How long comparing two full documents takes (128 channels in use, every
// channel field and every setting different): in the core, and opening the
// Compare window on them. Prints the median of several runs; with a folder
// given, also writes the two documents there as a.dat and b.dat for timing
// rk40cli diff. Run it through scripts/bench-diff.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Maindb.h"
#include "core/ChannelCodec.h"
#include "core/Derivation.h"
#include "core/Globals.h"
#include "core/MacType.h"
#include "core/ImageDifferences.h"
#include "core/SettingsTable.h"
#include "files/DataFile.h"
#include "ui/Compare.h"

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Set(RadioDocument& doc, int channel, int column, std::string text) { SetChannelColumn(doc, channel, column, text); }

// Every channel in use; `other` gives every field another value.
void FillChannels(RadioDocument& doc, bool other) {
    for (int n = 1; n <= doc.ChannelCount; ++n) {
        InitChannel(doc, n, other ? "435.025" : "145.5");
        Set(doc, n, ColTxFreq, other ? "430.025" : "145.5");
        Set(doc, n, ColRxTone, other ? "D023N" : "88.5");
        Set(doc, n, ColTxTone, other ? "100.0" : "");
        Set(doc, n, ColName, other ? "B" + std::to_string(n) : "A" + std::to_string(n));
        Set(doc, n, ColIdCode, other ? "4321" : "123");
        Set(doc, n, ColScan, other ? "0" : "1");
        for (const int column : {ColPower, ColWide, ColBusyLock, ColVox, ColVoiceMode, ColEpilogue, ColPttId, ColDtmf})
            Set(doc, n, column, other ? "0" : "1");
    }
}

// Every setting a window can change, to another value than it has.
void ChangeEverySetting(RadioDocument& doc) {
    for (const std::string& window : SettingWindows()) {
        for (const SettingField* f : WindowFields(window)) {
            if (!f->encode || f->hidden || (f->enabled && !f->enabled(doc))) continue;
            SettingValues values = DecodeSettings(doc, window);
            SettingValue& v = values[f->control];
            switch (f->kind) {
                case SettingField::List: v.item = (v.item + 1) % static_cast<int>(f->items.size()); break;
                case SettingField::Check: v.item = 1 - v.item; break;
                default:
                    switch (f->entry) {
                        case SettingField::Entry::Name: v.text = "BENCH"; break;
                        case SettingField::Entry::Dtmf: v.text = "12AB"; break;
                        case SettingField::Entry::Digits: v.text = "4567"; break;
                        default: v.text = "100.1"; break;
                    }
            }
            StoreSetting(doc, window, values, f->control);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    StartDataModule(dir.path().toStdString() + "/");
    RadioDocument a;
    a.ModelCode = MacList().GetItem(0)->Code;
    DeriveOnStartUp(a);
    DeriveOnNew(a);
    RadioDocument b = a;
    FillChannels(a, false);
    FillChannels(b, true);
    ChangeEverySetting(b);
    if (argc > 1) {
        WriteDataFile(a, std::string(argv[1]) + "/a.dat");
        WriteDataFile(b, std::string(argv[1]) + "/b.dat");
    }

    std::vector<double> core, window;
    std::size_t rows = 0;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer t;
        t.start();
        const ImageDifferences found = CompareDocuments(a, b, {"a.dat", "b.dat", false});
        core.push_back(t.nsecsElapsed() / 1e6);
        rows = found.rows.size();
        t.restart();
        // What the Compare command does once the file is open: compare, then show.
        TfCompare shown(CompareDocuments(a, b, {"a.dat", "b.dat", false}), "a.dat", "b.dat");
        shown.show();
        QApplication::processEvents();
        window.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("compare two full documents (%zu differences): %.2f ms (median of %zu)\n", rows, Median(core), core.size());
    std::printf("open the Compare window on them:               %.2f ms (median of %zu)\n", Median(window), window.size());
    return 0;
}
