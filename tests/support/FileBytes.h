// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's bytes as the tests compare them, and the part of a radio's memory
// a write sends.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "core/ImageLayout.h"

// The whole file; empty when it cannot be read.
inline QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The blocks a write sends from block 1 on (block 0 is the radio's own),
// without the write time it stamps.
inline QByteArray Written(QByteArray image) {
    image.truncate(Layout::WriteBlocks * Layout::BlockSize);
    image.replace(Layout::WriteTime, Layout::WriteTimeLength, QByteArray(Layout::WriteTimeLength, 0));
    return image.mid(Layout::BlockSize);
}
