// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeFile.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "FileError.h"

FileError FileErrorFromErrno(const std::string& action, const std::string& path, int err) {
    return FileError("Cannot " + action + " \"" + path + "\": " + std::strerror(err));
}

namespace {

constexpr int MaxLinkHops = 40;

std::string Folder(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

std::string TempNameBeside(const std::string& path) {
    static std::mt19937_64 random{std::random_device{}()};
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A save cut short leaves its temporary file behind; the next save of the
// same file removes those of processes that are gone.
void RemoveStaleTemporaries(const std::string& path) {
    const std::string target = std::filesystem::path(path).filename().string();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(path), ec))
        if (CutShortSaveOf(entry.path().filename().string()) == target) RemoveRegularFile(entry.path().string());
}

// A write past the file-size limit must fail with EFBIG, not end the program
// and leave a temporary file behind.
void IgnoreFileSizeSignal() {
    static const bool ignored = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

struct Target {
    std::string path;  // links followed
    bool exists = false;
    struct stat st {};
};

FileError NotRegular(const std::string& action, const std::string& path) {
    return FileError("Cannot " + action + " \"" + path + "\": it is not a regular file");
}

// Where a save of `path` goes, and whether it may: every refusal happens
// here, before anything is written.
Target Examine(const std::string& path) {
    Target t;
    t.path = FollowLinks(path);
    if (::stat(t.path.c_str(), &t.st) == 0) {
        t.exists = true;
        if (S_ISDIR(t.st.st_mode)) throw FileErrorFromErrno("write", path, EISDIR);
        if (!S_ISREG(t.st.st_mode)) throw NotRegular("write", path);
        // Without any write permission bit the file is read-only for everyone,
        // whatever access() says for a privileged user.
        if ((t.st.st_mode & 0222) == 0) throw FileErrorFromErrno("write", path, EACCES);
        if (::access(t.path.c_str(), W_OK) != 0) throw FileErrorFromErrno("write", path, errno);
        if (t.st.st_nlink > 1) return t;  // rewritten in place; no temporary file needed
    } else if (errno != ENOENT) {
        throw FileErrorFromErrno("write", path, errno);
    }
    if (::access(Folder(t.path).c_str(), W_OK | X_OK) != 0)
        throw FileErrorFromErrno(t.exists ? "write" : "create", path, errno);
    return t;
}

// Every name of a hard-linked file must see the new content, so it is written
// into the file itself; on failure the old content goes back.
void RewriteInPlace(const Target& t, const std::string& shownPath, std::string_view content) {
    const std::string old = ReadFileBytes(t.path, static_cast<std::size_t>(t.st.st_size));
    const int fd = ::open(t.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) throw FileErrorFromErrno("write", shownPath, errno);
    int err = 0;
    if (!WriteAll(fd, content) || ::ftruncate(fd, static_cast<off_t>(content.size())) != 0 || ::fsync(fd) != 0)
        err = errno;
    if (err != 0 && ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, old))
        (void)!::ftruncate(fd, static_cast<off_t>(old.size()));
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) throw FileErrorFromErrno("write", shownPath, err);
}

}  // namespace

std::string CutShortSaveOf(const std::string& name) {
    const std::size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0) return {};
    const std::string_view rest = std::string_view(name).substr(at + 4);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1)) || dash > 9)
        return {};
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
    if (pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH)) return {};  // its process may still be at it
    return name.substr(0, at);
}

void RemoveRegularFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

std::string FollowLinks(const std::string& path) {
    std::string p = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
        if (n < 0) return p;
        const std::string target(buf, static_cast<std::size_t>(n));
        p = target.front() == '/' ? target : Folder(p) + "/" + target;
    }
    throw FileErrorFromErrno("follow", path, ELOOP);
}

void CheckWritable(const std::string& path) { Examine(path); }

void WriteFileSafely(const std::string& path, std::string_view content) {
    IgnoreFileSizeSignal();
    const Target t = Examine(path);
    if (t.exists && t.st.st_nlink > 1) {
        RewriteInPlace(t, path, content);
        return;
    }

    RemoveStaleTemporaries(t.path);
    const std::string temp = TempNameBeside(t.path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throw FileErrorFromErrno("create", path, errno);
    if (t.exists) ::fchmod(fd, t.st.st_mode & 07777);

    int err = 0;
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), t.path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        throw FileErrorFromErrno("write", path, err);
    }
    // The rename itself reaches the disk with its folder.
    if (const int dir = ::open(Folder(t.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string ReadFileBytes(const std::string& path, std::size_t limit) {
    // A FIFO or a device would block the open or the reads; refuse it unopened.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) throw FileErrorFromErrno("open", path, EISDIR);
        if (!S_ISREG(st.st_mode)) throw NotRegular("open", path);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw FileErrorFromErrno("open", path, errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw NotRegular("open", path);
    }
    try {
        std::string data = ReadStreamBytes(fd, path, limit);
        ::close(fd);
        return data;
    } catch (const FileError&) {
        ::close(fd);
        throw;
    }
}

std::string ReadStreamBytes(int fd, const std::string& name, std::size_t limit) {
    std::string data;
    char buf[8192];
    while (data.size() < limit) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - data.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileErrorFromErrno("read", name, errno);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    return data;
}

void WriteStreamBytes(int fd, const std::string& name, std::string_view content) {
    if (!WriteAll(fd, content)) throw FileErrorFromErrno("write", name, errno);
}
