// SPDX-License-Identifier: GPL-3.0-or-later
#include "FindCommand.h"

#include <QCoreApplication>
#include <chrono>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "JsonOutput.h"
#include "Notes.h"
#include "TransferLogFile.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "link/PortSearch.h"
#include "link/TransferSession.h"

namespace {

// The probe runs inside a Qt event loop. exec blocks until the search's callback copies the
// results and calls exit, so an application object must exist before this is called.
std::vector<PortProbe> Search() {
    Inform("rk40cli: " + ExtraText("FindingRadio"));
    std::vector<PortProbe> results;
    PortSearch search(All().BaudRate);
    search.SetLog(CliTransferLog());
    search.Start([&](const std::vector<PortProbe>& found) {
        results = found;
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    // The transfer log is written after every search, including the one AutoPort runs.
    WriteTransferLog();
    return results;
}

std::string Listed(const std::vector<PortProbe>& probes) {
    std::string text;
    for (const PortProbe& p : probes) text += "\n  " + ProbeText(p, AdapterOf(p.device));
    return text;
}

}  // namespace

int FindRadios(bool json) {
    const std::vector<PortProbe> results = Search();
    if (json) {
        Json ports = Json::array();
        // These names are indexed by p.result, so their order must follow the numbering of
        // PortProbe's results.
        const char* names[] = {"radio", "silent", "held", "denied", "failed"};
        for (const PortProbe& p : results)
            ports.push_back({{"port", p.name},
                             {"device", p.device},
                             {"adapter", AdapterOf(p.device)},
                             {"result", names[p.result]},
                             {"model", p.result == PortProbe::Radio ? Json(p.model) : Json()},
                             {"holder", p.holder.empty() ? Json() : Json(p.holder)}});
        PrintJson({{"ports", ports}});
    } else {
        for (const PortProbe& p : results) std::cout << ProbeText(p, AdapterOf(p.device)) << "\n";
    }
    // The exit code depends only on whether any radio answered, not on how many ports failed.
    return RadiosFound(results).empty() ? 1 : 0;
}

std::string AutoPort() {
    const std::vector<PortProbe> results = Search();
    const std::vector<PortProbe> radios = RadiosFound(results);
    // Exactly one radio gives its port name, but only after waiting AfterReadGapMs.
    if (radios.size() == 1) {
        Inform("rk40cli: " + ProbeText(radios.front(), AdapterOf(radios.front().device)));
        // The radio leaves the probe's session before the transfer's handshake.
        std::this_thread::sleep_for(std::chrono::milliseconds(TransferSession::AfterReadGapMs));
        return radios.front().name;
    }
    // When no radio answered, the diagnosis lists every probed port; when several answered, it
    // lists only the radios.
    if (radios.empty())
        throw std::runtime_error(ExtraText("NoRadioFound") + "\n" + ExtraText("FaultNoAnswer") + Listed(results));
    throw std::runtime_error(ExtraText("SeveralRadios") + Listed(radios));
}
