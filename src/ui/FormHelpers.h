// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers for building the windows' forms: controls carry the names
// the language files and the tests know them by.

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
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

// A dialog's OK (the default) and Cancel, named btnOk and btnCancel, wired to accept and reject.
inline QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    auto* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOk");
    ok->setDefault(true);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
