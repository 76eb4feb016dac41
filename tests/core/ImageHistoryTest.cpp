// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/ImageHistory.h"

namespace {
using Image = ImageHistory::Image;

// An all-zero image with one byte set, so any two values or positions give states that differ in
// exactly one byte.
Image With(std::uint8_t value, std::size_t at = 100) {
    Image image{};
    image[at] = value;
    return image;
}

TEST(ImageHistory, UndoAndRedoGiveBackEachStateWithItsName) {
    ImageHistory h;
    // The second argument marks the starting state as the one the file holds. A fresh history has
    // nothing to undo and an empty undo name.
    h.Reset(With(0), true);
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.UndoName(), "");
    EXPECT_TRUE(h.Record(With(1), "RX Frequency, channel 1"));
    // Record compares the bytes with the current state. When they are equal, it returns false and
    // the name is dropped.
    EXPECT_FALSE(h.Record(With(1), "NAME, channel 1")) << "the same bytes again are no step";
    EXPECT_TRUE(h.Record(With(2), "Batch Channel Edit"));
    EXPECT_EQ(h.UndoName(), "Batch Channel Edit");
    EXPECT_EQ(h.Undo(), With(1));
    // UndoName names the step Undo would take back; RedoName names the step Redo would put back.
    EXPECT_EQ(h.UndoName(), "RX Frequency, channel 1");
    EXPECT_EQ(h.RedoName(), "Batch Channel Edit");
    EXPECT_EQ(h.Undo(), With(0));
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.Redo(), With(1));
    EXPECT_EQ(h.Redo(), With(2));
    EXPECT_FALSE(h.CanRedo());
}

TEST(ImageHistory, ANewChangeDropsWhatCouldBeRedone) {
    ImageHistory h;
    h.Reset(With(0), true);
    h.Record(With(1), "a");
    h.Record(With(2), "b");
    h.Undo();
    h.Undo();
    // Recording after the two undos discards both steps that could have been redone, leaving one
    // step.
    EXPECT_TRUE(h.Record(With(3), "c"));
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Steps(), 1u);
    EXPECT_EQ(h.Undo(), With(0));
}

TEST(ImageHistory, BoundedAtItsLimitKeepingTheNewest) {
    // A limit of 3 steps keeps the newest three of the five recorded, so undo stops at With(2).
    // The starting state, which was the saved one, can no longer be reached.
    ImageHistory small(3);
    small.Reset(With(0), true);
    for (std::uint8_t v = 1; v <= 5; ++v) small.Record(With(v), "step " + std::to_string(v));
    EXPECT_EQ(small.Steps(), 3u);
    EXPECT_EQ(small.Undo(), With(4));
    EXPECT_EQ(small.Undo(), With(3));
    EXPECT_EQ(small.Undo(), With(2));
    EXPECT_FALSE(small.CanUndo());
    EXPECT_FALSE(small.IsClean()) << "the saved state fell out of the history";

    ImageHistory h;
    h.Reset(With(0), true);
    // The byte index i/256 moves from 0 to 2 as the uint8_t value wraps, so every recorded image
    // differs from the one before it.
    for (int i = 1; i <= 600; ++i) h.Record(With(static_cast<std::uint8_t>(i), i / 256), std::to_string(i));
    int undone = 0;
    while (h.CanUndo()) {
        h.Undo();
        ++undone;
    }
    // All 600 steps come back, so the saved starting state is still reachable and counts as clean.
    EXPECT_EQ(undone, 600) << "at least 500 steps";
    EXPECT_TRUE(h.IsClean());
}

TEST(ImageHistory, TheCleanStateFollowsSavesUndoAndRedo) {
    ImageHistory h;
    h.Reset(With(0), true);
    EXPECT_TRUE(h.IsClean());
    h.Record(With(1), "a");
    EXPECT_FALSE(h.IsClean());
    h.Undo();
    EXPECT_TRUE(h.IsClean()) << "back to what the file holds";
    h.Redo();
    // After Redo, the current state is With(1), and that state becomes the saved one.
    h.MarkClean();  // saved
    h.Record(With(2), "b");
    h.Undo();
    EXPECT_TRUE(h.IsClean());
    h.Undo();
    EXPECT_FALSE(h.IsClean());
    // Recording here drops With(1) from the redo side, so the saved state is lost for good.
    h.Record(With(5), "c");  // the saved state can no longer be reached
    h.Undo();
    EXPECT_FALSE(h.IsClean());

    // False means the new starting state is held in no file.
    h.Reset(With(7), false);  // a read: not in any file
    EXPECT_FALSE(h.IsClean());
    EXPECT_FALSE(h.CanUndo());
}
// New, Open and a read replace the document: one step with a context of its
// own, which the steps after it share; each context keeps its own saved state.
TEST(ImageHistory, AReplacedDocumentIsOneStepWithItsOwnContextAndSavedState) {
    ImageHistory h;
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    h.Reset(With(0), true, first);
    h.Record(With(1), "a");
    h.MarkClean();  // saved: the file holds state 1
    EXPECT_EQ(h.CurrentContext(), first);

    // Replace adds a step even when the bytes are unchanged. It gives the step the new context
    // and, through the last argument, marks the replaced state as saved for that context.
    h.Replace(With(1), "Open", second, true);
    EXPECT_TRUE(h.CanUndo()) << "the same bytes, all the same a step";
    EXPECT_EQ(h.UndoName(), "Open");
    EXPECT_EQ(h.CurrentContext(), second);
    h.Record(With(2), "b");
    EXPECT_EQ(h.CurrentContext(), second) << "later steps share the context";
    EXPECT_FALSE(h.IsClean());

    // The first undo returns to the state the Open step made, which is the second context's saved
    // state. The second undo crosses into the first context, whose saved state was also state 1.
    h.Undo();
    EXPECT_TRUE(h.IsClean());
    h.Undo();
    EXPECT_EQ(h.CurrentContext(), first);
    EXPECT_TRUE(h.IsClean()) << "the first document's file still holds it";
    h.Redo();
    h.Redo();
    // Saved over the first document's file: its saved state no longer is.
    h.MarkClean([&](const ImageHistory::Context& c) { return c == first; });
    // The predicate picks out the first context, whose saved state is dropped, so state 1 there is
    // no longer clean.
    h.Undo();
    h.Undo();
    EXPECT_FALSE(h.IsClean());
}

}  // namespace
