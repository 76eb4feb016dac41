// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File → Print, Print Preview and Export PDF: the printout of the image the
// windows show, through Qt's print dialog and preview, or into a PDF file.
// `fileName` is the data file the page header names ("" before a save).

#include <string>

class QWidget;

void PrintCommand(QWidget* parent, const std::string& fileName);
void PrintPreviewCommand(QWidget* parent, const std::string& fileName);
void ExportPdfCommand(QWidget* parent, const std::string& fileName);
