// SPDX-License-Identifier: GPL-3.0-or-later
// A data file as anyone may hand it to the program: opened, and everything
// decoded that the windows and `rk40cli dump` decode. The settings decoded and
// stored back read the same again.

#include "FuzzSupport.h"
#include "core/ChannelCodec.h"
#include "core/FrequencyModeEditing.h"
#include "core/PowerSegments.h"
#include "core/RadioInformation.h"
#include "core/SettingsTable.h"
#include "files/DataFile.h"
#include "files/FileError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshProgram(ScratchFolder());
    const std::string path = ScratchFolder() + "input.dat";
    WriteBytes(path, data, size);
    try {
        if (OpenDataFile(FuzzDocument(), path) != OpenResult::Opened) return 0;
    } catch (const FileError&) {
        return 0;
    }
    TChannel ch;
    for (int n = 1; n <= FuzzDocument().ChannelCount; ++n) DecodeChannel(FuzzDocument(), n, ch);
    for (int record : {Layout::VfoA, Layout::VfoB}) {
        DecodeChannel(FuzzDocument(), record, ch);
        for (const FrequencyModeField& f : FrequencyModeFields()) FrequencyModeText(FuzzDocument(), f, ch);
    }
    ReadRadioInformation(FuzzDocument());
    PowerSegments(FuzzDocument());
    for (const std::string& window : SettingWindows()) {
        const SettingValues values = DecodeSettings(FuzzDocument(), window);
        for (const SettingField* f : WindowFields(window)) SettingText(*f, values.at(f->control));
        // Storing what a window shows changes nothing it shows.
        for (const SettingField* f : WindowFields(window))
            if (f->encode && !f->storedAlone) {
                StoreSetting(FuzzDocument(), window, values, f->control);
                break;
            }
        const SettingValues again = DecodeSettings(FuzzDocument(), window);
        for (const auto& [control, value] : values) {
            if (again.at(control) == value) continue;
            std::fprintf(stderr, "%s %s: {%d, %s} became {%d, %s}\n", window.c_str(), control.c_str(), value.item,
                         value.text.c_str(), again.at(control).item, again.at(control).text.c_str());
            FUZZ_ASSERT(again.at(control) == value);
        }
    }
    return 0;
}
