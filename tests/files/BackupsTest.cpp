// SPDX-License-Identifier: GPL-3.0-or-later
#include <ctime>

#include "../core/ModelFixture.h"
#include "TempDir.h"
#include "files/Backups.h"
#include "files/DataFile.h"
#include "files/FileError.h"
#include "files/WholeRead.h"

TEST_F(ModelTest, BackupsAreNamedByTimeAndTheNewest200Kept) {
    TempDir dir;
    const std::string folder = dir / "backups";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 205; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "2020-01-01_%06d_RK-40.dat", i);
        TempDir::Write(folder + "/" + name, "old");
        TempDir::Write(WholeReadPath(folder + "/" + name), "old read");
    }
    TempDir::Write(folder + "/notes.txt", "mine");
    TempDir::Write(folder + "/0000-my-radio.dat", "mine");  // sorts first, but is not a backup
    doc.StartHistory(false);
    const std::string path = SaveBackup(doc, folder);
    EXPECT_EQ(doc.Modified(), 1) << "a backup is not the user's save";
    const std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(name.size(), std::string("2026-01-01_000000_RK-40.dat").size()) << name;
    EXPECT_EQ(name.substr(17), "_RK-40.dat");
    EXPECT_EQ(TempDir::Read(path).size(), 4768u);
    std::size_t backups = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) backups += e.path().extension() == ".dat";
    EXPECT_EQ(backups, 201u) << "200 backups and the user's own file";
    EXPECT_FALSE(std::filesystem::exists(folder + "/2020-01-01_000005_RK-40.dat")) << "the oldest went";
    EXPECT_FALSE(std::filesystem::exists(folder + "/2020-01-01_000005_RK-40.bin")) << "with its whole read";
    EXPECT_TRUE(std::filesystem::exists(folder + "/2020-01-01_000006_RK-40.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/2020-01-01_000006_RK-40.dat"));
    EXPECT_EQ(TempDir::Read(folder + "/notes.txt"), "mine");
    EXPECT_EQ(TempDir::Read(folder + "/0000-my-radio.dat"), "mine");
    // Two reads in one second keep both.
    EXPECT_NE(SaveBackup(doc, folder), path);
}

// A backup never stands without its whole read, whatever stops its saving;
// what a program killed while saving one left behind goes at the next backup.
TEST_F(ModelTest, ABackupNeverStandsWithoutItsWholeRead) {
    TempDir dir;
    const std::string folder = dir / "backups";
    std::filesystem::create_directories(folder);
    const auto datFiles = [&] {
        std::size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().extension() == ".dat";
        return n;
    };
    // The whole read cannot be saved (a folder holds its name, for the seconds
    // around now that name a backup): no backup either.
    const auto blocked = [&](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", &local);
        return folder + "/" + stamp + "_RK-40.dat";
    };
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now - 1; t <= now + 5; ++t) std::filesystem::create_directory(WholeReadPath(blocked(t)));
    EXPECT_THROW(SaveBackup(doc, folder), FileError);
    EXPECT_EQ(datFiles(), 0u);
    for (std::time_t t = now - 1; t <= now + 5; ++t) std::filesystem::remove(WholeReadPath(blocked(t)));

    const std::string gone = ".tmp999999999-1";  // no process has that number
    const std::string mine = ".tmp" + std::to_string(::getpid()) + "-7";
    for (const std::string& name : {"2020-01-01_000000_RK-40.dat" + gone, "2020-01-01_000000_RK-40.bin" + gone,
                                    "2020-01-01_000001_RK-40.dat" + mine, "notes.txt" + gone,
                                    std::string("2020-01-01_000002_RK-40.bin"), std::string("2020-01-01_000003_RK-40.bin")})
        TempDir::Write(folder + "/" + name, "left");
    std::filesystem::last_write_time(folder + "/2020-01-01_000002_RK-40.bin",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const std::string path = SaveBackup(doc, folder);
    EXPECT_TRUE(std::filesystem::exists(WholeReadPath(path)));
    EXPECT_FALSE(std::filesystem::exists(folder + "/2020-01-01_000000_RK-40.dat" + gone));
    EXPECT_FALSE(std::filesystem::exists(folder + "/2020-01-01_000000_RK-40.bin" + gone));
    EXPECT_FALSE(std::filesystem::exists(folder + "/2020-01-01_000002_RK-40.bin")) << "a whole read left alone";
    EXPECT_TRUE(std::filesystem::exists(folder + "/2020-01-01_000001_RK-40.dat" + mine)) << "a save going on";
    EXPECT_TRUE(std::filesystem::exists(folder + "/notes.txt" + gone)) << "not a backup's";
    EXPECT_TRUE(std::filesystem::exists(folder + "/2020-01-01_000003_RK-40.bin")) << "perhaps being saved now";
}

TEST(Backups, TheFolderFollowsXdgDataHome) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string savedData = data ? data : "";
    setenv("XDG_DATA_HOME", "/tmp/data-home", 1);
    EXPECT_EQ(BackupFolder(), "/tmp/data-home/RK40Cps/backups");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/ham", 1);
    EXPECT_EQ(BackupFolder(), "/home/ham/.local/share/RK40Cps/backups");
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored, as the base directory rules say
    EXPECT_EQ(BackupFolder(), "/home/ham/.local/share/RK40Cps/backups");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", savedHome.c_str(), 1);
    if (data) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
}

// A backup keeps all the radio gave, block 0 included, and opening it gives block 0 back.
TEST_F(ModelTest, ABackupKeepsTheWholeReadAndGivesBlockZeroBack) {
    TempDir dir;
    RadioDocument read = doc;
    read.Image[Layout::ModelIdent + 5] = 0xFF;  // a byte that reads as negative in a char
    for (std::size_t i = 0; i < Layout::BlockSize; ++i) read.Image[i] = static_cast<std::uint8_t>(0xA0 + i);
    read.Image[4000] = 0x42;
    const std::string path = SaveBackup(read, dir / "backups");
    const std::string whole = TempDir::Read(WholeReadPath(path));
    ASSERT_EQ(whole.size(), 4752u);
    EXPECT_EQ(whole, std::string(read.Image.begin(), read.Image.begin() + 4752)) << "blocks 0 to 296";
    // What the radio sent goes in as it came, before the read's repairs.
    read.WholeRead.assign(read.Image.begin(), read.Image.begin() + 4752);
    read.WholeRead[Layout::Settings] ^= 0x0F;
    read.WholeRead[Layout::IdentManualFreq] ^= 0x55;
    const std::string rawPath = SaveBackup(read, dir / "raw");
    EXPECT_EQ(TempDir::Read(WholeReadPath(rawPath)), std::string(read.WholeRead.begin(), read.WholeRead.end()));
    RadioDocument reopened = doc;
    ASSERT_EQ(OpenDataFile(reopened, rawPath), OpenResult::Opened);
    EXPECT_TRUE(std::equal(reopened.Image.begin(), reopened.Image.begin() + 16, read.Image.begin()))
        << "the repaired identification is still the same model's";

    RadioDocument opened = doc;
    ASSERT_EQ(OpenDataFile(opened, path), OpenResult::Opened);
    EXPECT_TRUE(std::equal(opened.Image.begin(), opened.Image.begin() + 16, read.Image.begin())) << "block 0 as read";
    EXPECT_EQ(opened.Image[4000], 0x42);
}

// Block 0 comes only from a whole read of the same model; any other file
// leaves it as a new image has it, whatever the previous image held.
TEST_F(ModelTest, BlockZeroComesOnlyFromAMatchingWholeRead) {
    TempDir dir;
    std::fill_n(doc.Image.begin(), 16, 0x11);
    SaveDataFile(doc, dir / "plain.dat");
    SaveDataFile(doc, dir / "short.dat");
    TempDir::Write(dir / "short.bin", std::string(100, '\x22'));
    SaveDataFile(doc, dir / "other.dat");
    std::string other(doc.Image.begin(), doc.Image.begin() + 4752);
    other[Layout::ModelIdent + 1] ^= 1;  // another model's read
    TempDir::Write(dir / "other.bin", other);
    std::filesystem::create_directory(dir / "folder.bin");
    SaveDataFile(doc, dir / "folder.dat");
    for (const char* name : {"plain.dat", "short.dat", "other.dat", "folder.dat"}) {
        RadioDocument opened = doc;
        std::fill_n(opened.Image.begin(), 16, 0x33);  // a previous read's block 0
        ASSERT_EQ(OpenDataFile(opened, dir / name), OpenResult::Opened) << name;
        EXPECT_EQ(std::vector<std::uint8_t>(opened.Image.begin(), opened.Image.begin() + 16),
                  std::vector<std::uint8_t>(16, 0xFF))
            << name;
    }
}

// The backups a user chooses from, newest first; within one second, the one
// made last first; other files of the folder are no backups.
TEST_F(ModelTest, BackupsAreListedNewestFirst) {
    TempDir dir;
    const std::string folder = dir / "backups";
    EXPECT_TRUE(ListBackups(folder).empty()) << "no folder yet";
    std::filesystem::create_directories(folder);
    const std::string older = folder + "/2024-05-01_101500_RK-40.dat", newer = folder + "/2025-01-02_080000_RK-40.dat",
                      sameSecond = folder + "/2025-01-02_080000_RK-40_before-write.dat";
    for (const std::string& path : {older, newer, sameSecond}) TempDir::Write(path, "x");
    TempDir::Write(folder + "/notes.dat", "mine");
    // The write's backup came first, the read after it in the same second.
    std::filesystem::last_write_time(newer, std::filesystem::last_write_time(sameSecond) + std::chrono::seconds(1));
    EXPECT_EQ(ListBackups(folder), (std::vector<std::string>{newer, sameSecond, older}));
    const std::string made = SaveBackup(doc, folder);
    EXPECT_EQ(ListBackups(folder).front(), made);
}
