// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's pictures, drawn in code: tool and tree icons and the tiled
// background of the main window.

#include <QIcon>
#include <QPixmap>

enum class Art {
    New, Open, Save, ChannelEdit, Print, Port, Read, Write, Help,
    RadioInfo, FreqChannel, Channels, Fm, Vox, Scan, Optional, Dtmf, Application,
};

QIcon ArtIcon(Art art);
// The program's icon (a handheld radio) at any size; packaging/icons holds
// it as SVG and PNG, drawn from the same shapes.
QPixmap ApplicationPixmap(int size);
QPixmap BackgroundTile();
