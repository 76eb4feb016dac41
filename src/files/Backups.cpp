// SPDX-License-Identifier: GPL-3.0-or-later
#include "Backups.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <vector>

#include "DataFile.h"
#include "FileError.h"
#include "SafeFile.h"
#include "UserFolders.h"
#include "WholeRead.h"
#include "core/TextCodecs.h"

namespace fs = std::filesystem;

namespace {

// "2024-12-31 23:59:09" -> "2024-12-31_235909"
std::string StampOfNow() {
    std::string t = NowText();
    t[10] = '_';
    t.erase(std::remove(t.begin(), t.end(), ':'), t.end());
    return t;
}

std::string SafeName(const std::string& name) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    return out.empty() ? "radio" : out;
}

// YYYY-MM-DD_HHMMSS_MODEL.dat: only files named so are ever rotated away.
bool IsBackupName(const std::string& name) {
    static const std::string shape = "dddd-dd-dd_dddddd_";
    if (name.size() < shape.size() + 1 + 4 || !name.ends_with(".dat")) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i]));
        if (shape[i] == 'd' ? !digit : name[i] != shape[i]) return false;
    }
    return true;
}

// "x.bin" -> "x.dat", the backup a whole read belongs to; any other name as it is.
std::string WholeReadFor(const std::string& name) {
    return name.ends_with(".bin") ? name.substr(0, name.size() - 4) + ".dat" : name;
}

}  // namespace

std::string BackupFolder() { return UserFolder("XDG_DATA_HOME", ".local/share") + "/backups"; }

std::string SaveBackup(const RadioDocument& doc, const std::string& folder, const std::string& kind) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw FileErrorFromErrno("create", folder, ec.value());
    const std::string stem = folder + "/" + StampOfNow() + "_" + SafeName(doc.ModelName) + (kind.empty() ? "" : "_" + kind);
    std::string path = stem + ".dat";
    for (int n = 2; fs::exists(path, ec); ++n) path = stem + "-" + std::to_string(n) + ".dat";
    // The whole read first: a backup (the .dat) never stands without it, and
    // a whole read without its backup is taken away again.
    SaveWholeRead(doc, path);
    try {
        WriteDataFile(doc, path);
    } catch (const FileError&) {
        RemoveRegularFile(WholeReadPath(path));
        throw;
    }

    // The newest are kept; the names sort by their time. What a program
    // killed while saving a backup left goes too: its temporary files, and a
    // whole read whose backup never came (after a minute, for one being
    // saved at this moment by another program).
    const auto minuteAgo = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        const bool temporary = IsBackupName(WholeReadFor(CutShortSaveOf(name)));
        const bool alone = name.ends_with(".bin") && IsBackupName(WholeReadFor(name)) &&
                           !fs::exists(WholeReadFor(e.path().string()), ec) && e.last_write_time(ec) < minuteAgo;
        if (temporary || alone) RemoveRegularFile(e.path().string());
    }
    const std::vector<std::string> backups = ListBackups(folder);
    for (std::size_t i = KeptBackups; i < backups.size(); ++i) {
        fs::remove(backups[i], ec);
        fs::remove(WholeReadPath(backups[i]), ec);
    }
    return path;
}

std::vector<std::string> ListBackups(const std::string& folder) {
    struct Found {
        std::string path, stamp;
        fs::file_time_type time;
    };
    std::vector<Found> found;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file(ec) && IsBackupName(name))
            found.push_back({e.path().string(), name.substr(0, 17), e.last_write_time(ec)});
    }
    // Names sort by the second they were made in; within one second the file's time tells.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.time != b.time ? a.time > b.time : a.path > b.path;
    });
    std::vector<std::string> paths;
    for (Found& f : found) paths.push_back(std::move(f.path));
    return paths;
}
