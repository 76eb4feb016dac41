// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the grid's files know of a column by its number: whether its cells
// are typed (and how), and channels named as ranges in its messages.

#include <QString>
#include <vector>

#include "core/ChannelFields.h"
#include "core/ChannelList.h"
#include "ui/QtText.h"
#include "ui/TextEntry.h"

struct CellRule {
    int maxLength;
    TextRule rule;
};

inline bool IsTypedColumn(int c) {
    const ChannelField* f = FindChannelField(c);
    return f && f->Typed();
}
inline bool IsToneColumn(int c) { return IsTypedColumn(c) && FindChannelField(c)->kind == ChannelField::Kind::Tone; }
inline bool IsTextColumn(int c) { return IsTypedColumn(c) && !IsToneColumn(c); }

// Typed cells take what their field takes; only they open a text editor.
inline CellRule RuleFor(int columnNumber) {
    const ChannelField* f = FindChannelField(columnNumber);
    if (!f || !f->Typed()) f = FindChannelField(ColRxFreq);
    return {f->length, f->rule};
}

// "1-3, 7"
inline QString Ranges(const std::vector<int>& channels) { return Q(ChannelRanges(channels)); }
