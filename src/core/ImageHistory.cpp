// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageHistory.h"

namespace {
// A static empty string lets the name getters return a reference that stays valid after the call.
const std::string& Nothing() {
    static const std::string none;
    return none;
}
}  // namespace

void ImageHistory::Reset(const Image& image, bool clean, Context context) {
    states_.clear();
    states_.push_back({image, {}, std::move(context), clean});
    at_ = 0;
}

void ImageHistory::MarkClean(const std::function<bool(const Context&)>& sameFile) {
    // Every state of the current context, or of any context that sameFile accepts, loses its clean
    // mark. Only the current state then gets it.
    for (State& state : states_)
        if (state.context == states_[at_].context || (sameFile && sameFile(state.context))) state.clean = false;
    states_[at_].clean = true;
}

bool ImageHistory::Record(const Image& image, const std::string& what, bool typing) {
    if (states_[at_].image == image) return false;
    // The saved state is never changed in place: it stays what the file holds.
    if (typing && CanUndo() && !CanRedo() && states_[at_].what == what && !states_[at_].clean) {
        states_[at_].image = image;
        return true;
    }
    Push({image, what, states_[at_].context});
    return true;
}

void ImageHistory::Replace(const Image& image, const std::string& what, Context context, bool clean) {
    Push({image, what, std::move(context), clean});
}

void ImageHistory::Push(State state) {
    // Any redo states are dropped. The front is trimmed to limit_+1 states, and at_ is lowered
    // with each removal so it keeps naming the same state.
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, states_.end());
    states_.push_back(std::move(state));
    ++at_;
    while (states_.size() > limit_ + 1) {
        states_.pop_front();
        --at_;
    }
}

const std::string& ImageHistory::UndoName() const { return CanUndo() ? states_[at_].what : Nothing(); }
const std::string& ImageHistory::RedoName() const { return CanRedo() ? states_[at_ + 1].what : Nothing(); }

// When there is nothing to undo, the current image is returned unchanged.
const ImageHistory::Image& ImageHistory::Undo() {
    if (CanUndo()) --at_;
    return states_[at_].image;
}

const ImageHistory::Image& ImageHistory::Redo() {
    if (CanRedo()) ++at_;
    return states_[at_].image;
}
