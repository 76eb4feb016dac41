// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFile.h"

#include <algorithm>
#include <cctype>

#include "FileError.h"
#include "SafeFile.h"
#include "SetLanguage.h"
#include "WholeRead.h"
#include "core/Derivation.h"
#include "core/Globals.h"

namespace F = DataFileLayout;

namespace {

// Exactly four bytes are written: shorter texts are padded with blanks and longer ones are cut, so
// "" gives four blanks and "ABCDE" gives "ABCD".
void PutField(DataFileHeader& header, std::size_t at, const std::string& text) {
    const std::string padded = text + "     ";
    std::copy_n(padded.begin(), 4, header.begin() + at);
}

// The header is built fresh and stands in for the image's first 16 bytes, followed by image bytes
// 16 to 4767.
std::string Content(const RadioDocument& doc) {
    DataFileHeader header;
    BuildHeader(header, doc.ModelCode, doc.VendorCode);
    std::string content(header.begin(), header.end());
    content.append(doc.Image.begin() + F::HeaderSize, doc.Image.begin() + F::FileSize);
    return content;
}

// A data file's bytes into the document; `path` is "" for a stream.
OpenResult Open(RadioDocument& doc, const std::string& data, const std::string& name, const std::string& path,
                std::string* why) {
    // Each refusal returns before the image is touched, so the document stays as it was.
    const auto refuse = [why](const std::string& key, const std::string& value) {
        if (why) *why = Filled(ExtraText(key), value);
        return OpenResult::ModelWrong;
    };
    if (data.size() < F::HeaderSize) return refuse("FileTooShort", std::to_string(data.size()));
    DataFileHeader header;
    std::copy_n(data.begin(), F::HeaderSize, header.begin());
    const std::string code = ParseHeader(header);
    // An uncatalogued code is named in the message only when all of its characters are printable;
    // otherwise the file is refused as no data file at all.
    if (!MacList().FindByCode(code)) {
        const bool printable = !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
            return std::isprint(static_cast<unsigned char>(c)) != 0;
        });
        return printable ? refuse("FileModel", code) : refuse("NotADataFile", "");
    }
    // A file cut short would leave the previous configuration's bytes in the
    // image; refuse it unless only the uninterpreted tail is missing.
    if (data.size() < F::MinimumSize)
        throw FileError("\"" + name + "\" is not a complete data file: it holds " + std::to_string(data.size()) +
                        " of " + std::to_string(F::FileSize) + " bytes.");

    // Everything read past the header is copied, even when it is short of FileSize. The next line
    // fills the missing tail, at most the 16 bytes past MinimumSize, with 0xFF.
    std::copy(data.begin() + F::HeaderSize, data.end(), doc.Image.begin() + F::HeaderSize);
    std::fill(doc.Image.begin() + data.size(), doc.Image.begin() + F::FileSize, 0xFF);
    // The previous whole read is dropped, and block 0 is taken for this path; a stream passes ""
    // as the path.
    doc.WholeRead.clear();
    doc.BlockZeroRead = TakeBlockZero(doc, path);
    // State is derived only once the whole image is in place, and the history then starts from
    // that state.
    DeriveOnOpen(doc, code);
    doc.StartHistory(true);
    return OpenResult::Opened;
}

}  // namespace

std::string WithDataFileExtension(const std::string& path) {
    const std::string ext = ".dat";
    // The extension is compared without regard to case, so "X.DAT" is kept as it is while "x.bin"
    // becomes "x.bin.dat".
    const bool has = path.size() >= ext.size() &&
                     std::equal(ext.begin(), ext.end(), path.end() - static_cast<std::ptrdiff_t>(ext.size()),
                                [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    return has ? path : path + ext;
}

void BuildHeader(DataFileHeader& header, const std::string& modelCode, const std::string& vendorCode) {
    // Bytes that no field writes, 13 to 15, stay 0xFF.
    header.fill(0xFF);
    header[0] = F::Marker;
    PutField(header, F::ModelCodeAt, modelCode);
    PutField(header, F::VendorCodeAt, vendorCode);
    PutField(header, F::BlanksAt, "");
}

// Only the four model-code bytes are read; the marker and the vendor code are not checked here.
std::string ParseHeader(const DataFileHeader& header) {
    return std::string(header.begin() + F::ModelCodeAt, header.begin() + F::ModelCodeAt + 4);
}

void WriteDataFile(const RadioDocument& doc, const std::string& path) { WriteFileSafely(path, Content(doc)); }

void WriteDataFileStream(const RadioDocument& doc, int fd, const std::string& name) {
    WriteStreamBytes(fd, name, Content(doc));
}

// The document is marked saved only after the write returns, so a FileError leaves it unsaved.
void SaveDataFile(RadioDocument& doc, const std::string& path) {
    WriteDataFile(doc, path);
    doc.MarkSaved();
}

OpenResult OpenDataFile(RadioDocument& doc, const std::string& path, std::string* why) {
    // The path serves both as the name in messages and as the place where Open looks for block 0.
    return Open(doc, ReadFileBytes(path, F::FileSize), path, path, why);
}

OpenResult OpenDataFileStream(RadioDocument& doc, int fd, const std::string& name, std::string* why) {
    return Open(doc, ReadStreamBytes(fd, name, F::FileSize), name, "", why);
}
