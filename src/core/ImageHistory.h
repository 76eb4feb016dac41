// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The undo history of the memory image: the image after each user action,
// with the action's name. A step is recorded only when the image changed, so
// an action that wrote the same bytes again is no step; everything between
// two records (several fields of one action) is one step. The state last
// saved is the clean state: undoing or redoing back to it means "not modified".
// A step that replaces the whole document (New, Open, a read) carries a
// context, whatever else its holder must take back with the image (the
// model, the file name); the steps after it share that context, and each
// context has its own clean state (the file it was saved to).

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ImageLayout.h"

class ImageHistory {
public:
    using Image = MemoryImage;
    using Context = std::shared_ptr<void>;
    static constexpr std::size_t DefaultLimit = 1000;

    explicit ImageHistory(std::size_t limit = DefaultLimit) : limit_(limit) { Reset(Image{}, true); }

    // A new history starting at `image`; `clean` when it is what a file holds.
    void Reset(const Image& image, bool clean, Context context = nullptr);
    // The whole document was replaced by an action named `what`: always a
    // step, the same bytes or not; `clean` when a file holds the new state.
    void Replace(const Image& image, const std::string& what, Context context, bool clean);
    // The image after an action named `what`; false when it did not change.
    // Steps that could be redone are dropped; the oldest step goes beyond the limit.
    // `typing`: a further keystroke of the action last recorded under the same
    // name joins its step instead of making one of its own.
    bool Record(const Image& image, const std::string& what, bool typing = false);

    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ + 1 < states_.size(); }
    const std::string& UndoName() const;  // "" when there is nothing to undo
    const std::string& RedoName() const;
    // The image to restore; only when CanUndo() / CanRedo().
    const Image& Undo();
    const Image& Redo();

    const Image& Current() const { return states_[at_].image; }  // after the last recorded action
    const Context& CurrentContext() const { return states_[at_].context; }

    // The file holds this state now, and no other state of its context;
    // `sameFile`: other contexts that were saved to that file too.
    void MarkClean(const std::function<bool(const Context&)>& sameFile = {});
    bool IsClean() const { return states_[at_].clean; }
    std::size_t Steps() const { return states_.size() - 1; }  // steps that can be undone or redone

private:
    struct State {
        Image image;
        std::string what;  // the action that led here
        Context context;
        bool clean = false;  // what the file of its context holds
    };
    void Push(State state);
    std::size_t limit_;
    std::deque<State> states_;
    std::size_t at_ = 0;
};
