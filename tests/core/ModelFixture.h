// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include "core/DataModule.h"
#include "core/RadioDocument.h"
#include "core/myFun.h"

// A freshly started program: global objects, start-up values, the built-in
// model and a document as the main window's first show leaves it.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitDataModule("/nonexistent/");
        doc = RadioDocument();
        doc.ModelCode = MacList().GetItem(0)->Code;
        DeriveOnFirstShow(doc);
        doc.StartHistory(true);
        running = &doc;
    }
    void TearDown() override { running = nullptr; }
    RadioDocument doc;

public:
    // The running test's document, for the helpers of a test file.
    static RadioDocument& TestDoc() { return *running; }

private:
    static inline RadioDocument* running = nullptr;

protected:
    // Whether the image differs from the state last recorded (and records it):
    // what makes a change the user can undo and must save.
    bool Changed() { return doc.Record("change"); }
    std::uint8_t& Byte(std::size_t offset) { return doc.Image[offset]; }
    std::vector<std::uint8_t> Bytes(std::size_t offset, std::size_t n) {
        return {doc.Image.begin() + offset, doc.Image.begin() + offset + n};
    }
};
