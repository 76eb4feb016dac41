// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>
#include <vector>

#include "ModelFixture.h"
#include "core/DocumentSession.h"

namespace {

using Kind = DocumentChange::Kind;

// Runs a DocumentSession over the fixture's document and records every change notice it sends.
// Edits go through Apply, with a closure that writes the document and a DocumentChange saying what
// it touched. Replace swaps in a whole document with a file name, and Undo and Redo restore images
// and notify the listeners. The tests check that each edit or replacement is one history step,
// that a failure restores the image and rethrows, and that listeners may come and go during a
// notice.
class DocumentSessionTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The fixture's document becomes the session's first state. The listener is attached after
        // it, so this replacement is not recorded.
        session.Replace("New", [this](RadioDocument& d) { d = doc; }, {}, true);
        heard.clear();
        listener = session.Listen([this](const DocumentChange& c) { heard.push_back(c); });
    }
    void SetName(int channel, const char* name) {
        session.Apply(
            "Name",
            [&](RadioDocument& d) {
                // name and channel are captured by reference, which works because Apply runs the
                // closure before SetName returns.
                std::string text = name;
                InitChannel(d, channel, "145.5");
                SetChannelColumn(d, channel, ColName, text);
            },
            DocumentChange::OnChannel(channel));
    }
    std::string NameOf(int channel) {
        TChannel ch;
        // A channel that fails to decode reads as "(empty)".
        return DecodeChannel(session.Doc(), channel, ch) ? ch.Name : "(empty)";
    }

    DocumentSession session;
    std::vector<DocumentChange> heard;
    DocumentSession::ListenerId listener = 0;
};

TEST_F(DocumentSessionTest, AnEditIsOneStepAndOneNotification) {
    SetName(5, "HILL");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, Kind::Channel);
    EXPECT_EQ(heard[0].index, 5);
    EXPECT_TRUE(session.Modified());
    EXPECT_EQ(session.History().UndoName(), "Name");
    EXPECT_EQ(session.History().Steps(), 1u);
    // The same bytes again: heard (a repaired value shows again), but no step.
    SetName(5, "HILL");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(session.History().Steps(), 1u);
}

TEST_F(DocumentSessionTest, UndoRestoresTheImageAndEveryViewHearsIt) {
    const MemoryImage before = session.Doc().Image;
    SetName(5, "HILL");
    heard.clear();
    ASSERT_TRUE(session.Undo());
    EXPECT_TRUE(session.Doc().Image == before);
    ASSERT_EQ(heard.size(), 1u);
    // An undo is announced as a reload of the whole image, not as the channel edit it reverses.
    EXPECT_EQ(heard[0].kind, Kind::Reloaded);
    // The session is back at the state it started with, so nothing counts as modified.
    EXPECT_FALSE(session.Modified());
    ASSERT_TRUE(session.Redo());
    EXPECT_EQ(NameOf(5), "HILL");
    // Only one step was recorded, so a second redo has nothing to do.
    EXPECT_FALSE(session.Redo());
}

// What a view writes while it shows an undone image is no step of its own.
TEST_F(DocumentSessionTest, ChangesWhileAnUndoIsShownAreNoSteps) {
    SetName(5, "HILL");
    session.Forget(listener);
    session.Listen([this](const DocumentChange& c) {
        // This listener writes while the undone image is shown. The checks below find the redo
        // step still present and no new undo step.
        if (c.kind == Kind::Reloaded) SetName(6, "ECHO");
    });
    session.Undo();
    EXPECT_FALSE(session.History().CanUndo());
    EXPECT_TRUE(session.History().CanRedo());
}

TEST_F(DocumentSessionTest, ANestedChangeIsPartOfTheOuterOneAndCanBeRenamed) {
    session.Apply(
        "Edit",
        [&](RadioDocument&) {
            SetName(5, "HILL");
            SetName(6, "ECHO");
            // Rename names the enclosing step, the outer Apply, not the inner SetName.
            session.Rename("Fill Name");
        },
        DocumentChange::OnChannel(5));
    ASSERT_EQ(heard.size(), 1u) << "one notification for the whole change";
    // The outer change was declared for channel 5 alone; writing channel 6 inside it widens the
    // notice to Channels.
    EXPECT_EQ(heard[0].kind, Kind::Channels) << "it covers both channels";
    EXPECT_EQ(session.History().Steps(), 1u);
    EXPECT_EQ(session.History().UndoName(), "Fill Name");
    session.Undo();
    EXPECT_EQ(NameOf(5), "(empty)");
    EXPECT_EQ(NameOf(6), "(empty)");
}

TEST_F(DocumentSessionTest, AFailedEditLeavesTheLastStepAndPassesTheError) {
    SetName(5, "HILL");
    const MemoryImage after = session.Doc().Image;
    heard.clear();
    EXPECT_THROW(session.Apply(
                     "Broken",
                     [](RadioDocument& d) {
                         // The image is changed before the throw, so the check below shows that
                         // the session put it back.
                         d.Image[100] ^= 0xFF;
                         throw std::runtime_error("half way");
                     },
                     DocumentChange::OnChannels()),
                 std::runtime_error);
    EXPECT_TRUE(session.Doc().Image == after);
    EXPECT_EQ(session.History().UndoName(), "Name");
    ASSERT_EQ(heard.size(), 1u);
    // The restored image is announced as a reload.
    EXPECT_EQ(heard[0].kind, Kind::Reloaded);
}

// New, Open, a read: one step each, which an undo takes back with the model
// and the file name; each document keeps its own saved state.
TEST_F(DocumentSessionTest, AReplacedDocumentIsOneStepWithItsFileName) {
    SetName(5, "HILL");
    // The state is saved as a.dat. The undo below returns to this state and file name, so Modified
    // is false there again.
    session.MarkSaved("/tmp/a.dat");
    EXPECT_FALSE(session.Modified());
    heard.clear();
    session.Replace(
        "Open",
        [](RadioDocument& d) {
            d.Image.fill(0xFF);
            d.ModelName = "OTHER";
        },
        "/tmp/b.dat", true);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, Kind::Replaced);
    EXPECT_EQ(session.FileName(), "/tmp/b.dat");
    EXPECT_EQ(session.History().UndoName(), "Open");
    EXPECT_FALSE(session.Modified());

    heard.clear();
    session.Undo();
    EXPECT_EQ(heard.at(0).kind, Kind::Replaced) << "across a replaced document the views reopen";
    EXPECT_EQ(session.FileName(), "/tmp/a.dat");
    EXPECT_EQ(session.Doc().ModelName, "RK-40");
    EXPECT_EQ(NameOf(5), "HILL");
    EXPECT_FALSE(session.Modified()) << "a.dat holds this state";
    session.Redo();
    EXPECT_EQ(session.FileName(), "/tmp/b.dat");
    EXPECT_EQ(session.Doc().ModelName, "OTHER");
}

TEST_F(DocumentSessionTest, AReplacementThatFailsChangesNothing) {
    SetName(5, "HILL");
    const std::size_t steps = session.History().Steps();
    heard.clear();
    EXPECT_THROW(session.Replace(
                     "Open", [](RadioDocument&) { throw std::runtime_error("unreadable"); }, "/tmp/x.dat", true),
                 std::runtime_error);
    // The throwing filler leaves the document, the file name, the history and the listeners
    // untouched.
    EXPECT_EQ(NameOf(5), "HILL");
    EXPECT_EQ(session.FileName(), "");
    EXPECT_EQ(session.History().Steps(), steps);
    EXPECT_TRUE(heard.empty());
}

// A view that closes while the others hear a change (the grid reopening
// after New) is not called once gone; one that comes meanwhile waits for the next.
TEST_F(DocumentSessionTest, ListenersMayComeAndGoWhileAChangeIsHeard) {
    int second = 0, third = 0;
    DocumentSession::ListenerId secondId = 0;
    session.Forget(listener);
    // Each notice this listener hears removes the counting listener and adds a new third one.
    session.Listen([&](const DocumentChange&) {
        session.Forget(secondId);
        session.Listen([&](const DocumentChange&) { ++third; });
    });
    secondId = session.Listen([&](const DocumentChange&) { ++second; });
    SetName(5, "HILL");
    // The second listener is removed before its turn in the first notice, so it is never called.
    // The third listener added then waits for the next change.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0);
    SetName(6, "ECHO");
    // Only the third listener added during the first notice runs now; the one added during this
    // notice waits.
    EXPECT_EQ(third, 1);
}

}  // namespace
