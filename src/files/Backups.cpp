// SPDX-License-Identifier: GPL-3.0-or-later
#include "Backups.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "DataFile.h"
#include "FileError.h"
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

}  // namespace

std::string BackupFolder() { return UserFolder("XDG_DATA_HOME", ".local/share") + "/backups"; }

std::string SaveBackup(const RadioDocument& doc, const std::string& folder, const std::string& kind) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw FileErrorFromErrno("create", folder, ec.value());
    const std::string stem = folder + "/" + StampOfNow() + "_" + SafeName(doc.ModelName) + (kind.empty() ? "" : "_" + kind);
    std::string path = stem + ".dat";
    for (int n = 2; fs::exists(path, ec); ++n) path = stem + "-" + std::to_string(n) + ".dat";
    WriteDataFile(doc, path);
    SaveWholeRead(doc, path);

    // The newest are kept; the names sort by their time.
    std::vector<std::string> backups;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && IsBackupName(e.path().filename().string())) backups.push_back(e.path().string());
    std::sort(backups.begin(), backups.end());
    for (std::size_t i = 0; i + KeptBackups < backups.size(); ++i) {
        fs::remove(backups[i], ec);
        fs::remove(WholeReadPath(backups[i]), ec);
    }
    return path;
}
