// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "QtText.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"

namespace {

const char* const DataFileFilter = "Data File(*.dat)";

// The chooser is empty by default. Once SetFileChooser sets it, it answers every request in place
// of the dialog.
FileChooser& Chooser() {
    static FileChooser chooser;
    return chooser;
}

// Holds the folder the last request started in, whether it was answered or cancelled.
QString& Folder() {
    static QString folder;
    return folder;
}

QString Ask(QWidget* parent, FileRequest& request, const QString& folder, const QString& suffix);

// A dialog starts in the folder asked for, else where the last one was answered.
QString Run(QWidget* parent, FileRequest& request, const QString& wanted, const QString& suffix) {
    const QString folder = wanted.isEmpty() ? Q(All().LastFolder) : wanted;
    // The folder is recorded before asking, so a cancelled dialog or a chooser's answer still
    // updates it.
    Folder() = folder;
    const QString chosen = Ask(parent, request, folder, suffix);
    // Only a chosen file moves LastFolder, to that file's folder.
    if (!chosen.isEmpty()) All().LastFolder = S(QFileInfo(chosen).absolutePath());
    return chosen;
}

QString Ask(QWidget* parent, FileRequest& request, const QString& folder, const QString& suffix) {
    // A chooser gets only the request and may set its filter; the folder and suffix are not passed
    // to it.
    if (Chooser()) return Chooser()(request);
    QFileDialog dialog(parent, QString(), folder);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(suffix);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The program asks its own replace question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // If the selected type is not in the list, indexOf gives -1, which becomes 0.
    request.filter = std::max<int>(0, request.filters.indexOf(dialog.selectedNameFilter()));
    return dialog.selectedFiles().first();
}

QString DataFile(QWidget* parent, bool save, const QString& folder) {
    FileRequest request{save, {DataFileFilter}, 0};
    return Run(parent, request, folder, "dat");
}

QStringList ListFilters() {
    // Index 1 is the interchange layout, which ChooseChannelListToSave relies on.
    return {Q(ExtraText("ListNative")) + " (*.csv)", Q(ExtraText("ListInterchange")) + " (*.csv)"};
}

}  // namespace

QString ChooseDataFileToOpen(QWidget* parent, const QString& folder) { return DataFile(parent, false, folder); }
QString ChooseDataFileToSave(QWidget* parent) { return DataFile(parent, true, {}); }

QString ChooseChannelListToOpen(QWidget* parent) {
    // Either layout is found from the list's header.
    FileRequest request{false, {Q(ExtraText("ListAny")) + " (*.csv *.txt)", "* (*)"}, 0};
    return Run(parent, request, {}, "csv");
}

QString ChooseChannelListToSave(QWidget* parent, ListLayout& layout) {
    FileRequest request{true, ListFilters(), 0};
    const QString path = Run(parent, request, {}, "csv");
    // Any filter other than 1, including the 0 left after a cancel, gives the native layout.
    layout = request.filter == 1 ? ListLayout::Interchange : ListLayout::Native;
    return path;
}

QString ChoosePdfToSave(QWidget* parent) {
    FileRequest request{true, {Q(ExtraText("PdfFile")) + " (*.pdf)"}, 0};
    return Run(parent, request, {}, "pdf");
}

QString ChooseLogToSave(QWidget* parent) {
    FileRequest request{true, {Q(ExtraText("LogFile")) + " (*.txt *.log)"}, 0};
    return Run(parent, request, {}, "txt");
}

QString LastDialogFolder() { return Folder(); }

void SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }
