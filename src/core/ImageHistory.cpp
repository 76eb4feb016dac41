// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageHistory.h"

namespace {
const std::string& Nothing() {
    static const std::string none;
    return none;
}
}  // namespace

void ImageHistory::Reset(const Image& image, bool clean) {
    states_.clear();
    states_.push_back({image, {}});
    at_ = 0;
    clean_.reset();
    if (clean) clean_ = 0;
}

bool ImageHistory::Record(const Image& image, const std::string& what, bool typing) {
    if (states_[at_].image == image) return false;
    // The saved state is never changed in place: it stays what the file holds.
    if (typing && CanUndo() && !CanRedo() && states_[at_].what == what && clean_ != at_) {
        states_[at_].image = image;
        return true;
    }
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, states_.end());
    if (clean_ && *clean_ > at_) clean_.reset();  // the saved state was undone and is now out of reach
    states_.push_back({image, what});
    ++at_;
    while (states_.size() > limit_ + 1) {
        states_.pop_front();
        --at_;
        if (clean_) {
            if (*clean_ == 0)
                clean_.reset();
            else
                --*clean_;
        }
    }
    return true;
}

const std::string& ImageHistory::UndoName() const { return CanUndo() ? states_[at_].what : Nothing(); }
const std::string& ImageHistory::RedoName() const { return CanRedo() ? states_[at_ + 1].what : Nothing(); }

const ImageHistory::Image& ImageHistory::Undo() {
    if (CanUndo()) --at_;
    return states_[at_].image;
}

const ImageHistory::Image& ImageHistory::Redo() {
    if (CanRedo()) ++at_;
    return states_[at_].image;
}
