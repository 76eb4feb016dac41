// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortNames.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/NumberText.h"
#include "files/IniFile.h"
#include "files/SettingsFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {
// The lists scan COM1 to COM256.
constexpr int HighestPort = 256;
}

// The "COM" prefix matches in any case, and every character after it must be a digit, but at most
// three digits are parsed: "com7" gives 7, while "COM" and "COMx" give -1.
int PortNumber(const std::string& portName) {
    if (portName.size() < 4) return -1;
    std::string prefix = portName.substr(0, 3);
    for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (prefix != "COM") return -1;
    const std::string digits = portName.substr(3, 3);
    for (char c : portName.substr(3))
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    std::int64_t n = 0;
    return TryParseInt64(digits, n) ? static_cast<int>(n) : -1;
}

#ifdef _WIN32

PortFault DiagnosePort(const std::string& device) {
    // Share mode 0 asks for sole access, so success means no one else has the port; the handle is
    // closed at once.
    HANDLE h = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return PortFault::None;
    }
    const DWORD error = GetLastError();
    // Apart from not found and access denied, every failure is Other; this branch never gives
    // Busy.
    if (error == ERROR_FILE_NOT_FOUND) return PortFault::Absent;
    return error == ERROR_ACCESS_DENIED ? PortFault::Denied : PortFault::Other;
}

bool PortDeviceExists(const std::string& device) { return DiagnosePort(device) != PortFault::Absent; }

std::vector<std::string> ExistingPortDevices() {
    std::vector<std::string> devices;
    for (const PresentPort& p : PresentSerialPorts()) devices.push_back(p.device);
    return devices;
}

// Here there is no device group or holder to look up, so the answers are fixed.
std::string DeviceGroup(const std::string&) { return "dialout"; }
std::string DeviceHolder(const std::string&) { return ""; }

std::vector<PresentPort> PresentSerialPorts() {
    std::vector<PresentPort> ports;
    // Each of the 256 names is opened to diagnose it. Absent ones are skipped, and any other
    // fault, Denied included, counts as Busy.
    for (int n = 1; n <= HighestPort; ++n) {
        const std::string name = "COM" + std::to_string(n), device = PortDevicePath(name);
        const PortFault fault = DiagnosePort(device);
        if (fault == PortFault::Absent) continue;
        ports.push_back({name, device, fault == PortFault::None ? PresentPort::Ready : PresentPort::Busy});
    }
    return ports;
}

std::string PortDevicePath(const std::string& portName) {
    const int n = PortNumber(portName);
    if (n < 0) return portName;
    // COM1 to COM9 stay plain, and COM10 and up get the "\\.\" device-namespace prefix that
    // Windows needs for them.
    return n < 10 ? "COM" + std::to_string(n) : "\\\\.\\COM" + std::to_string(n);
}

void ListSerialPorts(std::vector<std::string>* list) {
    if (!list) return;
    for (const PresentPort& p : PresentSerialPorts())
        if (p.state == PresentPort::Ready) list->push_back(p.name);
}

#else

namespace {

// n=3 gives /dev/ttyUSB2, n=12 /dev/ttyACM1, n=25 /dev/ttyS4.
std::string DefaultDevice(int n) {
    if (n <= 10) return "/dev/ttyUSB" + std::to_string(n - 1);
    if (n <= 20) return "/dev/ttyACM" + std::to_string(n - 11);
    return "/dev/ttyS" + std::to_string(n - 21);
}

std::string MappedDevice(const IniFile& settings, int n) {
    // An entry "COMn=device" under Ports overrides the default; a missing or empty entry falls
    // back to it.
    const std::string mapped = settings.ReadString(PortsSection, "COM" + std::to_string(n), "");
    return mapped.empty() ? DefaultDevice(n) : mapped;
}

// A serial device that exists, answers as a terminal and is not held by
// another program (exclusive mode or a lock) at this moment.
bool CanOpenExclusively(const std::string& path) {
    struct stat st {};
    // Only character devices count; a failed stat means no.
    if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    // O_NONBLOCK keeps the open from waiting on modem lines, and O_NOCTTY keeps the port from
    // becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    termios tio {};
    // tcgetattr shows the device is a terminal, and the non-blocking flock fails if another
    // process holds a lock; closing the descriptor drops our own lock.
    const bool usable = ::tcgetattr(fd, &tio) == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return usable;
}

// The process a lock file names for the device, when it still runs: serial
// port libraries lock a device by a file such as /run/lock/LCK..ttyUSB0 that
// holds their process number (as text), not by the device itself; 0 when none.
pid_t LockFileHolder(const std::string& device) {
    // "/dev/ttyUSB0" becomes "ttyUSB0"; a deeper path such as "/dev/serial/by-id/x" becomes
    // "serial_by-id_x".
    std::string name = device.rfind("/dev/", 0) == 0 ? device.substr(5) : device;
    std::replace(name.begin(), name.end(), '/', '_');
    for (const char* folder : {"/run/lock", "/var/lock", "/tmp"}) {
        long pid = 0;
        // A missing or unreadable file leaves pid at 0.
        std::ifstream(std::string(folder) + "/LCK.." + name) >> pid;
        // Signal 0 only tests whether the process exists, and EPERM means it exists under another
        // user; our own pid is skipped. The folders are tried in order and the first live holder
        // wins.
        if (pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
            return static_cast<pid_t>(pid);
    }
    return 0;
}

std::string ProcessName(const std::string& pid) {
    std::string name;
    // >> reads up to the first whitespace; an unreadable comm gives "?", as in "? (pid 1234)".
    std::ifstream("/proc/" + pid + "/comm") >> name;
    return (name.empty() ? std::string("?") : name) + " (pid " + pid + ")";
}

}  // namespace

bool PortDeviceExists(const std::string& device) {
    struct stat st {};
    // errno is read only when stat failed; EACCES counts as present, and any other failure as
    // absent.
    return ::stat(device.c_str(), &st) == 0 || errno == EACCES;
}

PortFault DiagnosePort(const std::string& device) {
    struct stat st {};
    // A stat that fails for lack of permission is Denied, and any other stat failure is Absent.
    if (::stat(device.c_str(), &st) != 0) return errno == EACCES ? PortFault::Denied : PortFault::Absent;
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) return PortFault::Denied;
        // EBUSY, returned when another program has put the port in exclusive mode, is Busy; other
        // open errors are Other.
        return errno == EBUSY ? PortFault::Busy : PortFault::Other;
    }
    // The flock test applies only to character devices; any device that opens is still checked for
    // a live lock file.
    const bool locked = S_ISCHR(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked || LockFileHolder(device) != 0 ? PortFault::Busy : PortFault::None;
}

std::string DeviceGroup(const std::string& device) {
    struct stat st {};
    // "dialout" is the answer when stat fails or the group id has no name.
    if (::stat(device.c_str(), &st) != 0) return "dialout";
    const group* g = ::getgrgid(st.st_gid);
    return g && g->gr_name ? g->gr_name : "dialout";
}

// The process of the device's lock file, or one this user may look at whose
// open files include the device.
std::string DeviceHolder(const std::string& device) {
    // A lock names the program that took the port, not one that merely keeps it open.
    if (const pid_t locker = LockFileHolder(device)) return ProcessName(std::to_string(locker));
    std::error_code ec;
    // Resolving symlinks lets a by-id path match the real device the /proc fd links point to; if
    // it cannot be resolved, the answer is "".
    const auto target = std::filesystem::canonical(device, ec);
    if (ec) return "";
    for (const auto& proc : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string pid = proc.path().filename();
        // Entries that are not process numbers, and this process, are skipped.
        if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid[0])) || pid == std::to_string(::getpid()))
            continue;
        std::error_code fdError;
        // fdError swallows unreadable fd folders, such as those of other users' processes, so they
        // are passed over; the first match wins.
        for (const auto& fd : std::filesystem::directory_iterator(proc.path() / "fd", fdError)) {
            std::error_code linkError;
            if (std::filesystem::read_symlink(fd.path(), linkError) == target) return ProcessName(pid);
        }
    }
    return "";
}

std::string PortDevicePath(const std::string& portName) {
    const int n = PortNumber(portName);
    if (n < 0) return portName;
    // The settings file is read again on each call.
    return MappedDevice(IniFile(SettingsFilePath()), n);
}

std::vector<std::string> ExistingPortDevices() {
    std::vector<std::string> devices;
    // The settings are read once for all 256 ports.
    const IniFile settings(SettingsFilePath());
    for (int n = 1; n <= HighestPort; ++n) {
        std::string device = MappedDevice(settings, n);
        struct stat st {};
        // Only character devices count, and nothing is opened.
        if (::stat(device.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) devices.push_back(std::move(device));
    }
    return devices;
}

std::vector<PresentPort> PresentSerialPorts() {
    std::vector<PresentPort> ports;
    const IniFile settings(SettingsFilePath());
    for (int n = 1; n <= HighestPort; ++n) {
        const std::string device = MappedDevice(settings, n);
        struct stat st {};
        if (::stat(device.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
        const std::string name = "COM" + std::to_string(n);
        // Ready needs the exclusive open to succeed; otherwise the port is diagnosed again to tell
        // Denied from Busy, and any other failure counts as Busy.
        if (CanOpenExclusively(device))
            ports.push_back({name, device, PresentPort::Ready});
        else
            ports.push_back({name, device, DiagnosePort(device) == PortFault::Denied ? PresentPort::Denied : PresentPort::Busy});
    }
    return ports;
}

void ListSerialPorts(std::vector<std::string>* list) {
    if (!list) return;
    for (const PresentPort& p : PresentSerialPorts())
        if (p.state == PresentPort::Ready) list->push_back(p.name);
}

#endif
