// SPDX-License-Identifier: GPL-3.0-or-later
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../core/ModelFixture.h"
#include "TempDir.h"
#include "files/DataFile.h"
#include "files/FileError.h"

// Adds a fresh temporary folder to the model fixture for each test. Image copies the bytes from
// offset from up to, but not including, offset to out of the document's image, so they can be
// compared with file contents.
class DataFileTest : public ModelTest {
protected:
    TempDir dir;
    std::string Image(std::size_t from, std::size_t to) {
        return std::string(doc.Image.begin() + from, doc.Image.begin() + to);
    }
};

TEST_F(DataFileTest, HeaderLayout) {
    DataFileHeader h;
    // The header has 16 bytes: 'P', four bytes of model code, four bytes of vendor code, four
    // blanks and three 0xFF bytes.
    BuildHeader(h, "RK40", "PZ35");
    const std::uint8_t expected[16] = {'P', 'R', 'K', '4', '0', 'P', 'Z', '3', '5', ' ', ' ', ' ', ' ', 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(h.begin(), h.end(), expected));
    // A short code is padded with blanks and a long one is cut to four bytes. "AB" becomes "AB  "
    // and "LONGVENDOR" becomes "LONG". ParseHeader hands back the padded four-byte model field.
    BuildHeader(h, "AB", "LONGVENDOR");
    EXPECT_EQ(std::string(h.begin() + 1, h.begin() + 9), "AB  LONG");
    EXPECT_EQ(ParseHeader(h), "AB  ");
}

TEST_F(DataFileTest, SavingAfterStartUpWritesHeaderAndImage) {
    doc.StartHistory(false);
    SaveDataFile(doc, dir / "a.dat");
    const std::string file = TempDir::Read(dir / "a.dat");
    // 4768 bytes is the 16-byte header plus image bytes 16 to 4767. The header stands in place of
    // the image's first 16 bytes, so a file offset equals the image offset.
    ASSERT_EQ(file.size(), 4768u);
    EXPECT_EQ(file.substr(0, 13), "PRK40PZ35    ");
    EXPECT_EQ(file.substr(13, 3), "\xFF\xFF\xFF");
    EXPECT_EQ(file.substr(16), Image(16, 4768));
    EXPECT_EQ(file.substr(4752), std::string(16, '\0')) << "New resets only up to 4751";
    // A successful save brings the modified count back to zero.
    EXPECT_EQ(doc.Modified(), 0);
}

TEST_F(DataFileTest, OpenRestoresTheSavedImage) {
    InitChannel(doc, 12, "435.125");
    std::string name = "REPEAT";
    SetChannelColumn(doc, 12, ColName, name);
    // Each tail byte gets the low eight bits of its own offset, so a shifted, dropped or zeroed
    // byte would be noticed.
    for (std::size_t i = 4752; i < 4768; ++i) Byte(i) = static_cast<std::uint8_t>(i);
    Byte(4640) = 0x42;  // uninterpreted bytes travel too
    // Start-up leaves the unused bands' defaults in the band table, which the
    // derivation after Open rewrites; make the table what it will derive.
    WriteBandTable(doc);
    SaveDataFile(doc, dir / "b.dat");
    const std::string saved = Image(16, 4768);

    // The image is reset and its tail zeroed before the open. If the image matches afterwards, its
    // bytes can only have come from the file.
    DeriveOnNew(doc);
    std::fill_n(&Byte(4752), 16, 0);
    doc.StartHistory(false);
    ASSERT_EQ(OpenDataFile(doc, dir / "b.dat"), OpenResult::Opened);
    EXPECT_EQ(Image(16, 4768), saved);
    EXPECT_EQ(doc.Modified(), 0);
    TChannel ch;
    ASSERT_TRUE(DecodeChannel(doc, 12, ch));
    EXPECT_EQ(ch.Name, "REPEAT");
    EXPECT_EQ(doc.ModelCode, "RK40");
}

TEST_F(DataFileTest, OpenDerivesTheStateFromTheFile) {
    SaveDataFile(doc, dir / "c.dat");
    std::string file = TempDir::Read(dir / "c.dat");
    file[4606] = 0x00;        // no bands stored: the model's full bands
    // Because file offsets equal image offsets, file byte 4536 + 13 is image byte 4549, the one
    // checked after the open.
    file[4536 + 13] = '\xFF';  // out-of-range setting repaired
    file[0] = 'X';             // neither the marker nor the vendor field is checked
    file.replace(5, 4, "ACME");
    TempDir::Write(dir / "c.dat", file + "trailing bytes are ignored");
    // The header is changed in its first byte and its vendor field, and extra bytes are appended.
    // The open must still succeed, since only the model code and the length count.
    ASSERT_EQ(OpenDataFile(doc, dir / "c.dat"), OpenResult::Opened);
    EXPECT_EQ(doc.BandMask, 0x0F);
    EXPECT_EQ(doc.BandText, "410.00000 - 470.00000/136.00000 - 174.00000MHz");
    EXPECT_EQ(Byte(4549), 0xF5);
    EXPECT_EQ(ReadImageU32(doc.Image, 4608), 41000000u) << "band table written from the derived bands";
}

TEST_F(DataFileTest, ForeignOrBrokenFilesChangeNothing) {
    SaveDataFile(doc, dir / "good.dat");
    std::string good = TempDir::Read(dir / "good.dat");
    InitChannel(doc, 1, "145.0");
    doc.StartHistory(false);
    const std::string before = Image(0, Layout::ImageSize);

    std::string foreign = good;
    foreign.replace(1, 4, "XY99");
    TempDir::Write(dir / "foreign.dat", foreign);
    // A different model code, or a file too short to hold a header, gives ModelWrong without
    // throwing. Even "PRK40", whose model code is right, is only five bytes long.
    EXPECT_EQ(OpenDataFile(doc, dir / "foreign.dat"), OpenResult::ModelWrong);
    TempDir::Write(dir / "tiny.dat", "PRK40");
    EXPECT_EQ(OpenDataFile(doc, dir / "tiny.dat"), OpenResult::ModelWrong);
    TempDir::Write(dir / "empty.dat", "");
    EXPECT_EQ(OpenDataFile(doc, dir / "empty.dat"), OpenResult::ModelWrong);
    // With a complete header but too few image bytes, the open throws. The message names both
    // counts, here 3000 read of 4768 expected.
    TempDir::Write(dir / "cut.dat", good.substr(0, 3000));
    try {
        OpenDataFile(doc, dir / "cut.dat");
        ADD_FAILURE() << "a file cut short was accepted";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("3000 of 4768"), std::string::npos) << e.what();
    }
    EXPECT_THROW(OpenDataFile(doc, dir / "missing.dat"), FileError);
    EXPECT_THROW(OpenDataFile(doc, dir.Dir()), FileError);

    // None of the refused opens may touch the image or the modified count, which stays at 1.
    EXPECT_EQ(Image(0, Layout::ImageSize), before);
    EXPECT_EQ(doc.Modified(), 1);
}

TEST_F(DataFileTest, AFileMissingOnlyTheUninterpretedTailOpens) {
    SaveDataFile(doc, dir / "d.dat");
    const std::string good = TempDir::Read(dir / "d.dat");
    // 4752 bytes holds everything but the 16 tail bytes. The tail is first set to 0x11, so the
    // check below can tell kept bytes apart from filled ones.
    TempDir::Write(dir / "d.dat", good.substr(0, 4752));
    std::fill_n(&Byte(4752), 16, 0x11);
    ASSERT_EQ(OpenDataFile(doc, dir / "d.dat"), OpenResult::Opened);
    EXPECT_EQ(Image(4752, 4768), std::string(16, '\xFF')) << "no bytes of the previous image are kept";
}

TEST_F(DataFileTest, AFailedSaveKeepsTheOldFileAndModified) {
    const std::string path = dir / "keep.dat";
    TempDir::Write(path, "the user's previous file");
    doc.StartHistory(false);

    // Simulate a full disk: the write of the new content fails part way. The
    // file-size signal is left at its default, which would end the program.
    rlimit saved{};
    // The old limit is saved first and put back right after the save attempt, so the later steps
    // of this test can still write files.
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // With a 1000-byte limit, any write past that size fails part way through the 4768-byte file.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    bool threw = false;
    try {
        SaveDataFile(doc, path);
    } catch (const FileError& e) {
        threw = true;
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_TRUE(threw);
    EXPECT_EQ(TempDir::Read(path), "the user's previous file");
    EXPECT_EQ(doc.Modified(), 1);
    // The folder must still hold only keep.dat, so the half-written temporary must have been
    // removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()), {}), 1) << "no temporary file left";

    // A missing folder, a plain file used as a folder and a folder used as the target each throw,
    // and none of them clears the modified count.
    EXPECT_THROW(SaveDataFile(doc, dir / "no-such-folder/x.dat"), FileError);
    TempDir::Write(dir / "plain", "");
    EXPECT_THROW(SaveDataFile(doc, dir / "plain/x.dat"), FileError);
    EXPECT_THROW(SaveDataFile(doc, dir.Dir()), FileError);
    EXPECT_EQ(doc.Modified(), 1);
}

TEST_F(DataFileTest, SavesRespectTheFileTheyReplace) {
    namespace fs = std::filesystem;
    // Through a chain of links: the file at the end is updated, the links stay links.
    fs::create_directory(dir / "real");
    TempDir::Write(dir / "real/target.dat", "old");
    // The first link is relative to its own folder and the second link points to the first one.
    // The save has to follow two links to reach real/target.dat.
    fs::create_symlink("real/target.dat", dir / "link1.dat");
    fs::create_symlink(dir / "link1.dat", dir / "link2.dat");
    SaveDataFile(doc, dir / "link2.dat");
    EXPECT_TRUE(fs::is_symlink(dir / "link1.dat"));
    EXPECT_TRUE(fs::is_symlink(dir / "link2.dat"));
    EXPECT_EQ(TempDir::Read(dir / "real/target.dat").size(), 4768u);

    // A file with two names keeps both, and both see the new content.
    TempDir::Write(dir / "first.dat", "old");
    fs::create_hard_link(dir / "first.dat", dir / "second.dat");
    SaveDataFile(doc, dir / "first.dat");
    // Both names still share one file after the save, so its new content is visible through either
    // of them.
    EXPECT_EQ(fs::hard_link_count(dir / "first.dat"), 2u);
    EXPECT_EQ(TempDir::Read(dir / "second.dat").size(), 4768u);

    // A read-only file is refused and left alone (also for a privileged user).
    TempDir::Write(dir / "readonly.dat", "keep me");
    // Read permission only, for every class of user.
    fs::permissions(dir / "readonly.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    doc.StartHistory(false);
    try {
        SaveDataFile(doc, dir / "readonly.dat");
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Permission denied"), std::string::npos) << e.what();
    }
    EXPECT_EQ(TempDir::Read(dir / "readonly.dat"), "keep me");
    EXPECT_EQ(doc.Modified(), 1);

    // Paths that are not regular files are refused, never replaced.
    ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0600), 0);
    EXPECT_THROW(SaveDataFile(doc, dir / "fifo.dat"), FileError);
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.dat"));
    EXPECT_THROW(SaveDataFile(doc, "/dev/null"), FileError);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Seven entries are expected: real, link1.dat, link2.dat, first.dat, second.dat, readonly.dat
    // and fifo.dat. Any temporary file left behind would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Dir()), {}), 7) << "no temporary file left";
}

TEST_F(DataFileTest, OpeningANonRegularFileIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0600), 0);
    const std::string before = Image(0, Layout::ImageSize);
    // Reading a FIFO could wait for a writer, and /dev/zero never ends. Both are refused with "not
    // a regular file" before the image is touched.
    for (const std::string& path : {dir / "fifo.dat", std::string("/dev/zero")}) {
        try {
            OpenDataFile(doc, path);
            ADD_FAILURE() << path << " was opened";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Image(0, Layout::ImageSize), before);
}

// A save cut short by a kill leaves its temporary file; the next save of the
// same file clears those of processes that are gone, and nothing else.
TEST_F(DataFileTest, ASaveRemovesStaleTemporariesOfItsOwnFile) {
    // The child exits at once and is reaped, so the test holds a process id whose process has
    // ended.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());
    // Temporary names are the file's name, then ".tmp", the process id, '-' and a suffix. Only
    // this one has the saved file's name, a dead process's id and a numeric suffix.
    const std::string stale = dir / ("radio.dat.tmp" + dead + "-42");
    const std::vector<std::string> kept = {dir / ("radio.dat.tmp" + alive + "-7"),  // a save still running
                                           dir / ("other.dat.tmp" + dead + "-1"),   // another file's
                                           dir / "radio.dat.tmpnotes-1", dir / ("radio.dat.tmp" + dead + "-x")};
    TempDir::Write(stale, "half a save");
    for (const std::string& p : kept) TempDir::Write(p, "keep");
    SaveDataFile(doc, dir / "radio.dat");
    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const std::string& p : kept) EXPECT_TRUE(std::filesystem::exists(p)) << p;
    EXPECT_EQ(TempDir::Read(dir / "radio.dat").size(), 4768u);
}
