// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDiff.h"

#include <iostream>

Json DifferenceJson(const ImageDifference& d) {
    // Every difference has kind, where and text; the other keys are added only when they apply to
    // it.
    Json j = {{"kind", DifferenceKindName(d.kind)}, {"where", d.where}, {"text", DifferenceText(d)}};
    // A channel number is given only for channel and frequency-mode differences.
    if (d.kind == DifferenceKind::Channel || d.kind == DifferenceKind::FrequencyMode) j["channel"] = d.channel;
    if (!d.window.empty()) {
        j["window"] = d.window;
        j["control"] = d.control;
    }
    if (!d.field.empty()) j["field"] = d.field;
    // Exactly one form of value is given: onlyIn when the item exists in one file only, a
    // begin/end range for unowned bytes, or else the before and after values.
    if (!d.onlyIn.empty()) {
        j["onlyIn"] = d.onlyIn;
    } else if (d.kind == DifferenceKind::UnownedBytes) {
        j["begin"] = d.begin;
        j["end"] = d.end;
    } else {
        j["before"] = d.before;
        j["after"] = d.after;
    }
    // The byte count appears only when it is positive.
    if (d.bytes > 0) j["bytes"] = d.bytes;
    return j;
}

int DiffDataFiles(const std::string& a, const std::string& b, const DocumentLoader& load, const DiffFlags& flags) {
    const RadioDocument docA = load(a), docB = load(b);
    // The writeTime flag goes to the comparison, which returns a write-time difference apart from
    // the rows.
    const ImageDifferences found = CompareDocuments(docA, docB, {a, b, flags.writeTime});
    // The returned count is the number of rows; a separate write-time difference is never added to
    // it.
    const int counted = static_cast<int>(found.rows.size());
    if (flags.json) {
        Json rows = Json::array();
        for (const ImageDifference& d : found.rows) rows.push_back(DifferenceJson(d));
        Json out = {{"a", a}, {"b", b}, {"differences", rows}};
        // In JSON the write time difference is given whenever one was found, whatever the flag,
        // but it still does not change the returned count.
        if (found.writeTime) out["writeTime"] = DifferenceJson(*found.writeTime);
        PrintJson(out);
        return counted;
    }
    for (const ImageDifference& d : found.rows) std::cout << DifferenceText(d) << "\n";
    // Every write stamps the time; alone it is no difference of the data.
    if (found.writeTime && !flags.writeTime)
        std::cout << "(not counted) " << DifferenceText(*found.writeTime) << "\n";
    return counted;
}
