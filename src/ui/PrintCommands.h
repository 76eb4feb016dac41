// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File → Print, Print Preview and Export PDF: the printout of the session's
// document, through Qt's print dialog and preview, or into a PDF file. The
// page header names the session's data file ("" before a save).

class DocumentSession;
class QWidget;

void PrintCommand(QWidget* parent, const DocumentSession& session);
void PrintPreviewCommand(QWidget* parent, const DocumentSession& session);
void ExportPdfCommand(QWidget* parent, const DocumentSession& session);
