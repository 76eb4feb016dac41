// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentSession.h"

#include <memory>
#include <vector>

namespace {

// What an undo across New, Open or a read takes back besides the image.
struct DocumentOrigin {
    // The document's model and bands as Replace made them, which an undo or redo that reaches this
    // step brings back together with the file name.
    RadioDocument frame;
    std::string fileName;
};

// Every context this file gives the history is a DocumentOrigin, which the cast relies on; a null
// context (no Replace yet) gives null.
std::string* FileOf(const ImageHistory::Context& context) {
    return context ? &std::static_pointer_cast<DocumentOrigin>(context)->fileName : nullptr;
}

}  // namespace

DocumentSession::DocumentSession(RadioDocument doc) : doc_(std::move(doc)) {}

namespace {
// One notification for an outer change and one made inside it.
DocumentChange Covering(const DocumentChange& outer, const DocumentChange& inner) {
    using Kind = DocumentChange::Kind;
    // The same target: the outer change, with its source, already covers the inner one. Two
    // channel changes widen to all channels, and any other mix becomes Reloaded, so every view
    // shows the image again.
    if (outer.kind == inner.kind && outer.index == inner.index && outer.window == inner.window) return outer;
    const auto channels = [](Kind k) { return k == Kind::Channel || k == Kind::Channels; };
    if (channels(outer.kind) && channels(inner.kind)) return DocumentChange::OnChannels(outer.source);
    return DocumentChange::Just(Kind::Reloaded);
}
}  // namespace

void DocumentSession::Apply(const std::string& what, const Edit& edit, const DocumentChange& change, bool typing) {
    // Nested: a throw here reaches the outer Apply's catch, and the outer Apply records the step
    // and notifies, so this call only runs the edit.
    if (depth_ > 0) {
        pendingChange_ = Covering(pendingChange_, change);
        edit(doc_);
        return;
    }
    pendingWhat_ = what;
    pendingChange_ = change;
    ++depth_;
    try {
        edit(doc_);
    } catch (...) {
        // depth_ drops before the restore, so any Apply a listener makes while hearing the restore
        // is an outer one again.
        --depth_;
        RestoreLastState();
        throw;
    }
    --depth_;
    // pendingWhat_ is read only after the edit, so a Rename inside it names the step; while a
    // restored image is being shown again, nothing is recorded.
    if (!restoring_) doc_.Record(pendingWhat_, typing);
    Notify(pendingChange_);
}

void DocumentSession::Replace(const std::string& what, const Edit& fill, std::string fileName, bool clean) {
    // The new document is built on a copy, so a fill that throws leaves doc_ and its history as
    // they were.
    RadioDocument next = doc_;
    fill(next);
    // The copy carries its own copy of the history; the live history is taken out before the move
    // and put back afterwards.
    ImageHistory history = std::move(doc_.History);
    // No context yet means no Replace has run: the history starts afresh instead of gaining a
    // step.
    const bool first = !history.CurrentContext();
    doc_ = std::move(next);
    fileName_ = std::move(fileName);
    auto origin = std::make_shared<DocumentOrigin>(DocumentOrigin{doc_.Frame(), fileName_});
    if (first) {
        history.Reset(doc_.Image, clean, std::move(origin));
    } else {
        history.Replace(doc_.Image, what, std::move(origin), clean);
    }
    doc_.History = std::move(history);
    Notify(DocumentChange::Just(DocumentChange::Kind::Replaced));
}

bool DocumentSession::Undo() { return Step(true); }
bool DocumentSession::Redo() { return Step(false); }

bool DocumentSession::Step(bool undo) {
    ImageHistory& history = doc_.History;
    if (undo ? !history.CanUndo() : !history.CanRedo()) return false;
    const ImageHistory::Context before = history.CurrentContext();
    doc_.Image = undo ? history.Undo() : history.Redo();
    const ImageHistory::Context& now = history.CurrentContext();
    // Only a move onto a different, non-null origin crossed a Replace; within one document the
    // model and the file name stay.
    const bool across = now && now != before;
    if (across) {
        // The model and the file name come back with the image.
        const auto& origin = *std::static_pointer_cast<DocumentOrigin>(now);
        doc_.TakeFrame(origin.frame);
        fileName_ = origin.fileName;
    }
    // Views that show the restored image may write it back through Apply; restoring_ keeps that
    // from becoming a step and is cleared even when a listener throws.
    restoring_ = true;
    try {
        Notify(DocumentChange::Just(across ? DocumentChange::Kind::Replaced : DocumentChange::Kind::Reloaded));
    } catch (...) {
        restoring_ = false;
        throw;
    }
    restoring_ = false;
    return true;
}

void DocumentSession::MarkSaved(std::string fileName) {
    fileName_ = std::move(fileName);
    ImageHistory& history = doc_.History;
    // The current origin takes the new name first, so the predicate below, which picks out the
    // origins of the new file, includes it.
    if (std::string* file = FileOf(history.CurrentContext())) *file = fileName_;
    history.MarkClean([this](const ImageHistory::Context& c) {
        const std::string* file = FileOf(c);
        return file && *file == fileName_;
    });
    Notify(DocumentChange::Just(DocumentChange::Kind::State));
}

void DocumentSession::SetFileName(std::string fileName) {
    fileName_ = std::move(fileName);
    Notify(DocumentChange::Just(DocumentChange::Kind::State));
}

void DocumentSession::RestoreLastState() {
    // The image already matches the last step: no notification goes out.
    if (doc_.Image == doc_.History.Current()) return;
    doc_.Image = doc_.History.Current();
    restoring_ = true;
    try {
        Notify(DocumentChange::Just(DocumentChange::Kind::Reloaded));
    } catch (...) {
        restoring_ = false;
        throw;
    }
    restoring_ = false;
}

DocumentSession::ListenerId DocumentSession::Listen(Listener listener) {
    // Ids start at 1 and only grow, so an id that was forgotten is not handed out again.
    const ListenerId id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void DocumentSession::Forget(ListenerId id) { listeners_.erase(id); }

// A listener may come or go while the others hear the change (a view that
// closes, a grid that reopens): each one present throughout hears it once.
void DocumentSession::Notify(const DocumentChange& change) {
    // The ids are taken before any call: a listener added during the calls is left out this time,
    // and one forgotten during them is skipped by the find below.
    std::vector<ListenerId> ids;
    ids.reserve(listeners_.size());
    for (const auto& [id, listener] : listeners_) ids.push_back(id);
    for (ListenerId id : ids) {
        const auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        const Listener listener = it->second;  // it may forget itself meanwhile
        listener(change);
    }
}
