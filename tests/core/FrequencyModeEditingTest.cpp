// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"
#include "core/ChannelVocabulary.h"
#include "core/FrequencyModeEditing.h"

namespace {
// Throws with the field name when the lookup fails, so a mistyped name fails the test instead of
// dereferencing null.
const FrequencyModeField& Field(const char* name) {
    const FrequencyModeField* f = FindFrequencyModeField(name);
    if (!f) throw std::logic_error(name);
    return *f;
}
// Decodes the record from the document that ModelTest::TestDoc returns, then gives the text the
// frequency mode editor would show for the field. Decoding can rewrite a record, so callers that
// compare images call this only after the comparison.
std::string Shown(int record, const char* name) {
    RadioDocument& doc = ModelTest::TestDoc();
    TChannel ch;
    DecodeChannel(doc, record, ch);
    return FrequencyModeText(doc, Field(name), ch);
}
}  // namespace

// A frequency the radio cannot take is refused: the record keeps the one it has.
TEST_F(ModelTest, FrequencyModeFrequencyCommit) {
    bool refused = false;
    // A commit returns the formatted frequency the record now holds. The refused flag is set on
    // every call.
    EXPECT_EQ(CommitFrequencyModeFrequency(doc, 129, "145.5", refused), "145.50000");
    EXPECT_FALSE(refused);
    EXPECT_EQ(CommitFrequencyModeFrequency(doc, 130, "435.5", refused), "435.50000");
    const auto before = doc.Image;
    // Each of these is refused: blank text, text that is not a number, 50 MHz, and 146.94 MHz.
    // Each call still returns the 435.5 MHz that record 130 already holds.
    for (const char* bad : {"", "  ", "50", "146.94", "abc"}) {
        EXPECT_EQ(CommitFrequencyModeFrequency(doc, 130, bad, refused), "435.50000") << bad;
        EXPECT_TRUE(refused) << bad;
    }
    EXPECT_TRUE(doc.Image == before);
    EXPECT_EQ(Shown(129, "rx"), "145.50000");
}

TEST_F(ModelTest, FrequencyModeOffsetIsCappedNotChecked) {
    // The offset is capped at 99.995 MHz instead of being refused. Empty text stores 0.
    EXPECT_EQ(CommitFrequencyModeOffset(doc, 129, "120"), "99.99500");
    EXPECT_EQ(Shown(129, "offset"), "99.99500");
    EXPECT_EQ(CommitFrequencyModeOffset(doc, 129, ""), "0.00000");
    // 0.6 MHz is 60000 units, or 0x0000EA60. Its top byte is byte 7 of the record, and the write
    // leaves the other bits of that byte as they were.
    Byte(ChannelByteOffset(129, 7)) = 0xF1;
    EXPECT_EQ(CommitFrequencyModeOffset(doc, 129, "0.6"), "0.60000");
    EXPECT_EQ(Byte(ChannelByteOffset(129, 7)), 0xF1) << "byte 7 holds the duplex and other fields";
}

// The step lives in the low four bits of 0x11C1; the high four bits belong to the FM radio.
TEST_F(ModelTest, StepChangeKeepsTheHighNibbleAndReRoundsBothRecords) {
    // High nibble 3, low nibble 2.
    Byte(0x11C1) = 0x32;  // FM step 3, tuning step 2 (5.00 kHz: 1.25 kHz grid)
    bool replaced = false;
    // The flag is only an out parameter here; nothing reads it.
    CommitFrequencyModeFrequency(doc, 129, "145.00625", replaced);
    CommitFrequencyModeFrequency(doc, 130, "435.00625", replaced);
    EXPECT_EQ(Shown(129, "rx"), "145.00625");
    // On the 500 Hz grid, 14500625 leaves 25 of 50, exactly half a step, which rounds up to
    // 14500650 (145.0065 MHz). Record 130 moves in the same way to 435.0065 MHz.
    CommitFrequencyStep(doc, 0);  // 0.50 kHz: the 500 Hz grid
    EXPECT_EQ(Byte(0x11C1), 0x30);
    EXPECT_EQ(ReadChannelFrequency(doc.Image, 129, 0), 145.0065);
    EXPECT_EQ(ReadChannelFrequency(doc.Image, 130, 0), 435.0065) << "the record not shown is aligned too";

    // The text "100.00" puts 9 into the low nibble. After CheckSettings the step reads 5, which
    // the editor shows as 12.50.
    EXPECT_NO_THROW(ApplyFrequencyModeEdit(doc, 129, Field("cxStep"), "100.00"));
    EXPECT_EQ(Byte(0x11C1), 0x39);
    CheckSettings(doc);  // what opening the saved file does
    EXPECT_EQ(FrequencyStep(doc), 5);
    EXPECT_EQ(Shown(129, "step"), "12.50");
}

// All edits go to record 130 in turn, and each case looks only at its own mask. Several names
// reach the same bits (duplex and cxDups, busy and cxBclo, tail and cxTail). Text is matched
// without regard to case, so "LOW" is shown as "Low". The busy bit is clear for On.
TEST_F(ModelTest, FrequencyModeEditsByText) {
    struct Case {
        const char* field;
        const char* value;
        int byte;
        std::uint8_t mask;
        std::uint8_t stored;
        const char* shown;
    } cases[] = {
        {"duplex", "+Dup", 7, 0x03, 1, "+Dup"},  {"cxDups", "-dup", 7, 0x03, 2, "-Dup"},
        {"bw", "Narrow", 12, 0x80, 0, "Narrow"}, {"power", "LOW", 12, 0x04, 0, "Low"},
        {"pttid", "Both", 13, 0x30, 0, "Both"},  // stored XOR 3
        {"busy", "on", 12, 0x10, 0, "On"},       {"cxBclo", "off", 12, 0x10, 0x10, "Off"},
        {"tail", "on", 12, 0x08, 0x08, "On"},    {"cxTail", "off", 12, 0x08, 0, "Off"},  // the opposite polarity
        {"vox", "on", 12, 0x40, 0, "On"},        {"ani", "on", 13, 0x80, 0, "On"},
    };
    for (const Case& c : cases) {
        EXPECT_NO_THROW(ApplyFrequencyModeEdit(doc, 130, Field(c.field), c.value)) << c.field;
        EXPECT_EQ(Byte(ChannelByteOffset(130, c.byte)) & c.mask, c.stored) << c.field << "=" << c.value;
        EXPECT_EQ(Shown(130, c.field), c.shown) << c.field << "=" << c.value;
    }
    EXPECT_NO_THROW(ApplyFrequencyModeEdit(doc, 130, Field("rxtone"), "d23"));
    // The tone text is stored and shown again in the editor's own form.
    EXPECT_EQ(Shown(130, "rxtone"), "D230N");
    EXPECT_NO_THROW(ApplyFrequencyModeEdit(doc, 130, Field("rxtone"), "none"));
    EXPECT_EQ(Shown(130, "rxtone"), "None");
    // The image is captured after the tone edits. Both the refused frequency and the refused
    // values below must leave it exactly as it is here.
    const auto before = doc.Image;
    EXPECT_THROW(ApplyFrequencyModeEdit(doc, 130, Field("rx"), "50"), FrequencyRefused);
    EXPECT_TRUE(doc.Image == before) << "a refused frequency changes nothing";

    try {
        ApplyFrequencyModeEdit(doc, 130, Field("duplex"), "sideways");
        ADD_FAILURE();
    } catch (const FieldValueError& e) {
        // The message names the control, its label, the accepted items and the text that was
        // refused.
        EXPECT_STREQ(e.what(), "cxDups (Duplex) takes one of OFF, +Dup, -Dup, not \"sideways\"");
    }
    EXPECT_THROW(ApplyFrequencyModeEdit(doc, 130, Field("vox"), "maybe"), FieldValueError);
    EXPECT_THROW(ApplyFrequencyModeEdit(doc, 130, Field("offset"), "x"), FieldValueError);
    EXPECT_TRUE(doc.Image == before) << "a refused value writes nothing";
}

// An edit of a record the radio left erased writes what the editor would:
// the editor shows the record decoded, and so repaired, before any change.
TEST_F(ModelTest, FrequencyModeEditOfAnErasedRecordDecodesItFirst) {
    // Each edit is applied twice to an erased VFO B record. The first time it is applied directly.
    // The second time it follows a DecodeChannel, as the editor would do. Equal bytes show that
    // the edit decodes the record first by itself.
    const std::pair<const char*, const char*> edits[] = {
        {"offset", "120"}, {"duplex", "+Dup"}, {"rxtone", "67.0"}, {"busy", "on"}, {"power", "Low"}, {"rx", "145.5"},
    };
    // This is the byte offset where the VFO B record starts.
    const std::size_t record = ChannelByteOffset(Layout::VfoB, 0);
    for (const auto& [field, value] : edits) {
        std::fill_n(doc.Image.begin() + record, Layout::RecordSize, 0xFF);
        ApplyFrequencyModeEdit(doc, Layout::VfoB, Field(field), value);
        const auto edited = Bytes(record, Layout::RecordSize);

        std::fill_n(doc.Image.begin() + record, Layout::RecordSize, 0xFF);
        TChannel shown;
        DecodeChannel(doc, Layout::VfoB, shown);  // what opening the editor on it does
        ApplyFrequencyModeEdit(doc, Layout::VfoB, Field(field), value);
        EXPECT_EQ(edited, Bytes(record, Layout::RecordSize)) << field << "=" << value;
    }
    // The last edit in the list was rx 145.5, so the record keeps that value.
    EXPECT_EQ(ReadChannelFrequency(doc.Image, Layout::VfoB, 0), 145.5);
    std::fill_n(doc.Image.begin() + record, Layout::RecordSize, 0xFF);
    // An edit of the offset alone still fills in the rx frequency of the decoded record.
    ApplyFrequencyModeEdit(doc, Layout::VfoB, Field("offset"), "120");
    EXPECT_EQ(ReadChannelFrequency(doc.Image, Layout::VfoB, 0), 430.0) << "the first band's lower edge";
    EXPECT_EQ(ReadChannelFrequency(doc.Image, Layout::VfoB, 2), 99.995);
}
