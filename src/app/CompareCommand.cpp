// SPDX-License-Identifier: GPL-3.0-or-later
// File > Compare With...: the data in the window against a data file or a
// backup, in the Compare window; opening a row shows where it belongs.

#include <QFileInfo>
#include <map>

#include "MainFrm.h"
#include "core/ChannelFields.h"
#include "core/Globals.h"
#include "core/ImageDifferences.h"
#include "files/Backups.h"
#include "files/DataFile.h"
#include "files/SetLanguage.h"
#include "ui/ChannelViews.h"
#include "ui/CommandTags.h"
#include "ui/Compare.h"
#include "ui/FileDialogs.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"

namespace {

// The editor window a row belongs to, by its kind and settings window.
int EditorOf(const ImageDifference& d) {
    static const std::map<std::string, int> windows = {
        {"opt", CmdOptional}, {"vox", CmdVox}, {"fm", CmdFm}, {"scan", CmdScan}, {"dtmf", CmdDtmf}};
    switch (d.kind) {
        case DifferenceKind::Channel: return CmdMemoryChannels;
        case DifferenceKind::FrequencyMode: return CmdFreqChannel;
        case DifferenceKind::Setting:
        case DifferenceKind::FmPreset: {
            const auto it = windows.find(d.window);
            return it == windows.end() ? 0 : it->second;
        }
        case DifferenceKind::RadioInformation:
        case DifferenceKind::WriteTime: return CmdRadioInfo;
        case DifferenceKind::UnownedBytes: break;
    }
    return 0;
}

}  // namespace

void TfMainFrm::CompareCommand() {
    // Backups are what a user most often compares with, unless a file is open.
    const QString path = ChooseDataFileToOpen(this, FileName().empty() ? Q(BackupFolder()) : QString());
    if (path.isEmpty()) return;
    RadioDocument other = session_.Doc();
    if (OpenDataFile(other, S(path)) == OpenResult::ModelWrong) {
        ShowMsgBox(Lang().Confirmation, Lang().ModError, MsgWarning);
        return;
    }
    const QString current = FileName().empty() ? Q(ExtraText("CompareCurrent")) : QFileInfo(Q(FileName())).fileName();
    const QString chosen = QFileInfo(path).fileName();
    const ImageDifferences found = CompareDocuments(session_.Doc(), other, {S(current), S(chosen), false});
    auto* window = new TfCompare(found, current, chosen, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->openRow = [this](const ImageDifference& d) {
        const int editor = EditorOf(d);
        if (editor == 0) return;
        ShowEditor(editor);
        if (auto* grid = dynamic_cast<ChannelGridView*>(Editor(CmdMemoryChannels)); grid && editor == CmdMemoryChannels) {
            const ChannelField* field = FindChannelField(d.field);
            grid->SelectChannel(d.channel, field ? field->column : ColRxFreq);
        }
    };
    window->show();
}
