// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempDir.h"
#include "core/DataModule.h"
#include "core/ChannelMoves.h"
#include "core/Globals.h"
#include "core/SettingsTable.h"
#include "core/ValueRepair.h"
#include "files/IniFile.h"
#include "files/SetLanguage.h"
#include "files/SettingsFile.h"

// Each test gets its own temporary folder as the program folder. Its per-user config folder is
// dir/config, so files found or written never reach the real user's folders.
class LanguageTest : public ::testing::Test {
protected:
    TempDir dir;
    UserConfigIn config{dir / "config"};
    void SetUp() override { InitDataModule(dir.Dir()); }
};

// Beside the program, then in the user's folder, then where the package put them.
TEST_F(LanguageTest, FilesAreFoundInThreePlaces) {
    std::filesystem::create_directories(dir / "bin");
    std::filesystem::create_directories(dir / "share/rk40cps");
    // The program folder is moved to bin/ so that "beside the program" is a folder of its own,
    // apart from the user's and the installed one.
    InitDataModule(dir / "bin/");
    std::filesystem::create_directories(dir / "config/RK40Cps");
    struct Place {
        std::string folder, text;
    } places[] = {{dir / "share/rk40cps/", "installed"}, {dir / "config/RK40Cps/", "the user's"}, {dir / "bin/", "beside"}};
    // The places run from lowest to highest priority. Each newly written file must win over those
    // written before it, which proves the search order.
    for (const Place& p : places) {
        TempDir::Write(p.folder + "Deutsch.Ini", "[Language]\nReadOk=" + p.text + "\n");
        EXPECT_EQ(LanguageFilePath("Deutsch"), p.folder + "Deutsch.Ini");
        LoadMessageTable("Deutsch");
        EXPECT_EQ(Lang().ReadOk, p.text);
    }
}

TEST_F(LanguageTest, MissingFileGivesTheEnglishTable) {
    LoadMessageTable("Nowhere");
    const TLanguage& l = Lang();
    EXPECT_EQ(l.Confirmation, "Confirmation");
    EXPECT_EQ(l.ErrRange, "The frequecy number come amiss!");
    EXPECT_EQ(l.Info, " Information");
    EXPECT_EQ(l.PortError, "Cannot Open Commcmication Port.");
    EXPECT_EQ(l.Close, "Closed");
    EXPECT_EQ(l.Modforce, "Do you wish to Force write data?");
    // The table has 22 keys. Each field, reached through its member pointer, must hold its English
    // default when no file is found.
    EXPECT_EQ(MessageKeys().size(), 22u);
    for (const MessageKey& m : MessageKeys()) EXPECT_EQ(l.*m.field, m.english) << m.key;
}

TEST_F(LanguageTest, FileTextsReplaceTheDefaults) {
    // UTF-8 with a byte-order mark; keys in any case
    TempDir::Write(dir / "Deutsch.Ini",
                   "\xEF\xBB\xBF[Language]\ncomerror=Bitte alle Verbindungen prüfen.\nReadOk=Lesen beendet.\n"
                   "[fMainFrm]\nN1.Caption=&Neu\nlCom.Caption=\"Anschluss: \"\nInfo=\"\n");
    // The lowercase key "comerror" fills ComError, while WriteOk has no entry in the file and
    // keeps its English text.
    LoadMessageTable("Deutsch");
    EXPECT_EQ(Lang().ComError, "Bitte alle Verbindungen prüfen.");
    EXPECT_EQ(Lang().ReadOk, "Lesen beendet.");
    EXPECT_EQ(Lang().WriteOk, "Writing Completed.");
    const IniFile file(LanguageFilePath("Deutsch"));
    // Both the section name and the key are matched regardless of case. A key missing from the
    // file returns the given default.
    EXPECT_EQ(file.ReadString("FMAINFRM", "n1.caption", "&New"), "&Neu");
    EXPECT_EQ(file.ReadString("fMainFrm", "O1.Caption", "&Open"), "&Open");
    // Quotes keep a text's blanks; a lone quote is text.
    EXPECT_EQ(file.ReadString("fMainFrm", "lCom.Caption", "Port: "), "Anschluss: ");
    EXPECT_EQ(file.ReadString("fMainFrm", "Info", ""), "\"");
}

TEST_F(LanguageTest, LanguageListsComeFromTheSettingsFile) {
    std::vector<std::string> display{"old"}, files;
    // Without a settings file the list is English and Chinese, and the display names are appended
    // after what the vector already holds.
    LoadLanguageList(display, files);
    EXPECT_EQ(files, (std::vector<std::string>{"English", "Chinese"}));
    EXPECT_EQ(display, (std::vector<std::string>{"old", "English", "Chinese"})) << "items are appended";

    std::filesystem::create_directories(dir / "config/RK40Cps");
    TempDir::Write(SettingsFilePath(),
                   "[SysInfo]\nLanguage=English|Chinese|Deutsch\nDeutsch=Englisch|Chinesisch|Deutsch\n"
                   "English=English|Chinese|German\n");
    // The display names come from the key named after the current language, here "Deutsch". The
    // file names come from the Language key.
    All().LanguageName = "Deutsch";
    display.clear();
    files.clear();
    LoadLanguageList(display, files);
    EXPECT_EQ(files, (std::vector<std::string>{"English", "Chinese", "Deutsch"}));
    EXPECT_EQ(display, (std::vector<std::string>{"Englisch", "Chinesisch", "Deutsch"}));
}

// Language files written on the original platform are in its legacy code page.
TEST_F(LanguageTest, ALegacyChineseFileIsReadAsGb18030) {
    // "确认" and "读取完成。" in GBK; "读" is D6 D8... as GBK bytes
    TempDir::Write(dir / "Chinese.Ini",
                   "[Language]\r\nConfirmation=\xC8\xB7\xC8\xCF\r\nReadOk=\xB6\xC1\xC8\xA1\xCD\xEA\xB3\xC9\xA1\xA3\r\n");
    // These bytes do not form valid UTF-8, so the loader decodes the file as GB18030 and stores
    // the text as UTF-8.
    LoadMessageTable("Chinese");
    EXPECT_EQ(Lang().Confirmation, "确认");
    EXPECT_EQ(Lang().ReadOk, "读取完成。");
    // A UTF-8 file stays UTF-8 even where its bytes would also be valid GBK.
    TempDir::Write(dir / "Chinese.Ini", "[Language]\nConfirmation=确认\n");
    LoadMessageTable("Chinese");
    EXPECT_EQ(Lang().Confirmation, "确认");
}

TEST_F(LanguageTest, ANonRegularLanguageFileIsTreatedAsMissing) {
    ASSERT_EQ(::mkfifo((dir / "Fifo.Ini").c_str(), 0600), 0);
    LoadMessageTable("Fifo");  // must not wait for a writer
    EXPECT_EQ(Lang().Confirmation, "Confirmation");
}

// A setting that followed a move is named with the window's own label and
// items, in the language chosen.
TEST_F(LanguageTest, MovedReferencesInTheUsersWords) {
    // FindSetting looks up a setting by its window and control names and returns a null pointer
    // when there is none.
    const SettingField* priority = FindSetting("scan", "cxScanPris");
    ASSERT_NE(priority, nullptr);
    // The fields are the setting, the old channel, the new channel and the channel's name. A new
    // channel of 0 means the channel was deleted and the setting fell back to OFF.
    EXPECT_EQ(MovedReferenceText({priority, 4, 7, "HILLTOP"}),
              "Priority Channel follows its channel: 4 (HILLTOP) is now channel 7.");
    // With an empty name the channel number stands alone, without a bracketed name.
    EXPECT_EQ(MovedReferenceText({priority, 4, 0, ""}), "Priority Channel named channel 4, which is deleted: it is now OFF.");
    TempDir::Write(dir / "Deutsch.Ini",
                   "[Language]\nReferenceCleared=%1: Kanal %2 gelöscht, jetzt %3.\n"
                   "[fScanFun]\nlScanPris.Caption=Vorrangkanal\ncxScanPris.0=AUS\n");
    All().LanguageName = "Deutsch";
    LoadMessageTable("Deutsch");
    // Here %1 takes the window's label, %2 the channel with its name, and %3 the list's first
    // item. Each is taken from the file's [fScanFun] section.
    EXPECT_EQ(MovedReferenceText({priority, 4, 0, "HILLTOP"}), "Vorrangkanal: Kanal 4 (HILLTOP) gelöscht, jetzt AUS.");
}

// Repairs are named by channel and column, frequency-mode record or window
// and label, in the language chosen.
TEST_F(LanguageTest, RepairsInTheUsersWords) {
    using K = ValueRepair::Kind;
    // The fields are the kind, the channel or record number, the column, the window and the field,
    // then the stored text and the shown text. The last flag picks the "outside the bands"
    // wording.
    const ValueRepair outside{K::Channel, 20, 2, {}, {}, "150.00000", "430.00000", true};
    EXPECT_EQ(RepairText(outside), "Channel 20, RX Frequency: 150.00000 MHz is outside the bands; shown as 430.00000.");
    // When the shown value equals the stored one, the message says the value is kept.
    EXPECT_EQ(RepairText({K::Channel, 20, 3, {}, {}, "150.00000", "150.00000", true}),
              "Channel 20, TX Frequency: 150.00000 MHz is outside the bands; kept as it is.");
    EXPECT_EQ(RepairText({K::FrequencyMode, 130, 4, {}, {}, "150.00000", "0.00000", false}),
              "Frequency mode B, Dup Frequency: 150.00000 is shown as 0.00000.");
    EXPECT_EQ(RepairText({K::Setting, 0, 0, "fm", "preset3", "200.00000", "88.00000", false}),
              "FM Information, Preset 3: 200.00000 is shown as 88.00000.");
    // An empty stored text is reported as "nothing stored".
    EXPECT_EQ(RepairText({K::Channel, 5, 2, {}, {}, "", "430.00000", true}),
              "Channel 5, RX Frequency: nothing stored; shown as 430.00000.");
    TempDir::Write(dir / "Deutsch.Ini", "[Language]\nRepairChannel=Kanal %1, %2\n[fChsInfo]\nColShow.2=S-R-R=080@Empfang\n");
    All().LanguageName = "Deutsch";
    LoadMessageTable("Deutsch");
    // Only the part of the column text after '@' is used as the column's name. Messages the file
    // does not translate stay in English.
    EXPECT_EQ(RepairText(outside), "Kanal 20, Empfang: 150.00000 MHz is outside the bands; shown as 430.00000.");
}
