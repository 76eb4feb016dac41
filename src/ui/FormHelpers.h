// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers for building the windows' forms: controls carry the names
// the language files and the tests know them by.

#include <QComboBox>
#include <QLabel>
#include <QStringList>

template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

inline QLabel* NewLabel(const char* name, const char* caption, QWidget* parent) {
    return Named(new QLabel(caption, parent), name);
}

// A fixed list with its items.
inline QComboBox* NewList(const char* name, const QStringList& items, QWidget* parent) {
    auto* list = Named(new QComboBox(parent), name);
    list->addItems(items);
    return list;
}
