#include "FileDialogs.h"

#include <QFileDialog>

namespace {

const char* const DataFileFilter = "Data File(*.dat)";

FileChooser& Chooser() {
    static FileChooser chooser;
    return chooser;
}

QString& Folder() {
    static QString folder;
    return folder;
}

QString Run(QWidget* parent, bool save, const QString& folder) {
    Folder() = folder;
    if (Chooser()) return Chooser()(save);
    QFileDialog dialog(parent, QString(), folder);
    dialog.setNameFilter(DataFileFilter);
    dialog.setDefaultSuffix("dat");
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The program asks its own replace question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

QString ChooseDataFileToOpen(QWidget* parent, const QString& folder) { return Run(parent, false, folder); }
QString ChooseDataFileToSave(QWidget* parent) { return Run(parent, true, {}); }
QString LastDialogFolder() { return Folder(); }

void SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }
