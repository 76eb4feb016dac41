// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's document commands: New (also for another model), Open,
// Save and Save As, and Restore a Backup. Each replaces or saves the
// session's document; the session makes the undo step and tells the windows.

#include <filesystem>
#include <tuple>

#include "MainFrm.h"
#include "core/ChannelCodec.h"
#include "core/Derivation.h"
#include "core/Globals.h"
#include "files/Backups.h"
#include "files/DataFile.h"
#include "files/SettingsFile.h"
#include "ui/FileDialogs.h"
#include "ui/ImageChanges.h"
#include "ui/ModalRunner.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"
#include "ui/functions/Model.h"
#include "ui/transfer/WriteRadio.h"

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
    if (!session_.Modified()) return true;
    const int answer = ShowMsgBox(Lang().Confirmation, Lang().SaveProgram, MsgYesNoCancel);
    if (answer == MsgCancel) return false;
    return answer != MsgYes || SaveCommand();
}

bool TfMainFrm::NewData() {
    const RadioDocument& doc = session_.Doc();
    return NewData(doc.ModelCode, doc.BandMask, doc.Band);
}

bool TfMainFrm::NewData(const std::string& modelCode, std::uint8_t bandMask,
                        const std::array<TBand, Layout::Bands>& bands) {
    if (!OfferToSave()) return false;
    session_.Replace(
        StepName("N1"),
        [&](RadioDocument& doc) {
            doc.ModelCode = modelCode;
            doc.BandMask = bandMask;
            doc.Band = bands;
            DeriveOnNew(doc);
        },
        {}, true);
    return true;
}

// A model and its bands chosen in the dialog become a new image, once the
// user agreed to let the current data go.
void TfMainFrm::ModelCommand() {
    TfModel dialog(session_.Doc(), this);
    RunModal(dialog);
    if (!dialog.Accepted()) return;
    const TfModel::Choice& chosen = dialog.Chosen();
    const RadioDocument& doc = session_.Doc();
    // Unsaved changes are asked about as ever; OK on the model and bands the
    // image already has would clear its channels for nothing, so that asks too,
    // with No as the answer of Enter.
    const bool unchanged = std::tie(doc.ModelCode, doc.BandMask, doc.Band) == std::tie(chosen.code, chosen.mask, chosen.bands);
    int clear = MsgYes;
    if (doc.Modified())
        clear = ShowMsgBox(Lang().Confirmation, Lang().ClearData, MsgYesNo);
    else if (unchanged && ChannelsInUse(doc) > 0)
        clear = ShowMsgBox(Lang().Confirmation, Lang().ClearData, MsgNoYes);
    if (clear == MsgYes) NewData(chosen.code, chosen.mask, chosen.bands);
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
    if (FileName() != S(path)) return;  // refused, and said why
    RunWriteRadio(session_, this, true);
}

// The file is read into a document of its own: one that is refused or
// cannot be read changes nothing.
void TfMainFrm::OpenFile(const std::string& path) {
    Finally status{[this] { UpdateStatus(); }};
    RadioDocument opened = session_.Doc();
    std::string why;
    if (OpenDataFile(opened, path, &why) == OpenResult::ModelWrong) {
        session_.ForgetFileName();
        ShowMsgBox(Lang().Confirmation, Lang().ModError + "\n" + why, MsgWarning);
        return;
    }
    session_.Replace(StepName("O1"), [&](RadioDocument& doc) { doc = std::move(opened); }, path, true);
    RememberRecentFile(path);
    UpdateRecentFiles();
}

// Without a file name (Save As clears it first) the name is asked for.
bool TfMainFrm::SaveCommand() {
    Finally status{[this] { UpdateStatus(); }};
    std::string path = FileName();
    if (path.empty()) {
        const QString chosen = ChooseDataFileToSave(this);
        if (chosen.isEmpty()) return false;
        path = WithDataFileExtension(S(chosen));
        std::error_code ec;
        if (std::filesystem::exists(path, ec) &&
            ShowMsgBox(Lang().Confirmation, Lang().FileExists, MsgYesNo) != MsgYes)
            return false;
    }
    SaveDataFile(session_.Doc(), path);
    Saved(path);
    return true;
}

void TfMainFrm::Saved(const std::string& path) {
    session_.MarkSaved(path);
    RememberRecentFile(path);
    UpdateRecentFiles();
}

std::string TfMainFrm::StepName(const char* item) const { return S(PlainCaption(MenuAction(item)->text())); }
