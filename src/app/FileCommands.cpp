// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's file commands: New, Open, Save (Save As clears the file
// name first, see ExecuteCommand).

#include <filesystem>

#include "MainFrm.h"
#include "core/Derivation.h"
#include "core/Globals.h"
#include "files/Backups.h"
#include "files/DataFile.h"
#include "files/SettingsFile.h"
#include "ui/transfer/WriteRadio.h"
#include "ui/FileDialogs.h"
#include "ui/ModalRunner.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"

namespace {

// Runs on every way out of a command, errors included.
template <typename F>
struct Finally {
    F f;
    ~Finally() { f(); }
};
template <typename F>
Finally(F) -> Finally<F>;

}  // namespace

// Offers to save modified data. False when the command that asked must not
// throw the data away: the user cancelled, or asked for a save that did not
// happen (the save dialog was cancelled or the replacement refused).
bool TfMainFrm::OfferToSave() {
    if (!All().Doc.Modified()) return true;
    const int answer = ShowMsgBox(Lang().Confirmation, Lang().SaveProgram, MsgYesNoCancel);
    if (answer == MsgCancel) return false;
    return answer != MsgYes || SaveCommand();
}

bool TfMainFrm::NewData() {
    if (!OfferToSave()) return false;
    const ImageHistory before = All().Doc.History;
    FileName.clear();
    DeriveOnNew(All().Doc);
    UpdateStatus();
    RefreshViews(ReopenGrid);
    DocumentReplaced("N1", before, true);
    return true;
}

void TfMainFrm::OpenCommand(const std::string& folder) {
    if (!OfferToSave()) return;
    const QString path = ChooseDataFileToOpen(this, Q(folder));
    if (path.isEmpty()) return;
    OpenFile(S(path));
}

void TfMainFrm::RestoreBackupCommand() {
    if (!OfferToSave()) return;
    const QString path = ChooseDataFileToOpen(this, Q(BackupFolder()));
    if (path.isEmpty()) return;
    OpenFile(S(path));
    if (FileName != S(path)) return;  // refused, and said why
    RunWriteRadio(this, true);
}

void TfMainFrm::OpenFile(const std::string& path) {
    const std::string previous = FileName;
    FileName = path;
    Finally status{[this] { UpdateStatus(); }};
    OpenResult result;
    std::string why;
    const ImageHistory before = All().Doc.History;
    try {
        result = OpenDataFile(All().Doc, FileName, &why);
    } catch (...) {
        // Keep the name of the file the image came from, so a later Save
        // cannot write this image over the file that failed to open.
        FileName = previous;
        throw;
    }
    if (result == OpenResult::ModelWrong) {
        FileName.clear();
        ShowMsgBox(Lang().Confirmation, Lang().ModError + "\n" + why, MsgWarning);
        return;
    }
    RefreshViews(ReopenGrid);
    DocumentReplaced("O1", before, true);
    RememberRecentFile(path);
    UpdateRecentFiles();
}

bool TfMainFrm::SaveCommand() {
    Finally status{[this] { UpdateStatus(); }};
    if (!FileName.empty()) {
        SaveDataFile(All().Doc, FileName);
        MarkSaved();
        RememberRecentFile(FileName);
        UpdateRecentFiles();
        return true;
    }
    const QString path = ChooseDataFileToSave(this);
    if (path.isEmpty()) return false;
    FileName = WithDataFileExtension(S(path));
    std::error_code ec;
    if (std::filesystem::exists(FileName, ec) &&
        ShowMsgBox(Lang().Confirmation, Lang().FileExists, MsgYesNo) != MsgYes) {
        FileName.clear();
        return false;
    }
    SaveDataFile(All().Doc, FileName);
    MarkSaved();
    RememberRecentFile(FileName);
    UpdateRecentFiles();
    return true;
}
