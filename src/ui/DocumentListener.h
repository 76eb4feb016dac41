// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's hold on the document session: it hears the session's changes
// for as long as it lives.

#include "core/DocumentSession.h"

class DocumentListener {
public:
    DocumentListener(DocumentSession& session, DocumentSession::Listener listener)
        : session_(session), id_(session.Listen(std::move(listener))) {}
    ~DocumentListener() { session_.Forget(id_); }
    DocumentListener(const DocumentListener&) = delete;
    DocumentListener& operator=(const DocumentListener&) = delete;

private:
    DocumentSession& session_;
    DocumentSession::ListenerId id_;
};
