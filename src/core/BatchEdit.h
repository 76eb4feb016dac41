// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Batch channel edit: a range of memory channels filled in one run, with
// receive frequencies advancing by a step, transmit frequencies derived in
// one of three ways, tones stepping through the tone choice list or drawn at
// random, and common settings and a name; or the range cleared. The batch
// window gathers these options, and so does the command-line tool.

#include <optional>
#include <vector>
#include <functional>
#include <string>

#include "RadioDocument.h"

struct BatchOptions {
    enum class TxMode { Default, Excursion, Begin };

    bool allChannels = true;  // else `from` to `to`
    int from = 1;
    int to = 1;
    bool clear = false;  // delete the range instead of filling it

    double rxBegin = 0;  // MHz
    double rxStep = 0;
    bool rxDescending = false;

    TxMode txMode = TxMode::Default;
    double offset = 0;  // Excursion
    bool offsetMinus = false;
    double txBegin = 0;  // Begin
    double txStep = 0;
    bool txDescending = false;

    int rxTone = 0;  // item of the tone choice list; 0 is none
    bool rxToneRandom = false;
    int rxToneSpace = 0;
    bool rxToneDescending = false;

    bool txToneOwn = false;  // false: the transmit tone is the receive tone
    int txTone = 0;
    bool txToneRandom = false;
    int txToneSpace = 0;
    bool txToneDescending = false;

    int power = 1;      // "Low", "High"
    int wide = 1;       // "Narrow", "Wide"
    int voiceMode = 0;  // "None", "Compander", "Scrambler"
    bool busyLock = false;
    bool scan = false;
    bool vox = false;
    bool epilogue = true;
    std::string name;
    bool useChannel = false;  // the channel number as the name
};

// The window's defaults for the current image: all channels, both begin
// frequencies at the lowest enabled band edge.
BatchOptions DefaultBatchOptions(const RadioDocument& doc);

// A draw from 0 to n - 1.
using BatchRandom = std::function<int(int n)>;

// The channels holding data that the batch would change (run on a copy).
std::vector<int> BatchOverwrites(const RadioDocument& doc, const BatchOptions& options, const BatchRandom& random);
// Writes the range of channels. A range that ends before it begins writes
// nothing. Returns the number of channels written.
int RunBatch(RadioDocument& doc, const BatchOptions& options, const BatchRandom& random);

// A begin frequency as typed into the window: empty is the lowest enabled
// band edge, rounded to the 0.5 kHz or 1.25 kHz grid; a value outside every
// band (or no number) is refused (nothing). The transmit begin the window
// shows is read back the same way.
std::optional<double> BatchReceiveBegin(const RadioDocument& doc, const std::string& typed);
// The transmit begin as it is typed: as above, and one more than 99.995 MHz
// from the receive begin is the receive begin. The batch itself takes the
// transmit begin as it was accepted then.
std::optional<double> BatchTransmitBegin(const RadioDocument& doc, const std::string& typed, double receiveBegin);
// A step or offset as typed: empty is 0, and so is anything above 99.995 MHz.
double BatchStep(const std::string& typed);
