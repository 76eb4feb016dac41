// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintCommands.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <filesystem>
#include <stdexcept>

#include "FileDialogs.h"
#include "ModalRunner.h"
#include "MsgBox.h"
#include "QtText.h"
#include "core/DocumentSession.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "print/PrintPages.h"

namespace {

// Made anew for each painting: the data file's name without its folder, today's date as
// yyyy-MM-dd, and the words of the current language.
PrintContent Content(const DocumentSession& session) {
    return MakePrintContent(session.Doc(), S(QFileInfo(Q(session.FileName())).fileName()), S(QDate::currentDate().toString("yyyy-MM-dd")),
                            LanguageWords(All().LanguageName));
}

void Paint(QPagedPaintDevice& device, const DocumentSession& session) {
    // The "PrintPage" extra text goes to the painter along with the content.
    PaintPrintContent(Content(session), device, Q(ExtraText("PrintPage")));
}

// Landscape, on the paper the printer is set up for.
void SetUp(QPrinter& printer, const RadioDocument& doc) {
    // Set before the print dialog opens, so the dialog starts in landscape; the paper size is left
    // as the printer has it.
    printer.setPageOrientation(QPageLayout::Landscape);
    // The model name becomes the printer's document name.
    printer.setDocName(Q(doc.ModelName));
}

}  // namespace

void PrintCommand(QWidget* parent, const DocumentSession& session) {
    // High resolution paints at the printer's resolution rather than the screen's.
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, session.Doc());
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName("fPrint");
    // Any answer but Accepted prints nothing.
    if (RunModal(dialog) != QDialog::Accepted) return;
    Paint(printer, session);
}

void PrintPreviewCommand(QWidget* parent, const DocumentSession& session) {
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, session.Doc());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName("fPrintPreview");
    // The preview asks for the pages again whenever it redraws them. The lambda holds the session
    // by reference, which is valid because RunModal does not return until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&session](QPrinter* target) { Paint(*target, session); });
    RunModal(dialog);
}

void ExportPdfCommand(QWidget* parent, const DocumentSession& session) {
    const QString path = ChoosePdfToSave(parent);
    if (path.isEmpty()) return;
    // With the error_code form, a failure to check whether the file exists counts as no file, and
    // nothing is thrown.
    std::error_code ec;
    // An existing file is overwritten only after a Yes.
    if (std::filesystem::exists(S(path), ec) && ShowMsgBox(Lang().Confirmation, Lang().FileExists, MsgYesNo) != MsgYes)
        return;
    QFile pdf(path);
    // A file that cannot be opened throws with its path and Qt's reason; this function shows no
    // message for it.
    if (!pdf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(S(path) + ": " + S(pdf.errorString()));
    // The writer is declared after the file, so it is destroyed first and finishes the PDF while
    // the file is still open.
    QPdfWriter writer(&pdf);
    SetUpPdf(writer, Q(session.Doc().ModelName));
    Paint(writer, session);
}
