// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages of a printout, painted on a printer, a preview or a PDF: the
// channels in use as a table under a header (model, bands, file, date), then
// the function settings window by window; every page numbered in its footer.
// The desktop program and the command-line tool print through this one piece.

#include <QString>

#include "core/PrintContent.h"

class QPagedPaintDevice;
class QPdfWriter;

// `pageText` is "Page %1 of %2" in the user's language. Returns the pages painted.
int PaintPrintContent(const PrintContent& content, QPagedPaintDevice& device, const QString& pageText);

// A PDF writer for `path`, landscape, on the paper the locale uses (Letter
// in North America, A4 elsewhere).
void SetUpPdf(QPdfWriter& writer, const QString& title);
