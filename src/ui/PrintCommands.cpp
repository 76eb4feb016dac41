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
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "print/PrintPages.h"

namespace {

PrintContent Content(const std::string& fileName) {
    return MakePrintContent(All().Doc, S(QFileInfo(Q(fileName)).fileName()), S(QDate::currentDate().toString("yyyy-MM-dd")),
                            LanguageWords(All().LanguageName));
}

void Paint(QPagedPaintDevice& device, const std::string& fileName) {
    PaintPrintContent(Content(fileName), device, Q(ExtraText("PrintPage")));
}

// Landscape, on the paper the printer is set up for.
void SetUp(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(Q(All().Doc.ModelName));
}

}  // namespace

void PrintCommand(QWidget* parent, const std::string& fileName) {
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName("fPrint");
    if (RunModal(dialog) != QDialog::Accepted) return;
    Paint(printer, fileName);
}

void PrintPreviewCommand(QWidget* parent, const std::string& fileName) {
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName("fPrintPreview");
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [fileName](QPrinter* target) { Paint(*target, fileName); });
    RunModal(dialog);
}

void ExportPdfCommand(QWidget* parent, const std::string& fileName) {
    const QString path = ChoosePdfToSave(parent);
    if (path.isEmpty()) return;
    std::error_code ec;
    if (std::filesystem::exists(S(path), ec) && ShowMsgBox(Lang().Confirmation, Lang().FileExists, MsgYesNo) != MsgYes)
        return;
    QFile pdf(path);
    if (!pdf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(S(path) + ": " + S(pdf.errorString()));
    QPdfWriter writer(&pdf);
    SetUpPdf(writer, Q(All().Doc.ModelName));
    Paint(writer, fileName);
}
