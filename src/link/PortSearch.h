// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the radio: every present port is probed at once, each by its own
// session on its own port; a port another program holds is skipped. The
// port dialog and rk40cli find both use it, and --port auto picks the only
// port where a radio answered.

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PortNames.h"
#include "TransferLog.h"

struct PortProbe {
    std::string name;    // "COMn"
    std::string device;
    enum Result { Radio, Silent, Held, Denied, Failed } result = Silent;
    std::string model;   // Radio: the model code the radio reported
    std::string holder;  // Held: the program holding it, when the system tells
};

class PortSearch : public QObject {
    Q_OBJECT

public:
    // `baudRate`: the line speed the probes use.
    explicit PortSearch(int baudRate, QObject* parent = nullptr);
    ~PortSearch() override;
    // What went over each port's line goes into `log` (none: nowhere), a
    // section a port, once the search is over.
    void SetLog(TransferLog* log) { log_ = log; }
    // Probes `ports` (by default every present port); `done` gets the results,
    // in the ports' order, once the last probe has ended.
    void Start(std::function<void(const std::vector<PortProbe>&)> done, std::vector<PresentPort> ports = PresentSerialPorts());
    bool Running() const { return !probes_.empty(); }

private:
    struct Probe;
    void Ended();

    int baudRate_;
    std::vector<PortProbe> results_;
    std::vector<std::unique_ptr<Probe>> probes_;
    int open_ = 0;
    TransferLog* log_ = nullptr;
    std::function<void(const std::vector<PortProbe>&)> done_;
};

// The USB adapter behind a device, as the system describes it: maker,
// product and vendor:product numbers; "" for a port without one.
std::string AdapterOf(const std::string& device);
// "COM1 (/dev/ttyUSB0, CH340): RK-40", or what kept it from answering.
std::string ProbeText(const PortProbe& probe, const std::string& adapter);
// The radios among `results`.
std::vector<PortProbe> RadiosFound(const std::vector<PortProbe>& results);
