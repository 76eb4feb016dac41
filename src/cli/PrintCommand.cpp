// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintCommand.h"

#include <unistd.h>

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QPdfWriter>

#include "DocumentFiles.h"
#include "core/Globals.h"
#include "files/SafeFile.h"
#include "files/SetLanguage.h"
#include "print/PrintPages.h"

void PrintToPdf(const RadioDocument& doc, const std::string& file, const std::string& out) {
    // The path is checked before any drawing, so an unwritable path fails before the PDF is built.
    if (out != StandardStream) CheckWritable(out);
    // Drawn whole in memory, then saved as any file is: a disk that fills up
    // leaves no PDF cut short.
    QByteArray bytes;
    {
        // The buffer and writer live only in this block, so both are destroyed before `bytes` is
        // read.
        QBuffer pdf(&bytes);
        pdf.open(QIODevice::WriteOnly);
        const PrintContent content = MakePrintContent(
            doc, QFileInfo(QString::fromStdString(file)).fileName().toStdString(),
            QDate::currentDate().toString("yyyy-MM-dd").toStdString(), LanguageWords(All().LanguageName));
        QPdfWriter writer(&pdf);
        SetUpPdf(writer, QString::fromStdString(doc.ModelName));
        PaintPrintContent(content, writer, QString::fromStdString(ExtraText("PrintPage")));
    }
    const std::string_view content(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // "-" sends the bytes to stdout; any other name is written as a whole file.
    if (out == StandardStream)
        WriteStreamBytes(STDOUT_FILENO, "standard output", content);
    else
        WriteFileSafely(out, content);
}
