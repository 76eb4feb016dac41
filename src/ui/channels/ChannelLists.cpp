// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelLists.h"

#include <QComboBox>

#include "core/ChannelFields.h"
#include "core/ChannelVocabulary.h"
#include "ui/ApplyLanguage.h"

namespace {
QStringList ToQt(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) list << QString::fromStdString(item);
    return list;
}
}  // namespace

QStringList Items(int columnNumber) { return ToQt(ListItems(columnNumber)); }
QStringList OfferedItems(int columnNumber) { return ToQt(OfferedItems(*FindChannelField(columnNumber))); }

void FillToneList(QComboBox* list, bool editable) {
    list->setEditable(editable);
    if (editable) {
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setCompleter(nullptr);  // typed tones are normalised, not completed to a listed one
    }
    list->setMaxVisibleItems(20);
    list->addItems(ToQt(ToneChoiceTexts()));
    list->setProperty(ListTagProperty, TagFirstItemOnly);
}
