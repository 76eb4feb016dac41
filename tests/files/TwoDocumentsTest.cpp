// SPDX-License-Identifier: GPL-3.0-or-later
#include "../core/ModelFixture.h"
#include "TempDir.h"
#include "core/ChannelCodec.h"
#include "core/ChannelFields.h"
#include "files/DataFile.h"

// Documents are passed in: two files open side by side into two documents
// and compare field by field, while the program's own document stays as it was.
class TwoDocumentsTest : public ModelTest {
protected:
    TempDir dir;

    RadioDocument Fresh() const {
        RadioDocument fresh = doc;  // the start-up state, as any new document has it
        fresh.StartHistory(true);
        return fresh;
    }
    static std::string Field(RadioDocument& doc, int index, int column) {
        TChannel channel;
        if (!DecodeChannel(doc, index, channel)) return "(empty)";
        return ChannelFieldText(*FindChannelField(column), channel);
    }
};

TEST_F(TwoDocumentsTest, TwoFilesOpenSideBySideWithoutTouchingTheProgramsDocument) {
    const MemoryImage programBefore = doc.Image;
    {
        RadioDocument a = Fresh(), b = Fresh();
        InitChannel(a, 7, "145.5");
        InitChannel(b, 7, "146.0");
        InitChannel(b, 12, "435.125");
        SaveDataFile(a, dir / "a.dat");
        SaveDataFile(b, dir / "b.dat");
    }
    RadioDocument a = Fresh(), b = Fresh();
    ASSERT_EQ(OpenDataFile(a, dir / "a.dat"), OpenResult::Opened);
    ASSERT_EQ(OpenDataFile(b, dir / "b.dat"), OpenResult::Opened);

    EXPECT_EQ(Field(a, 7, ColRxFreq), "145.50000");
    EXPECT_EQ(Field(b, 7, ColRxFreq), "146.00000");
    EXPECT_EQ(Field(a, 12, ColRxFreq), "(empty)");
    EXPECT_EQ(Field(b, 12, ColRxFreq), "435.12500");
    EXPECT_EQ(Field(a, 7, ColPower), Field(b, 7, ColPower)) << "new channels alike but for the frequency";
    EXPECT_FALSE(a.Image == b.Image);

    EXPECT_TRUE(doc.Image == programBefore);
    EXPECT_EQ(doc.Modified(), 0);
}
