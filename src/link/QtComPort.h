// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QSerialPort>

#include "TComPort.h"

// Serves TComPort through a QSerialPort held by value, without flow control or a read-buffer
// limit, so the port closes when this object goes.
class QtComPort : public QObject, public TComPort {
    Q_OBJECT

public:
    explicit QtComPort(QObject* parent = nullptr);
    ~QtComPort() override;

    void SetPort(const std::string& portName) override;
    void SetBaudRate(int baud) override;
    int BaudRate() const override { return port_.baudRate(); }
    void SetParityNone() override;
    void SetDataBits(int bits) override;
    void SetStopBits(int bits) override;
    bool Open() override;
    void Close() override;
    bool IsOpen() const override;
    void Flush() override;
    bool Send(const std::vector<std::uint8_t>& bytes) override;
    std::size_t BytesToWrite() const override;
    std::vector<std::uint8_t> ReadAvailable() override;
    std::string ErrorText() const override;

private:
    // Closes the port only on read, resource or write errors, then calls OnLineError after the
    // current event.
    void ErrorOccurred(QSerialPort::SerialPortError error);

    QSerialPort port_;
    // The last failure's text from Open, Send or a line error; Open empties it first.
    std::string error_;
};
