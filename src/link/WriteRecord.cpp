// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteRecord.h"

#include <QDateTime>
#include <algorithm>
#include <fstream>

#include "RadioWriteJob.h"
#include "files/Csv.h"

bool AppendWriteRecord(const std::string& path, const std::vector<const RadioWriteJob*>& jobs,
                       const std::vector<std::string>& fields) {
    std::ifstream existing(path, std::ios::binary | std::ios::ate);
    const bool fresh = !existing || existing.tellg() == 0;
    std::vector<CsvRow> rows;
    if (fresh) rows.push_back({"time", "port", "serial", "model", "image sha256", "fields", "result", "verify"});
    const std::string now = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const RadioWriteJob& job = *jobs[i];
        if (job.Absent()) continue;
        std::string message = job.LastMessage();
        std::replace(message.begin(), message.end(), '\n', ' ');
        rows.push_back({now, job.Port(), job.Serial(), job.Model(), job.ImageHash(), fields[i],
                        job.Ok() ? "ok" : "failed: " + message, job.Verification()});
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << WriteCsv(rows);
    return static_cast<bool>(out.flush());
}
