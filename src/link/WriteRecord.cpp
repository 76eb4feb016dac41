// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <algorithm>
#include <cerrno>

#include "RadioWriteJob.h"
#include "files/Csv.h"

namespace {

// All of `text` to the end of the open file, or nothing: what a full disk let
// through is cut off again, so no half row is left for the next to be glued to.
bool AppendWhole(int fd, const struct stat& file, const std::string& text) {
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (!S_ISREG(file.st_mode)) return ok;
    ok = ok && ::fsync(fd) == 0;
    if (!ok && ::ftruncate(fd, file.st_size) != 0) return false;
    return ok;
}

}  // namespace

bool AppendWriteRecord(const std::string& path, const std::vector<const RadioWriteJob*>& jobs,
                       const std::vector<std::string>& fields) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat file {};
    bool ok = ::fstat(fd, &file) == 0;
    std::string text;
    // A last row cut short elsewhere gets its line end first: the new rows start lines of their own.
    char last = '\n';
    if (ok && S_ISREG(file.st_mode) && file.st_size > 0) ok = ::pread(fd, &last, 1, file.st_size - 1) == 1;
    if (last != '\n') text = "\r\n";
    std::vector<CsvRow> rows;
    if (ok && file.st_size == 0) rows.push_back({"time", "port", "serial", "model", "image sha256", "fields", "result", "verify"});
    const std::string now = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const RadioWriteJob& job = *jobs[i];
        if (job.Absent()) continue;
        std::string message = job.LastMessage();
        std::replace(message.begin(), message.end(), '\n', ' ');
        rows.push_back({now, job.Port(), job.Serial(), job.Model(), job.ImageHash(), fields[i],
                        job.Ok() ? "ok" : "failed: " + message, job.Verification()});
    }
    text += WriteCsv(rows);
    ok = ok && AppendWhole(fd, file, text);
    ::close(fd);
    return ok;
}
