// SPDX-License-Identifier: GPL-3.0-or-later
// rk40sim: a simulated RK-40 on a pseudo-terminal (or a given serial device).
// Point the program's port at the printed path (section [Ports] of
// SysInfo.Ini, e.g. COM1=/dev/pts/5) and read or write as with a radio.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "BuildVersion.h"
#include "RadioSimulator.h"

namespace {

// Set by the SIGINT and SIGTERM handlers and checked on each turn of the loop; sig_atomic_t is the
// type a handler may write to.
volatile sig_atomic_t stop = 0;

// Prints to stdout for --help and to stderr after a bad command line.
void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: rk40sim [options]\n"
                 "  --device PATH         use this serial device instead of a new pseudo-terminal\n"
                 "  --memory FILE         configuration memory (4752 bytes), kept across runs\n"
                 "  --calibration FILE    calibration table (1040 bytes), kept across runs\n"
                 "  --model CODE          model code in the identification (default RK40); \\xHH gives a byte,\n"
                 "                        for a radio that sends no text there\n"
                 "  --band BYTE           band byte in the identification (default 0x05)\n"
                 "  --serial TEXT         the radio's serial number (16 bytes at most; \\xHH gives a byte)\n"
                 "  --baud N              line speed (default 4800)\n"
                 "  --line-time           answer no sooner than the request and the reply could travel\n"
                 "                        (without it: no sooner than the request could arrive)\n"
                 "  --instant             answer at once, sooner than a real line allows (a pseudo-terminal)\n"
                 "  --log                 print every frame on stderr\n"
                 "  --no-handshake        never answer the handshake\n"
                 "  --slow MS             delay every reply (with --slow-at-block N: the replies at block N)\n"
                 "  --silent-at-block N   no reply at block N\n"
                 "  --wrong-ack-at-block N  a wrong acknowledgement at block N\n"
                 "  --garbage-at-block N  a stray byte before the reply at block N\n"
                 "  --hang-up-at-block N  close the line at block N\n"
                 "  --hang-up-after-end   close the line as soon as End comes\n"
                 "  --hang-up-after-write-end  the same, only after blocks were written\n"
                 "  --silent-at-row N     no reply the first time calibration row N is asked for\n"
                 "  --wrong-first-byte-at-row N  a reply with a wrong first byte the first time row N is asked for\n"
                 "  --silent-identification    never answer the identification request\n"
                 "  --no-echo             block replies without address and length (a radio that does not echo)\n"
                 "  --chatty              repeat the identification reply three times\n"
                 "  --double-handshake    answer the handshake again, 40 ms later\n"
                 "  --echo                a cable that returns every byte sent (at once, before the reply)\n"
                 "  --stray-before-reply-at-block N  a stray byte before the reply to block N\n"
                 "  --stray-header-at-block N  a stray copy of the reply's header before the first reply to block N\n"
                 "  --short-reply-at-block N  the reply to block N one byte short\n"
                 "  --long-reply-at-block N   the reply to block N one byte long\n"
                 "  --wrong-block-at-block N  the next block's reply when block N is asked for\n"
                 "  --late-ack-at-block N     the acknowledgement at block N again, 40 ms later\n"
                 "  --double-ack-at-block N   the acknowledgement at block N twice in one reply\n"
                 "  --corrupt-write-at-block N  store block N with one byte changed\n"
                 "  --corrupt-header-at-block N the first byte of the reply to block N changed\n"
                 "  --fixed-header        block and calibration replies always carry 00 00 10 after their first byte\n"
                 "  --byte-by-byte        send replies one byte at a time\n"
                 "  --version             print the version and quit\n");
}

// Set by --byte-by-byte and --instant; they shape how main writes, not how the radio answers.
bool byteByByte = false;
bool instant = false;

// "\xHH" in a value is the byte HH: identification bytes that are no text.
std::string Unescaped(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs all four characters, so "A\x01B" becomes 'A', byte 1, 'B', while a trailing "\x0"
        // stays as text; stoi throws when the two characters start with no hex digit, and main
        // reports that.
        if (text.compare(i, 2, "\\x") == 0 && i + 4 <= text.size()) {
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            // Skips three of the four characters, and the loop's ++i takes the last one.
            i += 3;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

// Returns false for --help; throws std::invalid_argument for an unknown option or a missing value,
// and passes on std::stoi's exceptions for numbers it cannot read.
bool ParseArgs(int argc, char** argv, SimulatorOptions& o, std::string& device) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop resumes after the value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--device") device = value();
        else if (a == "--memory") o.memoryFile = value();
        else if (a == "--calibration") o.calibrationFile = value();
        else if (a == "--model") {
            // Cut or padded with spaces to exactly four bytes, the count the simulator copies into
            // memory and into the identification.
            o.modelCode = Unescaped(value());
            o.modelCode.resize(4, ' ');
        } else if (a == "--serial") {
            // The length is checked after unescaping, so "\xHH" counts as one byte.
            o.serialNumber = Unescaped(value());
            if (o.serialNumber.size() > RadioSimulator::SerialNumberLength)
                throw std::invalid_argument("--serial takes 16 characters at most");
        } else if (a == "--band") o.bandByte = static_cast<std::uint8_t>(std::stoi(value(), nullptr, 0));
        else if (a == "--baud") o.baud = std::stoi(value());
        else if (a == "--line-time") o.lineTime = true;
        else if (a == "--instant") instant = true;
        else if (a == "--log") o.log = true;
        else if (a == "--no-handshake") o.noHandshake = true;
        else if (a == "--slow") o.slowMs = std::stoi(value());
        else if (a == "--slow-at-block") o.slowAtBlock = std::stoi(value());
        else if (a == "--silent-at-block") o.silentAtBlock = std::stoi(value());
        else if (a == "--wrong-ack-at-block") o.wrongAckAtBlock = std::stoi(value());
        else if (a == "--garbage-at-block") o.garbageAtBlock = std::stoi(value());
        else if (a == "--hang-up-at-block") o.hangUpAtBlock = std::stoi(value());
        else if (a == "--hang-up-after-end") o.hangUpAfterEnd = true;
        else if (a == "--hang-up-after-write-end") o.hangUpAfterWriteEnd = true;
        else if (a == "--silent-at-row") o.silentAtRow = std::stoi(value());
        else if (a == "--silent-identification") o.silentIdentification = true;
        else if (a == "--no-echo") o.noEcho = true;
        else if (a == "--chatty") o.chatty = true;
        else if (a == "--double-handshake") o.doubleHandshake = true;
        else if (a == "--echo") o.echo = true;
        else if (a == "--stray-before-reply-at-block") o.strayBeforeReplyAtBlock = std::stoi(value());
        else if (a == "--stray-header-at-block") o.strayHeaderAtBlock = std::stoi(value());
        else if (a == "--short-reply-at-block") o.shortReplyAtBlock = std::stoi(value());
        else if (a == "--long-reply-at-block") o.longReplyAtBlock = std::stoi(value());
        else if (a == "--wrong-block-at-block") o.wrongBlockAtBlock = std::stoi(value());
        else if (a == "--late-ack-at-block") o.lateAckAtBlock = std::stoi(value());
        else if (a == "--double-ack-at-block") o.doubleAckAtBlock = std::stoi(value());
        else if (a == "--byte-by-byte") byteByByte = true;
        else if (a == "--corrupt-write-at-block") o.corruptWriteAtBlock = std::stoi(value());
        else if (a == "--wrong-first-byte-at-row") o.wrongFirstByteAtRow = std::stoi(value());
        else if (a == "--corrupt-header-at-block") o.corruptHeaderAtBlock = std::stoi(value());
        else if (a == "--fixed-header") o.fixedHeader = true;
        else if (a == "--help" || a == "-h") return false;
        else if (a == "--version") {
            // Exits at once from inside parsing, so options after --version are never read.
            std::printf("rk40sim %s\n%s", ProgramVersion, VersionNotice);
            std::exit(0);
        }
        else throw std::invalid_argument("unknown option " + a);
    }
    return true;
}

// Sets raw bytes, two stop bits (CSTOPB), the receiver on and modem lines ignored; speeds other
// than 9600 and 2400 fall back to 4800, and if tcgetattr fails, for example when fd is -1, the
// line is left as it is.
void MakeRaw(int fd, int baud) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return;
    cfmakeraw(&tio);
    tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
    const speed_t speed = baud == 9600 ? B9600 : baud == 2400 ? B2400 : B4800;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    tcsetattr(fd, TCSANOW, &tio);
}

}  // namespace

// Parses the options, opens the line, then answers requests until a signal or a hang-up.
int main(int argc, char** argv) {
    SimulatorOptions options;
    std::string device;
    try {
        // Exit codes are 0 for help, 2 for a bad command line and 1 when the line cannot be
        // opened.
        if (!ParseArgs(argc, argv, options, device)) {
            Usage(stdout);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rk40sim: %s\n", e.what());
        Usage(stderr);
        return 2;
    }
    // Captureless lambdas convert to the plain function pointers that signal takes.
    signal(SIGINT, [](int) { stop = 1; });
    signal(SIGTERM, [](int) { stop = 1; });
    // With SIGPIPE ignored, a write to a closed line returns an error that ends the loop instead
    // of killing the process.
    signal(SIGPIPE, SIG_IGN);

    int fd = -1, keepSlave = -1;
    if (device.empty()) {
        // posix_openpt, grantpt and unlockpt set up the master end this program reads; ptsname
        // gives the slave path that the program under test opens.
        fd = posix_openpt(O_RDWR | O_NOCTTY);
        if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) {
            std::perror("rk40sim: pseudo-terminal");
            return 1;
        }
        device = ptsname(fd);
        // Holding the other end open keeps the line up between the program's sessions.
        keepSlave = open(device.c_str(), O_RDWR | O_NOCTTY);
        // Raw mode goes on the slave end, the side the program opens; if that open fails,
        // keepSlave is -1 and MakeRaw does nothing.
        MakeRaw(keepSlave, options.baud);
    } else {
        fd = open(device.c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0) {
            std::fprintf(stderr, "rk40sim: cannot open %s: %s\n", device.c_str(), std::strerror(errno));
            return 1;
        }
        MakeRaw(fd, options.baud);
    }
    std::printf("Simulated radio on %s\n", device.c_str());
    std::fflush(stdout);

    RadioSimulator radio(options);
    // 1 start bit, 8 data bits, 2 stop bits per byte.
    const double byteUs = 11'000'000.0 / options.baud;
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        // The 200 ms timeout lets the loop notice stop within that time even when no bytes come.
        if (poll(&p, 1, 200) <= 0) continue;
        std::uint8_t buf[512];
        const ssize_t n = read(fd, buf, sizeof buf);
        // Taken right after the read, so reply delays count from the moment the request arrived.
        const auto arrived = std::chrono::steady_clock::now();
        // On a read error or end of input, the loop pauses 20 ms rather than spinning.
        if (n <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        const std::vector<std::uint8_t> out = radio.Receive(buf, static_cast<std::size_t>(n));
        // A hang-up leaves the loop, which closes both ends of the line below.
        if (radio.HangUpRequested()) {
            std::fprintf(stderr, "rk40sim: hanging up\n");
            break;
        }
        // The cable's echo comes back as the bytes go by; the radio's reply after.
        const std::size_t echoed = radio.EchoBytes();
        // The echo goes out at once, before any reply delay.
        if (echoed > 0 && write(fd, out.data(), echoed) < 0) break;
        const std::vector<std::uint8_t> reply(out.begin() + static_cast<std::ptrdiff_t>(echoed), out.end());
        const std::vector<LaterBytes> later = radio.TakeLaterBytes();
        // With nothing to send, the loop waits for the next bytes.
        if (reply.empty() && later.empty()) continue;
        // A reply never comes before its request could have arrived at the line's speed;
        // counted from the request's arrival, so the time spent storing a block is not added.
        const std::size_t lineBytes = options.lineTime ? radio.LastExchangeBytes() : instant ? 0 : radio.LastRequestBytes();
        // ReplyDelayMs adds the --slow time, and only at its block when --slow-at-block is set.
        std::this_thread::sleep_until(arrived + std::chrono::milliseconds(radio.ReplyDelayMs()) +
                                      std::chrono::microseconds(static_cast<long long>(std::ceil(lineBytes * byteUs))));
        bool written = true;
        // Sends one byte at a time with 3 ms pauses; after the first failed write, the && skips
        // the remaining writes.
        if (byteByByte) {
            for (std::uint8_t b : reply) {
                written = written && write(fd, &b, 1) == 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        } else if (!reply.empty()) {
            // written is false only when write returns an error.
            written = write(fd, reply.data(), reply.size()) >= 0;
        }
        if (!written) break;
        int waited = 0;
        // afterMs counts from the reply, so each sleep is the gap since the previous entry: a
        // chatty radio's 300, 600 and 900 ms become three sleeps of 300 ms. A failed write stops
        // only the later bytes.
        for (const LaterBytes& l : later) {
            std::this_thread::sleep_for(std::chrono::milliseconds(l.afterMs - waited));
            waited = l.afterMs;
            if (write(fd, l.bytes.data(), l.bytes.size()) < 0) break;
        }
    }
    // The slave end is open only when this program made the pseudo-terminal; closing it and the
    // master ends the line for the program under test.
    if (keepSlave >= 0) close(keepSlave);
    close(fd);
    return 0;
}
