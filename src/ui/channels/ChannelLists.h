// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choice lists shared by the channel windows. The item index is the
// record value, so the order of the items is part of the data format.

#include <QStringList>

class QComboBox;

// The items of a list column (see core/ChannelVocabulary.h).
QStringList Items(int columnNumber);
// Those of them a window that sets the field offers.
QStringList OfferedItems(int columnNumber);

// Fills a tone list (translation tag -3: only "None" is translated); an
// editable one takes typed tones.
void FillToneList(QComboBox* list, bool editable = true);
