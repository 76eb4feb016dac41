// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One radio configuration: the memory image, the model it is for with the
// state that follows from model and image (channel count, the four bands,
// manual frequencies), and its undo history with the state last saved. The
// codecs, rules, files and transfers work on the document they are given;
// the program holds the one its windows show, and the command-line tool
// makes its own, several at once where it needs them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ImageHistory.h"
#include "ImageLayout.h"

struct TBand {
    double Lo = 0;  // MHz; a band with Lo or Hi of 0 is disabled
    double Hi = 0;
    bool operator==(const TBand&) const = default;
};

class RadioDocument {
public:
    MemoryImage Image{};

    // The model (from the catalogue, see MacType.h) and what follows from it.
    std::string ModelCode;
    std::string ModelName;
    std::string VendorCode;
    std::int32_t ChannelCount = 0;
    std::uint8_t ModelFullMask = 0;
    std::uint8_t ManualFreqAllowed = 1;
    std::uint8_t SerialEditable = 0;
    double FmLower = 74.0;  // the FM scan bounds; typed FM frequencies are capped at the upper
    double FmUpper = 114.0;

    // The bands in use (indexed 0 to 3) and the band mask, two bits a band.
    std::array<TBand, Layout::Bands> Band{};
    std::uint8_t BandMask = 0;
    std::string BandText;  // "430.00000 - 440.00000/144.00000 - 146.00000MHz"
    std::uint8_t ManualFreq = Layout::ManualFreqNo;
    // Block 0 (which no data file holds) is a radio's, from a read or a kept whole read.
    bool BlockZeroRead = false;
    // Blocks 0 to 296 as a radio sent them, before any repair; empty when the image came from no read.
    std::vector<std::uint8_t> WholeRead;

    // Each change a user makes is a step; the state last saved is the clean one.
    ImageHistory History;
    // A new history from the image as it is: `saved` when a file holds it.
    void StartHistory(bool saved) { History.Reset(Image, saved); }
    // The image after a change named `what`; false when it did not change.
    bool Record(const std::string& what, bool typing = false) { return History.Record(Image, what, typing); }
    void MarkSaved() { History.MarkClean(); }
    // Changes that are in no file.
    bool Modified() const { return !History.IsClean(); }

    // Everything but the image and the history: what an undo of a step that
    // replaced the whole document puts back.
    RadioDocument Frame() const {
        RadioDocument frame;
        frame.TakeFrame(*this);
        return frame;
    }
    void TakeFrame(const RadioDocument& from) {
        ImageHistory history = std::move(History);
        const MemoryImage image = Image;
        *this = from;
        History = std::move(history);
        Image = image;
    }
};
