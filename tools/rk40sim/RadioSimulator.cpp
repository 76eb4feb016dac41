// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioSimulator.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Acknowledgement and negative acknowledgement bytes sent in replies; Ack also arrives from the
// program as a one-byte frame.
constexpr std::uint8_t Ack = 0x06;
constexpr std::uint8_t Nak = 0x15;

// Returns the file's first size bytes, or fallback when path is empty or the file yields fewer
// than size bytes, a file that cannot be opened included; longer files are cut to size.
std::vector<std::uint8_t> Load(const std::string& path, std::size_t size, std::vector<std::uint8_t> fallback) {
    if (path.empty()) return fallback;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), {}};
    if (data.size() < size) return fallback;
    data.resize(size);
    return data;
}

}  // namespace

// Builds an erased 0xFF memory holding at 4600..4607 the same 'P', model code, 0xFF, band, 0 bytes
// as the identification reply, then lets the memory file replace it when that file loads in full.
RadioSimulator::RadioSimulator(SimulatorOptions options) : options_(std::move(options)) {
    // An erased radio that knows its own model.
    std::vector<std::uint8_t> blank(MemorySize, 0xFF);
    blank[4600] = 'P';
    for (int i = 0; i < 4; ++i) blank[4601 + i] = static_cast<std::uint8_t>(options_.modelCode[i]);
    blank[4606] = options_.bandByte;
    blank[4607] = 0;
    memory = Load(options_.memoryFile, MemorySize, blank);
    // The serial number is the radio's own: no write reaches its block.
    if (!options_.serialNumber.empty()) {
        std::string serial = options_.serialNumber;
        serial.resize(SerialNumberLength, ' ');
        std::copy(serial.begin(), serial.end(), memory.begin() + SerialNumberAt);
    }
    // The default calibration table has 65 rows of 16 bytes, zero except bytes 10 and 12 of each
    // row: row 0 gets 60 and 160, row 64 gets 124 and 224.
    std::vector<std::uint8_t> table(CalibrationSize, 0);
    for (int row = 0; row < 65; ++row) {
        table[row * 16 + 10] = static_cast<std::uint8_t>(60 + row);
        table[row * 16 + 12] = static_cast<std::uint8_t>(160 + row);
    }
    calibration = Load(options_.calibrationFile, CalibrationSize, table);
}

// Gives the frame length from the first byte, with 0 for a byte that starts no frame; 'R' and 'S'
// are a letter, two address bytes and a length, 'W' adds 16 data bytes, and 'P' is the seven
// letters checked in Handle plus one byte.
std::size_t RadioSimulator::FrameLength(std::uint8_t first) const {
    switch (first) {
        case 'P': return 8;
        case 0x02: case Ack: case 'E': return 1;
        case 'R': case 'S': return 4;
        case 'X': return 5;
        case 'W': return 20;
        default: return 0;
    }
}

std::vector<std::uint8_t> RadioSimulator::Receive(const std::uint8_t* data, std::size_t n) {
    // pending_ keeps a partial frame from one call to the next, so a request split over several
    // reads is handled once it is complete.
    pending_.insert(pending_.end(), data, data + n);
    std::vector<std::uint8_t> replies;
    if (options_.echo) replies.assign(data, data + n);
    // Counts the echo alone, set before any reply is appended.
    echoBytes_ = replies.size();
    while (!pending_.empty()) {
        const std::size_t length = FrameLength(pending_[0]);
        // A byte that starts no frame is logged and dropped, and the scan resumes at the next
        // byte.
        if (length == 0) {
            Log("??", {pending_[0]});
            pending_.erase(pending_.begin());
            continue;
        }
        if (pending_.size() < length) break;
        const std::vector<std::uint8_t> frame(pending_.begin(), pending_.begin() + length);
        pending_.erase(pending_.begin(), pending_.begin() + length);
        Log("<-", frame);
        const std::vector<std::uint8_t> reply = Handle(frame);
        // Only the last frame of the call sets these, and main uses them to time the reply.
        lastRequest_ = frame.size();
        lastExchange_ = frame.size() + reply.size();
        // A hang-up drops everything this call would return, the echo and earlier replies
        // included.
        if (hangUp_) {
            echoBytes_ = 0;
            return {};
        }
        Log("->", reply);
        replies.insert(replies.end(), reply.begin(), reply.end());
    }
    return replies;
}

std::vector<std::uint8_t> RadioSimulator::Handle(const std::vector<std::uint8_t>& frame) {
    // The address is big-endian in bytes 1 and 2, so 01 20 gives 288, block 18; one-byte frames
    // get 0.
    const int address = frame.size() >= 3 ? (frame[1] << 8) | frame[2] : 0;
    switch (frame[0]) {
        case 'P':
            if (options_.noHandshake || std::memcmp(frame.data(), "PROGRAM", 7) != 0) return {};
            // A new handshake clears the block, so block faults stay off until the next R or W
            // frame.
            block_ = -1;
            if (options_.doubleHandshake) later_.push_back({40, {Ack}});
            return {Ack};
        case 0x02: {
            if (options_.silentIdentification) return {};
            std::vector<std::uint8_t> id = {'P'};
            id.insert(id.end(), options_.modelCode.begin(), options_.modelCode.begin() + 4);
            id.insert(id.end(), {0xFF, options_.bandByte, 0x00});
            // A chatty radio queues three more copies, at 300, 600 and 900 ms after the reply.
            if (options_.chatty)
                for (int i = 1; i <= 3; ++i) later_.push_back({300 * i, id});
            return id;
        }
        case Ack:
            // Acknowledgement faults use block_ from the last R or W frame, so they hit the Ack
            // that follows block N; the checks run in this order, and the first one that returns
            // wins.
            if (Fault(options_.silentAtBlock)) return {};
            if (Fault(options_.wrongAckAtBlock)) return {Nak};
            if (Fault(options_.garbageAtBlock)) return {0xAA, Ack};
            if (Fault(options_.lateAckAtBlock)) later_.push_back({40, {Ack}});
            if (Fault(options_.doubleAckAtBlock)) return {Ack, Ack};
            return {Ack};
        case 'E':
            hangUp_ = options_.hangUpAfterEnd || (options_.hangUpAfterWriteEnd && written_);
            written_ = false;
            return {};
        case 'R': {
            block_ = address / 16;
            if (Fault(options_.hangUpAtBlock)) {
                hangUp_ = true;
                return {};
            }
            // A block must fit whole, so with 4752 bytes the last address answered is 4736.
            if (Fault(options_.silentAtBlock) || address + 16 > static_cast<int>(MemorySize)) return {};
            int from = address;
            std::vector<std::uint8_t> reply = {'W', frame[1], frame[2], 0x10};
            // Serves the following block's data under that block's own address, and only when that
            // block exists.
            if (Fault(options_.wrongBlockAtBlock) && address + 32 <= static_cast<int>(MemorySize)) {
                from = address + 16;
                reply = {'W', std::uint8_t(from >> 8), std::uint8_t(from & 0xFF), 0x10};
            }
            // Header changes apply in order: noEcho zeroes the header, fixedHeader overrides that,
            // and the corrupt-header fault flips the first byte of whatever is left.
            if (options_.noEcho) reply = {0, 0, 0, 0};
            if (options_.fixedHeader) reply = {'W', 0x00, 0x00, 0x10};
            if (Fault(options_.corruptHeaderAtBlock)) reply[0] ^= 0xFF;
            reply.insert(reply.end(), memory.begin() + from, memory.begin() + from + 16);
            if (Fault(options_.shortReplyAtBlock)) reply.pop_back();
            if (Fault(options_.longReplyAtBlock)) reply.push_back(0x00);
            // The stray Ack goes in before the header copy below, so with both faults the four
            // copied bytes begin with that Ack.
            if (Fault(options_.strayBeforeReplyAtBlock)) reply.insert(reply.begin(), Ack);
            if (Fault(options_.strayHeaderAtBlock)) {
                options_.strayHeaderAtBlock.reset();  // a glitch: asked again, the block comes clean
                const std::vector<std::uint8_t> header(reply.begin(), reply.begin() + 4);
                reply.insert(reply.begin(), header.begin(), header.end());
            }
            return reply;
        }
        case 'W': {
            block_ = address / 16;
            if (Fault(options_.hangUpAtBlock)) {
                hangUp_ = true;
                return {};
            }
            if (Fault(options_.silentAtBlock)) return {};
            // Out-of-range writes are not stored, yet they go through the same acknowledgement
            // handling below.
            if (address + 16 <= static_cast<int>(MemorySize)) {
                written_ = true;
                std::copy(frame.begin() + 4, frame.end(), memory.begin() + address);
                // Flips byte 3 of the block after storing it, so a read-back shows the change.
                if (Fault(options_.corruptWriteAtBlock)) memory[address + 3] ^= 0xFF;
                // Saves the whole memory after each block written.
                Save(options_.memoryFile, memory);
            }
            if (Fault(options_.wrongAckAtBlock)) return {Nak};
            if (Fault(options_.garbageAtBlock)) return {0xAA, Ack};
            if (Fault(options_.lateAckAtBlock)) later_.push_back({40, {Ack}});
            if (Fault(options_.doubleAckAtBlock)) return {Ack, Ack};
            return {Ack};
        }
        case 'S': {
            if (address + 16 > static_cast<int>(CalibrationSize)) return {};
            // RowFault clears its option, so only the first request for the row is affected and a
            // retry is answered.
            if (RowFault(options_.silentAtRow, address / 16)) return {};
            std::vector<std::uint8_t> reply = {'X', frame[1], frame[2], 0x10};
            // Unlike a block reply, a no-echo row reply keeps its letter 'X'.
            if (options_.noEcho) reply = {'X', 0, 0, 0};
            if (options_.fixedHeader) reply = {'X', 0x00, 0x00, 0x10};
            if (RowFault(options_.wrongFirstByteAtRow, address / 16)) reply[0] = 'Y';
            reply.insert(reply.end(), calibration.begin() + address, calibration.begin() + address + 16);
            return reply;
        }
        case 'X':
            // Sets one calibration byte, frame[4], at the address, and acknowledges even when the
            // address is out of range.
            if (address < static_cast<int>(CalibrationSize)) {
                calibration[address] = frame[4];
                Save(options_.calibrationFile, calibration);
            }
            return {Ack};
        default: return {};
    }
}

// Prints lines such as "<- 52 01 20 10" on stderr; empty byte lists print nothing.
void RadioSimulator::Log(const char* direction, const std::vector<std::uint8_t>& bytes) const {
    if (!options_.log || bytes.empty()) return;
    std::fprintf(stderr, "%s", direction);
    for (std::uint8_t b : bytes) std::fprintf(stderr, " %02X", b);
    std::fprintf(stderr, "\n");
}

void RadioSimulator::Save(const std::string& path, const std::vector<std::uint8_t>& data) const {
    if (path.empty()) return;
    // Writes a side file and renames it over path, so the file at path is replaced whole; the
    // inner scope closes the stream, flushing it, before the rename.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    std::rename(temp.c_str(), path.c_str());
}
