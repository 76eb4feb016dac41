// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include "TempDir.h"
#include "core/DataModule.h"
#include "core/Globals.h"
#include "files/Backups.h"
#include "files/FileError.h"
#include "files/IniFile.h"
#include "files/SettingsFile.h"

// The program folder is the test's folder. WriteSettings puts SysInfo.Ini there, and a program
// folder that holds that file keeps its own settings.
class SettingsTest : public ::testing::Test {
protected:
    TempDir dir;
    UserConfigIn config{dir / "config"};
    void SetUp() override { InitDataModule(dir.Dir()); }
    void WriteSettings(const std::string& text) { TempDir::Write(dir / "SysInfo.Ini", text); }
};

TEST(SplitList, Rules) {
    using V = std::vector<std::string>;
    // In each case a list text is split into the items it must give.
    struct Case {
        const char* text;
        V items;
    } cases[] = {
        {"English|Chinese", {"English", "Chinese"}},
        {"  English | Chinese", {"English", "Chinese"}},
        {"\"Simplified Chinese\"|English", {"Simplified Chinese", "English"}},
        {"\"say \"\"hi\"\"\"|x", {"say \"hi\"", "x"}},
        {"\"a|b\"|c", {"a|b", "c"}},
        {"two words", {"two", "words"}},  // a blank ends an unquoted item
        {"a||b", {"a", "", "b"}},
        {"a|", {"a", ""}},
        {"", {}},
        {"   ", {}},
        {"\"unclosed", {"unclosed"}},
    };
    // Blanks around an item are dropped, and doubled quotes inside quotes give one quote. Empty
    // items between or after bars are kept, while an empty or all-blank text gives no items.
    for (const auto& c : cases) EXPECT_EQ(SplitList(c.text), c.items) << c.text;
}

// A program folder without its own settings file (an installed program):
// the settings go to the user's folder, and come back from there.
TEST_F(SettingsTest, MissingFileGivesDefaultsAndExitCreatesItInTheUsersFolder) {
    LoadSettings();
    EXPECT_EQ(SettingsFilePath(), dir / "config/RK40Cps/SysInfo.Ini");
    EXPECT_EQ(All().PortName, "Com1");
    EXPECT_EQ(All().LanguageId, 0);
    EXPECT_EQ(All().LanguageName, "English");
    EXPECT_EQ(All().SnIndex, 0);
    EXPECT_EQ(All().SnNumS, 1);
    EXPECT_EQ(All().SnStart, "");
    All().PortName = "COM1";
    SaveSettings();
    // Because the program folder had no settings file, nothing is written there.
    EXPECT_FALSE(std::filesystem::exists(dir / "SysInfo.Ini"));
    const std::string text = TempDir::Read(dir / "config/RK40Cps/SysInfo.Ini");
    for (const char* line : {"Com=COM1", "Language_ID=0", "SN_Start=", "SN_Index=0", "SN_NumS=1"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

    // The next start reads them back.
    All().PortName = "COM7";
    SaveSettings();
    // The program state is reset before loading, so COM7 can only come from the file in the user's
    // folder.
    InitDataModule(dir.Dir());
    LoadSettings();
    EXPECT_EQ(All().PortName, "COM7");
}

TEST(SettingsFolder, TheProgramsFolderWhenWritableAndHoldingTheFile) {
    TempDir dir;
    UserConfigIn config(dir / "config");
    const std::string user = dir / "config/RK40Cps/";
    // The second argument says whether the program folder is writable. The program folder is
    // chosen only when that is true and the folder holds SysInfo.Ini.
    EXPECT_EQ(ChooseSettingsFolder(dir.Dir(), true), user) << "no file of its own";
    TempDir::Write(dir / "SysInfo.Ini", "[SysInfo]\n");
    EXPECT_EQ(ChooseSettingsFolder(dir.Dir(), true), dir.Dir()) << "a portable copy keeps its file";
    EXPECT_EQ(ChooseSettingsFolder(dir.Dir(), false), user) << "an installed copy the user cannot write";
    ::unsetenv("XDG_CONFIG_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", (dir / "me").c_str(), 1);
    // With XDG_CONFIG_HOME unset, the user's folder is .config under HOME.
    EXPECT_EQ(UserSettingsFolder(), dir / "me/.config/RK40Cps/");
    ::setenv("HOME", home.c_str(), 1);
}

// A port given at start is used but not saved as the user's choice.
TEST_F(SettingsTest, APortGivenAtStartIsNotSaved) {
    WriteSettings("[SysInfo]\nCom=COM2\n");
    LoadSettings();
    // While the port in use equals the one given at start, the save keeps the file's earlier port.
    All().PortName = All().CommandLinePort = "/dev/pts/9";
    SaveSettings();
    EXPECT_NE(TempDir::Read(dir / "SysInfo.Ini").find("Com=COM2"), std::string::npos);
    All().PortName = "COM4";  // then chosen in the port dialog
    SaveSettings();
    EXPECT_NE(TempDir::Read(dir / "SysInfo.Ini").find("Com=COM4"), std::string::npos);
}

// Each case resets the state and loads one file, then checks all five values against it.
TEST_F(SettingsTest, ValuesAndRepairs) {
    struct Case {
        const char* file;
        const char* port;
        int languageId;
        const char* languageName;
        int snIndex, snNumS;
    } cases[] = {
        {"[SysInfo]\nCom=COM3\nLanguage_ID=1\nSN_Index=42\nSN_NumS=5\n", "COM3", 1, "Chinese", 42, 5},
        {"[sysinfo]\ncom=com7\nlanguage_id=1\n", "com7", 1, "Chinese", 0, 1},  // case does not matter
        {"[SysInfo]\nSN_NumS=0\nSN_Index=abc\n", "Com1", 0, "English", 0, 1},
        {"[SysInfo]\nSN_NumS=x\nSN_Index=4294967301\n", "Com1", 0, "English", 5, 1},  // low 32 bits
        {"[SysInfo]\nLanguage_ID=1\nLanguage_SW=English\n", "Com1", 0, "English", 0, 1},
        {"[SysInfo]\nLanguage_ID=two\n", "Com1", 0, "English", 0, 1},
        // a non-numeric or impossible index names the list's first language
        {"[SysInfo]\nLanguage_ID=two\nLanguage_SW=Deutsch|English\n", "Com1", 0, "Deutsch", 0, 1},
        {"[SysInfo]\nLanguage_ID=7\nLanguage_SW=Deutsch|English\n", "Com1", 0, "Deutsch", 0, 1},
        {"[SysInfo]\nLanguage_ID=5\n", "Com1", 0, "English", 0, 1},
        {"[SysInfo]\nLanguage_ID=-1\n", "Com1", 0, "English", 0, 1},
        {"[SysInfo]\nLanguage_ID=2\nLanguage_SW=English|Chinese|\"Deutsch Neu\"\n", "Com1", 2, "Deutsch Neu", 0, 1},
        {"[SysInfo]\nLanguage_ID=1\nLanguage_SW=\"English\"|\"Deutsch Neu\"\n", "Com1", 1, "Deutsch Neu", 0, 1},
        {"garbage without sections = \n\x01\x02[[[", "Com1", 0, "English", 0, 1},
    };
    // The default language list is English and Chinese, which is how index 1 gives "Chinese"
    // without a Language_SW key.
    for (const auto& c : cases) {
        InitDataModule(dir.Dir());
        WriteSettings(c.file);
        LoadSettings();
        EXPECT_EQ(All().PortName, c.port) << c.file;
        EXPECT_EQ(All().LanguageId, c.languageId) << c.file;
        EXPECT_EQ(All().LanguageName, c.languageName) << c.file;
        EXPECT_EQ(All().SnIndex, c.snIndex) << c.file;
        EXPECT_EQ(All().SnNumS, c.snNumS) << c.file;
    }
}

TEST_F(SettingsTest, SavingChangesOnlyTheProgramsOwnKeys) {
    const std::string before =
        "\xEF\xBB\xBF; settings of the programming software\r\n"
        "[SysInfo]\r\n"
        "; the cable\r\n"
        "Com = COM2\r\n"
        "Language=English|Chinese\r\n"
        "a line without an equals sign\r\n"
        "SN_NumS=0\r\n"
        "\r\n"
        "[Ports\r\n"
        "COM3=/dev/ttyUSB0\r\n"
        "[Other]\r\n"
        "Com=keep\r\n";
    WriteSettings(before);
    LoadSettings();
    All().PortName = "COM4";
    All().SnIndex = 9;
    // The saved file keeps the byte-order mark, CR LF line ends, comments, stray lines, the blanks
    // around "=" and other sections. SN_NumS is saved as 1 because loading repaired the 0. Keys
    // that were missing go at the end of [SysInfo], before its blank line.
    SaveSettings();
    EXPECT_EQ(TempDir::Read(dir / "SysInfo.Ini"),
              "\xEF\xBB\xBF; settings of the programming software\r\n"
              "[SysInfo]\r\n"
              "; the cable\r\n"
              "Com = COM4\r\n"
              "Language=English|Chinese\r\n"
              "a line without an equals sign\r\n"
              "SN_NumS=1\r\n"
              "Language_ID=0\r\n"
              "SN_Start=\r\n"
              "SN_Index=9\r\n"
              "VerifyWrite=1\r\n"  // a write is verified unless the user said otherwise
              "ReadBeforeWrite=1\r\n"
              "\r\n"
              "[Ports\r\n"
              "COM3=/dev/ttyUSB0\r\n"
              "[Other]\r\n"
              "Com=keep\r\n");
    // Saved twice, nothing moves.
    const std::string once = TempDir::Read(dir / "SysInfo.Ini");
    // A load and save that change nothing must leave the file byte for byte the same.
    LoadSettings();
    SaveSettings();
    EXPECT_EQ(TempDir::Read(dir / "SysInfo.Ini"), once);
}

// The radio keeps no checksum: a write is read back unless the user turned it off, which is remembered.
TEST_F(SettingsTest, AWriteIsVerifiedUnlessTurnedOff) {
    // Each file is loaded, saved and loaded again, so the value must survive a round trip. A
    // missing key counts as 1.
    for (const auto& [file, verify] : {std::pair<std::string, int>{"[SysInfo]\r\n", 1},
                                       {"[SysInfo]\r\nVerifyWrite=1\r\n", 1},
                                       {"[SysInfo]\r\nVerifyWrite=0\r\n", 0}}) {
        WriteSettings(file);
        LoadSettings();
        EXPECT_EQ(All().VerifyWrite, verify) << file;
        SaveSettings();
        LoadSettings();
        EXPECT_EQ(All().VerifyWrite, verify) << file;
    }
}

// ApplyIniWrites takes the file text and a list of section, key and value writes, and returns the
// new text.
TEST(IniWrites, NewSectionsAndKeys) {
    // A missing section is added along with its key.
    EXPECT_EQ(ApplyIniWrites("", {{"SysInfo", "Com", "COM1"}}), "[SysInfo]\nCom=COM1\n");
    // A missing final line end is added before the new key.
    EXPECT_EQ(ApplyIniWrites("[A]\nx=1", {{"a", "y", "2"}}), "[A]\nx=1\ny=2\n");
    // A new section comes after a blank line.
    EXPECT_EQ(ApplyIniWrites("[A]\nx=1\n", {{"B", "y", "2"}}), "[A]\nx=1\n\n[B]\ny=2\n");
    // Keys are matched regardless of case, and each copy is rewritten with its own spacing kept.
    EXPECT_EQ(ApplyIniWrites("[A]\nX = 1\nx=3\n", {{"a", "x", "2"}}), "[A]\nX = 2\nx=2\n") << "every copy";
    EXPECT_EQ(ApplyIniWrites(";x=1\n[A]\n", {{"A", "x", "2"}}), ";x=1\n[A]\nx=2\n") << "comments are no keys";
}

TEST_F(SettingsTest, SavingThroughALinkUpdatesItsTarget) {
    std::filesystem::create_directory(dir / "real");
    TempDir::Write(dir / "real/settings.ini", "[SysInfo]\nCom=COM2\n");
    std::filesystem::create_symlink("real/settings.ini", dir / "SysInfo.Ini");
    // The link and its target are written with SysInfo.Ini's usual contents, so the load reads
    // through the link.
    LoadSettings();
    All().PortName = "COM5";
    SaveSettings();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "SysInfo.Ini"));
    EXPECT_NE(TempDir::Read(dir / "real/settings.ini").find("Com=COM5"), std::string::npos);
}

TEST_F(SettingsTest, AnUnwritableSettingsFileRaises) {
    // A folder standing where the file should be makes the save throw.
    std::filesystem::create_directory(dir / "SysInfo.Ini");
    EXPECT_ANY_THROW(SaveSettings());
}

// Without HOME and XDG folders nothing goes to a folder every user shares:
// the settings take their defaults, and saving them or a backup says why not.
TEST(SettingsFolder, WithoutAHomeNothingIsKeptInASharedFolder) {
    TempDir dir;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    // Each variable's earlier value, or its absence, is recorded so it can be put back after the
    // test.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    InitDataModule(dir.Dir());
    LoadSettings();
    // Loading still works and gives the defaults.
    EXPECT_EQ(All().PortName, "Com1");
    try {
        SaveSettings();
        ADD_FAILURE() << "saved without a folder of the user's";
    } catch (const FileError& e) {
        // The message tells the user to set HOME.
        EXPECT_NE(std::string(e.what()).find("set HOME"), std::string::npos) << e.what();
    }
    EXPECT_THROW(BackupFolder(), FileError);
    // The settings must not fall back to the program folder either.
    EXPECT_FALSE(std::filesystem::exists(dir / "SysInfo.Ini"));
    for (const auto& [name, value] : saved)
        if (value) ::setenv(name, value->c_str(), 1);
}
