// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// QTEST_MAIN with the program's own application object, so that window tests
// run under the same event handling as the program (an error escaping from a
// handler is shown, not fatal).

#include <QTest>

#include "CpsApplication.h"

#define RK40_TEST_MAIN(TestObject)                      \
    int main(int argc, char** argv) {                   \
        CpsApplication app(argc, argv);                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);        \
        TestObject tc;                                  \
        QTEST_SET_MAIN_SOURCE_PATH                      \
        return QTest::qExec(&tc, argc, argv);           \
    }
