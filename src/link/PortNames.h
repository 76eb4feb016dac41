// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Serial ports by the names users know from the radio world: "COM1", "COM2", …
// On Linux a "COMn" name maps to a device: an entry of section "Ports" of
// SysInfo.Ini (COM3=/dev/ttyUSB0) wins; otherwise COM1-COM10 are
// /dev/ttyUSB0-9, COM11-COM20 /dev/ttyACM0-9 and COM21 and up /dev/ttyS0 and up,
// so a single USB programming cable is found at the default "COM1".

#include <string>
#include <vector>

constexpr const char* PortsSection = "Ports";

// Why a device cannot be opened for reading and writing now; Busy: another
// program holds it (exclusive mode or a lock).
enum class PortFault { None, Absent, Denied, Busy, Other };
PortFault DiagnosePort(const std::string& device);
// The group whose members may use the device ("dialout" where it cannot be told).
std::string DeviceGroup(const std::string& device);
// The program that holds the device open, as "name (pid N)"; "" when the
// system does not tell.
std::string DeviceHolder(const std::string& device);
// Whether the device is there at all, without opening it (an open may reset a
// radio's adapter); a device the user may not even look at counts as there.
bool PortDeviceExists(const std::string& device);

// A port whose device is there now: usable, held by another program, or not
// allowed to this user.
struct PresentPort {
    std::string name;    // "COMn"
    std::string device;
    enum State { Ready, Busy, Denied } state;
};
// Every port whose device is there, in ascending order.
std::vector<PresentPort> PresentSerialPorts();
// The devices of the ports that are there, found without opening any.
std::vector<std::string> ExistingPortDevices();

// The number after "COM" (at most three digits), or -1 when the name has none.
int PortNumber(const std::string& portName);
// The device path of a port name; a name that already is a path is kept.
std::string PortDevicePath(const std::string& portName);
// Appends "COMn" for every port that exists and can be opened exclusively now
// (the Ready ones), in ascending order. A null list is ignored.
void ListSerialPorts(std::vector<std::string>* list);
