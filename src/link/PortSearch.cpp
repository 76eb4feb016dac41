// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortSearch.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QTimer>

#include "ProbeSession.h"
#include "QtComPort.h"
#include "SessionRunner.h"
#include "TComPort.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"

// One Ready port's probe: index is its slot in results_, and the runner drives the session over
// the port, logging into its own log.
struct PortSearch::Probe {
    std::size_t index;
    QtComPort port;
    ProbeSession session;
    TransferLog log;  // this port's, into the search's log at the end
    std::unique_ptr<SessionRunner> runner;
    explicit Probe(std::size_t i, int portNumber) : index(i), session(portNumber) {}
};

PortSearch::PortSearch(int baudRate, QObject* parent) : QObject(parent), baudRate_(baudRate) {}

// Each runner still going is stopped before its port is closed.
PortSearch::~PortSearch() {
    for (auto& p : probes_) {
        if (p->runner) p->runner->Stop();
        p->port.Close();
    }
}

void PortSearch::Start(std::function<void(const std::vector<PortProbe>&)> done, std::vector<PresentPort> ports) {
    // A Start while probes remain is ignored, and the earlier done callback is kept.
    if (Running()) return;
    done_ = std::move(done);
    results_.clear();
    probes_.clear();
    open_ = 0;
    for (const PresentPort& present : ports) {
        // A result stays Silent until the port is found Denied, Busy or Failed, or until its probe
        // ends.
        PortProbe result{present.name, present.device};
        if (present.state == PresentPort::Denied) result.result = PortProbe::Denied;
        if (present.state == PresentPort::Busy) {
            result.result = PortProbe::Held;
            result.holder = DeviceHolder(present.device);
        }
        results_.push_back(result);
        // Denied and Busy ports are reported but never opened.
        if (present.state != PresentPort::Ready) continue;
        // The probe keeps its result's position, so results stay in the order of `ports`.
        auto probe = std::make_unique<Probe>(results_.size() - 1, PortNumber(present.name));
        Probe& p = *probe;
        ApplyRadioLineSettings(p.port, present.device, baudRate_);
        // A port that will not open is Failed; it gets no probe and is not counted in open_.
        if (!p.port.Open()) {
            results_.back().result = PortProbe::Failed;
            continue;
        }
        RunnerHooks hooks;
        // &p stays valid after the unique_ptr moves into probes_, because the Probe itself stays
        // on the heap.
        hooks.finished = [this, &p](LinkOutcome outcome) {
            PortProbe& r = results_[p.index];
            // Any outcome other than Completed counts as Silent.
            r.result = outcome == LinkOutcome::Completed ? PortProbe::Radio : PortProbe::Silent;
            r.model = p.session.ReportedModel();
            // Once the runner has sent End and returned.
            QTimer::singleShot(0, this, [this, &p] {
                p.port.Close();
                // Ended counts this probe off; the last one to end delivers the results.
                Ended();
            });
        };
        p.runner = std::make_unique<SessionRunner>(p.session, p.port, hooks);
        if (log_) p.runner->SetLog(&p.log);
        // open_ counts the probes whose end has not yet been counted off.
        ++open_;
        probes_.push_back(std::move(probe));
    }
    if (open_ == 0) {
        // With nothing opened, the results still arrive later through the event loop, so done
        // never runs inside Start.
        QTimer::singleShot(0, this, [this] {
            // done_ is moved out so it runs only once.
            auto done = std::move(done_);
            if (done) done(results_);
        });
        return;
    }
    // Runners start only after every probe is set up, so open_ already counts them all.
    for (auto& p : probes_) p->runner->Execute(p->session.Start());
}

void PortSearch::Ended() {
    if (--open_ > 0) return;
    if (log_)
        for (const auto& p : probes_) log_->Section(results_[p->index].name + " (" + results_[p->index].device + ")", p->log);
    auto done = std::move(done_);
    // The results are copied and the probes cleared before done runs, so Running() is false inside
    // done.
    const std::vector<PortProbe> results = results_;
    probes_.clear();
    if (done) done(results);
}

std::string ProbeText(const PortProbe& probe, const std::string& adapter) {
    std::string text = probe.name + " (" + probe.device + (adapter.empty() ? "" : ", " + adapter) + "): ";
    switch (probe.result) {
        case PortProbe::Radio: {
            // A model code not found in the list is shown as the raw code in the unknown-model
            // text.
            const TMacType* model = MacList().FindByCode(probe.model);
            return text + (model ? model->Name : Filled(ExtraText("ProbeUnknownModel"), probe.model));
        }
        case PortProbe::Silent: return text + ExtraText("ProbeSilent");
        case PortProbe::Held:
            return text + (probe.holder.empty() ? ExtraText("ProbeHeld") : Filled(ExtraText("ProbeHeldBy"), probe.holder));
        case PortProbe::Denied: return text + ExtraText("PortNoAccess");
        case PortProbe::Failed: return text + ExtraText("ProbeFailed");
    }
    // Reached only for a result value that matches no case above.
    return text;
}

std::vector<PortProbe> RadiosFound(const std::vector<PortProbe>& results) {
    std::vector<PortProbe> radios;
    for (const PortProbe& r : results)
        if (r.result == PortProbe::Radio) radios.push_back(r);
    return radios;
}

std::string AdapterOf(const std::string& device) {
    // Both sides are compared as canonical paths, so a symlinked device name still matches.
    const QString target = QFileInfo(QString::fromStdString(device)).canonicalFilePath();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (QFileInfo(info.systemLocation()).canonicalFilePath() != target) continue;
        QStringList parts;
        if (!info.manufacturer().isEmpty()) parts << info.manufacturer();
        if (!info.description().isEmpty() && info.description() != info.manufacturer()) parts << info.description();
        // Each id is printed as four hex digits: vendor 0x1234 and product 0x5678 give
        // "(1234:5678)".
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            parts << QString("(%1:%2)").arg(info.vendorIdentifier(), 4, 16, QChar('0')).arg(info.productIdentifier(), 4, 16, QChar('0'));
        // The first matching port wins. The maker comes first, then the description unless it
        // repeats the maker, then the ids, all joined by spaces.
        return parts.join(' ').toStdString();
    }
    // No port matches: "".
    return {};
}
