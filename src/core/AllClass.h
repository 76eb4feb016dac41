// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's plain data classes: the application state with its settings
// (TALL; the document the windows show is the main window's DocumentSession),
// the decoded channel (TChannel) and the message table (TLanguage).

#include <array>
#include <cstdint>
#include <string>
#include <vector>


class TALL {
public:
    std::string LanguageName;
    std::int32_t LanguageId = 0;
    std::uint8_t LanguageMenu = 0;
    std::int32_t CurrentChannel = 0;
    std::string PortName;
    std::string ProgramDir;  // with a trailing separator
    std::string SettingsDir;  // where SysInfo.Ini is kept, chosen at its first use (files/SettingsFile.h)
    std::string CommandLinePort;  // a port given at start: used, but not saved as the user's choice
    std::string ProductName;
    std::int32_t BaudRate = 0;
    std::uint8_t DtmfDecodePage = 0;
    std::string SnStart;
    std::int32_t SnIndex = 0;
    std::int32_t SnNumS = 0;
    std::uint8_t TestMenu = 0;
    std::uint8_t VerifyWrite = 1;  // read the radio back after each write (the write dialog's choice): the radio keeps no checksum
    std::uint8_t ReadBeforeWrite = 1;  // read the radio first, keep it and show what a write changes (the same)
    std::string LastFolder;                // where the last file dialog was answered
    std::vector<std::string> RecentFiles;  // data files last opened or saved, the newest first
};

class TChannel {
public:
    double RxFreq = 0;
    double TxFreq = 0;  // -1 when transmit is off
    double Offset = 0;
    std::uint8_t DupWay = 0;  // 0 off, 1 plus, 2 minus
    std::string RxTone;
    std::string TxTone;
    std::uint8_t Revs = 0;
    std::uint8_t BusyLock = 0;
    std::uint8_t Wide = 0;
    std::uint8_t Power = 0;
    std::uint8_t VoiceMode = 0;
    std::uint8_t ScanFlag = 0;  // 0 in the scan list
    std::uint8_t Epilogue = 0;
    std::uint8_t Vox = 0;
    std::uint8_t PttId = 0;
    std::uint8_t Dtmf = 0;
    std::string Name;
    std::string IdCode;
};

// Message texts; filled from section "Language" of the current language file.
class TLanguage {
public:
    std::string Confirmation;
    std::string ExitProgram;
    std::string SaveProgram;
    std::string Channel;
    std::string Info;
    std::string OutRange;
    std::string Caution;
    std::string FileExists;
    std::string Close;
    std::string Open;
    std::string ComError;
    std::string ModError;
    std::string PwdError;
    std::string ClearData;
    std::string Modforce;
    std::string All;
    std::string ErrRange;
    std::string ModelType;
    std::string Frequency;
    std::string ReadOk;
    std::string WriteOk;
    std::string PortError;
};
