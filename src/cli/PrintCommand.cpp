// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintCommand.h"

#include <unistd.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <stdexcept>

#include "DocumentFiles.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "print/PrintPages.h"

void PrintToPdf(const RadioDocument& doc, const std::string& file, const std::string& out) {
    QFile pdf(QString::fromStdString(out));
    const bool opened = out == StandardStream ? pdf.open(STDOUT_FILENO, QIODevice::WriteOnly)
                                              : pdf.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!opened)
        throw std::runtime_error("Cannot create " + out + ": " + pdf.errorString().toStdString());
    const PrintContent content =
        MakePrintContent(doc, QFileInfo(QString::fromStdString(file)).fileName().toStdString(),
                         QDate::currentDate().toString("yyyy-MM-dd").toStdString(), LanguageWords(All().LanguageName));
    QPdfWriter writer(&pdf);
    SetUpPdf(writer, QString::fromStdString(doc.ModelName));
    PaintPrintContent(content, writer, QString::fromStdString(ExtraText("PrintPage")));
}
