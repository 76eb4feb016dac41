// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The document the windows show, with its file and its undo history. Every
// change goes through it: Apply makes a user's change, records it as one
// undo step and tells the listeners what changed; New, Open and a read
// replace the document as one step; undo and redo restore through it. The
// windows are given the session and listen to it; nothing reaches for a
// global document.

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "RadioDocument.h"

// What a listener hears.
struct DocumentChange {
    enum class Kind {
        Channel,        // `index`: the channel (1-based) a user changed
        Channels,       // channels: any number of them (a batch, an import, a move)
        FrequencyMode,  // `index`: the frequency-mode record (0 or 1)
        Settings,       // `window`: the settings window whose fields changed
        Reloaded,       // an undo or redo restored the image: every view shows it again
        Replaced,       // another document (New, Open, a read, or an undo across one): views reopen
        State,          // the saved state or the file name changed, the image did not
    };
    Kind kind = Kind::Channels;
    int index = 0;
    std::string window;
    // The view that made the change, which shows it already; null for none.
    const void* source = nullptr;

    static DocumentChange Just(Kind kind) { return {kind, 0, {}, nullptr}; }
    static DocumentChange OnChannel(int channel, const void* source = nullptr) {
        return {Kind::Channel, channel, {}, source};
    }
    static DocumentChange OnChannels(const void* source = nullptr) { return {Kind::Channels, 0, {}, source}; }
    static DocumentChange OnFrequencyMode(int record, const void* source = nullptr) {
        return {Kind::FrequencyMode, record, {}, source};
    }
    static DocumentChange OnSettings(std::string window, const void* source = nullptr) {
        return {Kind::Settings, 0, std::move(window), source};
    }
    bool TouchesChannel(int channel) const {
        return kind == Kind::Channels || kind == Kind::Reloaded || kind == Kind::Replaced ||
               (kind == Kind::Channel && index == channel);
    }
};

class DocumentSession {
public:
    using Edit = std::function<void(RadioDocument&)>;
    using Listener = std::function<void(const DocumentChange&)>;
    using ListenerId = std::size_t;

    explicit DocumentSession(RadioDocument doc = RadioDocument());
    DocumentSession(const DocumentSession&) = delete;
    DocumentSession& operator=(const DocumentSession&) = delete;

    // The document as it stands. Decoding for display may repair it in place
    // (that is no user's change); a user's change goes through Apply.
    RadioDocument& Doc() { return doc_; }
    const RadioDocument& Doc() const { return doc_; }
    const ImageHistory& History() const { return doc_.History; }
    bool Modified() const { return doc_.Modified(); }
    // The data file the document came from or was saved to; "" for none.
    const std::string& FileName() const { return fileName_; }

    // A user's change named `what`: `edit` changes the document, the change
    // becomes one undo step when the image changed, and the listeners hear
    // `change` (also when the bytes stayed: a repaired value shows again).
    // `typing`: a further keystroke of the change last made under the same
    // name joins its step. When `edit` throws, the image goes back to what
    // the last step left and the error goes on to the caller.
    // Changes made while an undo is shown again are no steps of their own.
    // An Apply inside another's edit is part of that one change: one step,
    // under the outer name, and one notification that covers both.
    void Apply(const std::string& what, const Edit& edit, const DocumentChange& change, bool typing = false);
    // Inside an Apply: the change turned out to be another (an edit that
    // became a fill of several rows), and is named `what` instead.
    void Rename(std::string what) { pendingWhat_ = std::move(what); }

    // Another document: `fill` makes it from the current one (New, Open, a
    // read) and `fileName` is its file. One step named `what`, which an undo
    // takes back with the model and the file name; the first document of a
    // session has nothing before it. `clean` when the file holds it. When
    // `fill` throws, the document stays as it was.
    void Replace(const std::string& what, const Edit& fill, std::string fileName, bool clean);

    bool Undo();  // false: nothing to undo
    bool Redo();

    // The document was written to `fileName`: that is its file now, and the
    // state it holds is the saved one. An earlier document said to be from
    // the same file no longer is.
    void MarkSaved(std::string fileName);
    // The document has no file until it is saved (a file that was refused).
    void ForgetFileName() { SetFileName({}); }
    // The document is taken to be `fileName`'s, its saved state unchanged.
    void SetFileName(std::string fileName);

    // A change failed half way: the image goes back to what the last step left.
    void RestoreLastState();

    ListenerId Listen(Listener listener);
    void Forget(ListenerId id);

private:
    void Notify(const DocumentChange& change);
    bool Step(bool undo);

    RadioDocument doc_;
    std::string fileName_;
    std::map<ListenerId, Listener> listeners_;
    ListenerId nextId_ = 1;
    bool restoring_ = false;  // the views show a restored image: what they write is no change
    int depth_ = 0;           // Applies under way, the outer one included
    std::string pendingWhat_;
    DocumentChange pendingChange_;
};
