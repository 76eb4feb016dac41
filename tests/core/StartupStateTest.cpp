// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelFixture.h"

TEST(StartupState, FreshObjectsAreZero) {
    // After CreateGlobalObjects alone, the global values checked are zero or empty and the model
    // list is empty. A default RadioDocument has an all-zero image; the ASSERT stops at the first
    // nonzero byte.
    CreateGlobalObjects();
    const TALL& all = All();
    EXPECT_EQ(all.LanguageId, 0);
    EXPECT_EQ(all.CurrentChannel, 0);
    EXPECT_EQ(all.BaudRate, 0);
    EXPECT_TRUE(all.ProductName.empty());
    const RadioDocument fresh;
    EXPECT_TRUE(fresh.ModelCode.empty());
    EXPECT_EQ(fresh.ChannelCount, 0);
    EXPECT_EQ(MacList().Count(), 0);
    for (std::uint8_t b : fresh.Image) ASSERT_EQ(b, 0);
    EXPECT_TRUE(Lang().Confirmation.empty());
}

TEST(StartupState, BuiltInModelOverridesTheDataModuleValues) {
    InitDataModule("/opt/rk40");
    const TALL& all = All();
    // InitDataModule stores the program directory with a trailing slash and sets the built-in
    // model's values.
    EXPECT_EQ(all.ProgramDir, "/opt/rk40/");
    EXPECT_EQ(all.ProductName, "RK-40");
    EXPECT_EQ(all.BaudRate, 4800);
    EXPECT_EQ(all.TestMenu, 1);
    // The model's own values reach a document with the model.
    RadioDocument doc;
    // ApplyModel with the first listed model's code brings the model's own values into the
    // document.
    ApplyModel(doc, MacList().GetItem(0)->Code, false);
    EXPECT_EQ(doc.VendorCode, "PZ35");
    EXPECT_EQ(doc.FmLower, 76.0);
    EXPECT_EQ(doc.FmUpper, 107.0);
    EXPECT_EQ(doc.ManualFreqAllowed, 0);
    EXPECT_EQ(doc.SerialEditable, 0);
    EXPECT_EQ(all.LanguageMenu, 1);
    EXPECT_EQ(all.DtmfDecodePage, 1);
    EXPECT_EQ(all.CurrentChannel, 1);
    EXPECT_EQ(MacList().Count(), 1);
}
