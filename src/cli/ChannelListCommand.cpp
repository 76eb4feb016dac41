#include "ChannelListCommand.h"

#include <iostream>

#include "ChannelEdits.h"
#include "core/Globals.h"
#include "files/ChannelListFile.h"

void ExportChannelList(const std::string& format, const std::string& out) {
    if (format != "native" && format != "interchange")
        throw UsageError("unknown format \"" + format + "\"; formats: native, interchange");
    const ListLayout layout = format == "native" ? ListLayout::Native : ListLayout::Interchange;
    if (out.empty()) {
        std::cout << ChannelListCsv(layout);
        return;
    }
    SaveChannelList(out, layout);
}

bool ImportChannelList(const std::string& list, const ImportFlags& flags) {
    if (flags.at != 0 && (flags.at < 1 || flags.at > All().ChannelCount))
        throw UsageError("--at takes a channel from 1 to " + std::to_string(All().ChannelCount));
    const Placement placement = flags.append ? Placement::FirstFree
                                : flags.at   ? Placement::FromChannel
                                             : Placement::ByNumber;
    const ImportPlan plan = PlanChannelListFile(list, placement, flags.at);
    for (const ImportNote& note : plan.notes) std::cerr << "rk40cli: " << list << ": " << NoteText(note) << "\n";
    if (plan.Refused() && !flags.skipBad) {
        std::cerr << "rk40cli: " << plan.Refused() << (plan.Refused() == 1 ? " row" : " rows")
                  << " refused; nothing written (--skip-bad imports the other rows)\n";
        return false;
    }
    if (plan.channels.empty()) {
        std::cerr << "rk40cli: " << list << " holds no channels; nothing written\n";
        return false;
    }
    ApplyImport(plan);
    std::cerr << "rk40cli: " << ImportSummary(plan) << "\n";
    return true;
}
