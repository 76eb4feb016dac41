// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open and save dialogs for data files ("Data File(*.dat)", extension dat)
// and for channel lists (CSV, in either layout). Tests replace the chooser;
// an empty result means the user cancelled.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/ChannelList.h"

class QWidget;

QString ChooseDataFileToOpen(QWidget* parent, const QString& folder = {});
QString ChooseDataFileToSave(QWidget* parent);
QString ChooseChannelListToOpen(QWidget* parent);
// `layout` comes back as the layout of the chosen file type.
QString ChooseChannelListToSave(QWidget* parent, ListLayout& layout);
QString ChoosePdfToSave(QWidget* parent);
QString ChooseLogToSave(QWidget* parent);  // a transfer log, plain text

// What a dialog was asked for; a chooser may set `filter` to the index of
// the file type it picks.
struct FileRequest {
    bool save = false;
    QStringList filters;
    int filter = 0;
};
using FileChooser = std::function<QString(FileRequest&)>;
void SetFileChooser(FileChooser chooser);
// The folder the last open or save dialog started in ("" for the default).
QString LastDialogFolder();
