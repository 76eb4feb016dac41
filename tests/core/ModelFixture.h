// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include "core/DataModule.h"
#include "core/myFun.h"

// A freshly started program: global objects, start-up values, the built-in
// model and the image as the main window's first show leaves it.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitDataModule("/nonexistent/");
        All().Doc.ModelCode = MacList().GetItem(0)->Code;
        DeriveOnFirstShow(All().Doc);
        All().Doc.StartHistory(true);
    }
    // Whether the image differs from the state last recorded (and records it):
    // what makes a change the user can undo and must save.
    bool Changed() { return All().Doc.Record("change"); }
    std::uint8_t& Byte(std::size_t offset) { return All().Doc.Image[offset]; }
    std::vector<std::uint8_t> Bytes(std::size_t offset, std::size_t n) {
        return {All().Doc.Image.begin() + offset, All().Doc.Image.begin() + offset + n};
    }
};
