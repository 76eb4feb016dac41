// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentFiles.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "ChannelEdits.h"
#include "core/Derivation.h"
#include "core/Globals.h"
#include "files/DataFile.h"
#include "files/SetLanguage.h"

std::string ShownName(const std::string& path) { return path == StandardStream ? "standard input" : path; }

RadioDocument NewDocument() {
    RadioDocument doc;
    // A new image takes the model code of the first entry in MacList, then gets its start-up
    // derivations and a fresh history.
    doc.ModelCode = MacList().GetItem(0)->Code;
    DeriveOnStartUp(doc);
    doc.StartHistory(true);
    return doc;
}

RadioDocument OpenDocument(const std::string& path) {
    // Opening starts from NewDocument, so the file is read into an image already set up as after
    // start-up.
    RadioDocument doc = NewDocument();
    std::string why;
    const OpenResult opened = path == StandardStream ? OpenDataFileStream(doc, STDIN_FILENO, ShownName(path), &why)
                                                     : OpenDataFile(doc, path, &why);
    // Here only the ModelWrong result becomes an error, carrying the reason that opening wrote
    // into `why`.
    if (opened == OpenResult::ModelWrong) throw std::runtime_error(ShownName(path) + ": " + Lang().ModError + "\n" + why);
    return doc;
}

void SaveDocument(RadioDocument& doc, const std::string& path) {
    if (path != StandardStream) {
        SaveDataFile(doc, path);
        return;
    }
    // Buffered stdout text is flushed first because the data file is written straight to the
    // descriptor; without the flush, earlier text could land after the file's bytes.
    std::cout.flush();
    WriteDataFileStream(doc, STDOUT_FILENO, "standard output");
}

void CheckOneStandardInput(const std::vector<std::string>& inputs) {
    // Counts the "-" entries, so a single "-" among the inputs passes.
    if (std::count(inputs.begin(), inputs.end(), StandardStream) > 1)
        throw UsageError("only one input can be standard input (\"-\")");
}
