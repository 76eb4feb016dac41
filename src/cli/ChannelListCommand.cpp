// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelListCommand.h"

#include <unistd.h>

#include <iostream>

#include "ChannelEdits.h"
#include "DocumentFiles.h"
#include "Notes.h"
#include "core/Globals.h"
#include "files/ChannelListFile.h"

void ExportChannelList(RadioDocument& doc, const std::string& format, const std::string& out) {
    // Only these two format names are accepted; each maps to its ListLayout, and an unknown name
    // is rejected before anything is written.
    if (format != "native" && format != "interchange")
        throw UsageError("unknown format \"" + format + "\"; formats: native, interchange");
    const ListLayout layout = format == "native" ? ListLayout::Native : ListLayout::Interchange;
    // An empty path or "-" prints the CSV text on stdout, so no file is created.
    if (out.empty() || out == StandardStream) {
        std::cout << ChannelListCsv(doc, layout);
        return;
    }
    SaveChannelList(doc, out, layout);
}

bool ImportChannelList(RadioDocument& doc, const std::string& list, const ImportFlags& flags) {
    // An `at` of 0 means no starting channel; any other value must be a channel of the open image,
    // from 1 to ChannelCount.
    if (flags.at != 0 && (flags.at < 1 || flags.at > doc.ChannelCount))
        throw UsageError("--at takes a channel from 1 to " + std::to_string(doc.ChannelCount));
    // Append takes precedence over at. With neither set, each row goes to the channel number it
    // names.
    const Placement placement = flags.append ? Placement::FirstFree
                                : flags.at   ? Placement::FromChannel
                                             : Placement::ByNumber;
    // The whole plan is built before anything changes; standard input is read from its descriptor
    // and named "standard input" in the messages.
    const ImportPlan plan = list == StandardStream
                                ? PlanChannelListStream(doc, STDIN_FILENO, ShownName(list), placement, flags.at)
                                : PlanChannelListFile(doc, list, placement, flags.at);
    // All notes are printed before any decision, so a failed import still shows why each row was
    // refused or repaired.
    for (const ImportNote& note : plan.notes) std::cerr << "rk40cli: " << ShownName(list) << ": " << NoteText(note) << "\n";
    // The three checks run in this order (refused, repaired, empty), and each returns before
    // ApplyImport, leaving the document untouched. For example, 1 refused row prints "1 row
    // refused", while 3 print "3 rows".
    if (plan.Refused() && !flags.skipBad) {
        std::cerr << "rk40cli: " << plan.Refused() << (plan.Refused() == 1 ? " row" : " rows")
                  << " refused; nothing written (--skip-bad imports the other rows)\n";
        return false;
    }
    if (flags.strict && plan.Repaired()) {
        std::cerr << "rk40cli: " << plan.Repaired() << (plan.Repaired() == 1 ? " row" : " rows")
                  << " repaired; nothing written (--strict)\n";
        return false;
    }
    if (plan.channels.empty()) {
        std::cerr << "rk40cli: " << ShownName(list) << " holds no channels; nothing written\n";
        return false;
    }
    // The plan is applied only after all three checks have passed.
    ApplyImport(doc, plan);
    Inform("rk40cli: " + ImportSummary(plan));
    return true;
}
