#pragma once

#include "Application.h"

#include "figures/Numerics.h"

#include <QTest>

// Runs a test class under the program's own application object, so that the tests see its
// name and its handling of errors, in the program's arithmetic mode.
#define RF_TEST_MAIN(TestClass)                    \
    int main(int argc, char** argv)                \
    {                                              \
        figures::SetArithmeticMode();              \
        TApplication Application(argc, argv);      \
        TestClass Test;                            \
        QTEST_SET_MAIN_SOURCE_PATH                 \
        return QTest::qExec(&Test, argc, argv);    \
    }
