// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's side of the programming protocol, for trying the program and for
// end-to-end tests without a radio: configuration memory, calibration table,
// and faults on request.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SimulatorOptions {
    std::string memoryFile;       // read at start, written after every block written
    std::string calibrationFile;  // likewise for the 65-row calibration table
    std::string modelCode = "RK40";
    std::uint8_t bandByte = 0x05;
    std::string serialNumber;     // in the radio information block when given (16 characters at most)
    int baud = 4800;
    bool lineTime = false;        // answer no sooner than the bytes could travel at `baud`
    bool log = false;             // frames on stderr
    bool noHandshake = false;     // never answer "PROGRAM"
    int slowMs = 0;               // every reply this much later
    std::optional<int> slowAtBlock;  // only the replies at this block are slow
    std::optional<int> silentAtBlock;
    std::optional<int> wrongAckAtBlock;
    std::optional<int> garbageAtBlock;  // a stray byte before the acknowledgement
    std::optional<int> hangUpAtBlock;
    bool hangUpAfterEnd = false;  // close the line as soon as End comes
    bool hangUpAfterWriteEnd = false;  // the same, once blocks were written: a radio that restarts when programmed
    // Calibration rows: the first request for the row gets no reply, or a
    // reply whose first byte is wrong; asked again, the row is answered.
    std::optional<int> silentAtRow;
    std::optional<int> wrongFirstByteAtRow;
    // Faults of the line, for the wire-fault tests.
    bool silentIdentification = false;  // never answer the identification request
    bool noEcho = false;                // block replies carry no address and length
    bool chatty = false;                // keep repeating the identification reply
    bool doubleHandshake = false;       // answer the handshake again, 40 ms later
    bool echo = false;                  // a cable that returns every byte before the reply
    std::optional<int> strayBeforeReplyAtBlock;  // a stray byte before the block reply
    std::optional<int> strayHeaderAtBlock;       // a stray copy of the reply's header before it, the first time
    std::optional<int> shortReplyAtBlock;        // a block reply one byte short
    std::optional<int> longReplyAtBlock;         // a block reply one byte long
    std::optional<int> wrongBlockAtBlock;        // the reply of the block after the one asked for
    std::optional<int> lateAckAtBlock;           // the acknowledgement again, 40 ms later
    std::optional<int> doubleAckAtBlock;         // the acknowledgement twice in one reply
    std::optional<int> corruptWriteAtBlock;      // block N is stored with one byte changed
    std::optional<int> corruptHeaderAtBlock;     // the first byte of block N's reply changed
    bool fixedHeader = false;           // block and row replies always carry 00 00 10 after their first byte
};

// Bytes the radio sends some time after a reply.
struct LaterBytes {
    int afterMs;
    std::vector<std::uint8_t> bytes;
};

class RadioSimulator {
public:
    static constexpr std::size_t MemorySize = 4752;
    static constexpr std::size_t CalibrationSize = 65 * 16;
    static constexpr std::size_t SerialNumberAt = 4736;
    static constexpr std::size_t SerialNumberLength = 16;

    explicit RadioSimulator(SimulatorOptions options);

    // Takes bytes from the line; returns the reply bytes (possibly none),
    // after the echo of the bytes taken when the cable echoes.
    std::vector<std::uint8_t> Receive(const std::uint8_t* data, std::size_t n);
    // How many of the bytes Receive returned last are the cable's echo.
    std::size_t EchoBytes() const { return echoBytes_; }
    bool HangUpRequested() const { return hangUp_; }
    // What the radio sends by itself later (a late duplicate, a chatty radio).
    std::vector<LaterBytes> TakeLaterBytes() { return std::exchange(later_, {}); }
    // How much later than at once the last reply goes.
    int ReplyDelayMs() const { return !options_.slowAtBlock || Fault(options_.slowAtBlock) ? options_.slowMs : 0; }
    // Bytes the last complete request took on the line, and with its reply.
    std::size_t LastRequestBytes() const { return lastRequest_; }
    std::size_t LastExchangeBytes() const { return lastExchange_; }

    std::vector<std::uint8_t> memory;
    std::vector<std::uint8_t> calibration;

private:
    std::vector<std::uint8_t> Handle(const std::vector<std::uint8_t>& frame);
    std::size_t FrameLength(std::uint8_t first) const;
    void Log(const char* direction, const std::vector<std::uint8_t>& bytes) const;
    void Save(const std::string& path, const std::vector<std::uint8_t>& data) const;
    bool Fault(const std::optional<int>& at) const { return at && *at == block_; }
    bool RowFault(std::optional<int>& at, int row) {
        if (!at || *at != row) return false;
        at.reset();
        return true;
    }

    SimulatorOptions options_;
    std::vector<std::uint8_t> pending_;
    int block_ = -1;  // block of the last R or W frame
    bool hangUp_ = false;
    bool written_ = false;  // a block was written since the last End
    std::vector<LaterBytes> later_;
    std::size_t lastRequest_ = 0;
    std::size_t echoBytes_ = 0;
    std::size_t lastExchange_ = 0;
};
