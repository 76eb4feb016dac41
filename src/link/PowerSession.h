// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The power test's exchange with the radio: short command lists (go online
// and read the calibration table, set one power value, close), sent record
// by record, each record waiting for its reply, with one reply time-out that
// asks Retry or Cancel. The calibration table lives here while the window is
// open; it is not part of the memory image.

#include <array>
#include <cstdint>
#include <vector>

#include "FrameLayer.h"
#include "FramingGuard.h"
#include "SessionWorld.h"

class PowerSession : public FrameLayer {
public:
    static constexpr int Rows = 65;
    static constexpr int RowSize = 16;
    static constexpr int LowPowerColumn = 10;
    static constexpr int HighPowerColumn = 12;
    static constexpr int ReplyTimeoutMs = 1500;
    static constexpr int CompletionMs = 500;  // after the End frame
    static constexpr int CleanUpMs = 300;     // after a cancelled list

    enum class Operation { None = 0, Close = 2, Online = 3, SetPower = 10 };

    explicit PowerSession(SessionWorld world = SystemWorld());

    // The lists. A list runs only on an open port and only when none runs.
    LinkActions Online(bool portOpen);
    // Stores the value in the table (clamped to 0..255) and, on an open
    // port, writes that one byte to the radio.
    LinkActions SetPower(int row, int column, int value, bool portOpen);
    LinkActions Close(bool portOpen);

    LinkActions OnTimer(LinkTimer timer) override;
    LinkActions OnLineError() override;
    LinkActions OnAnswer(bool retry) override;
    LinkActions OnPortError() override;

    bool Running() const { return running_; }
    // The last list ran to its end (every reply came); false after a cancel.
    bool Completed() const { return completed_; }
    Operation Current() const { return operation_; }
    std::uint8_t Value(int row, int column) const { return table_[row * RowSize + column]; }
    const std::array<std::uint8_t, Rows * RowSize>& Table() const { return table_; }

protected:
    void HandleReply(LinkActions& out) override;
    bool Handshaking() const override {
        return running_ && current_ < records_.size() && records_[current_].reply == Reply::Handshake;
    }

private:
    enum class Reply { Handshake, CalibrationRow, Acknowledge, None };
    struct Record {
        std::vector<std::uint8_t> frame;
        int expected = 0;
        Reply reply = Reply::None;
    };

    LinkActions Run(Operation operation, std::vector<Record> records);
    void SendRecord(LinkActions& out);
    Record Handshake() const;
    static Record End() { return {{0x45}, 0, Reply::None}; }
    static std::vector<std::uint8_t> RowRequest(int row);

    std::array<std::uint8_t, Rows * RowSize> table_{};
    std::vector<Record> records_;
    std::size_t current_ = 0;
    int row_ = 0;  // the calibration read's next row; a retry goes on from it
    FramingGuard framing_;  // row replies: always 0x58 first; the rest may echo the request
    Operation operation_ = Operation::None;
    bool running_ = false;
    bool ended_ = false;  // End is sent: nothing more is awaited from the radio
    bool completed_ = false;
    bool errorShown_ = false;
    int progress_ = 0;
    int maximum_ = 0;
    SessionWorld world_;
};
