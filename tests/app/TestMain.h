#pragma once

#include "Application.h"

#include "figures/Numerics.h"

#include <QTest>

template <class TTestClass>
int RunTestClass(int argc, char** argv)
{
    TTestClass Test;
    return QTest::qExec(&Test, argc, argv);
}

// Runs test classes under the program's own application object, so that the tests see its
// name and its handling of errors, in the program's arithmetic mode.
template <class... TTestClasses>
int RunTestClasses(int argc, char** argv)
{
    figures::SetArithmeticMode();
    TApplication Application(argc, argv);
    int Status = 0;
    // Each class in turn, every one of them even after a failure.
    ((Status |= RunTestClass<TTestClasses>(argc, argv)), ...);
    return Status;
}

// One binary may hold several test classes: they run in the order given.
#define RF_TEST_MAIN(...)                                  \
    int main(int argc, char** argv)                        \
    {                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                         \
        return RunTestClasses<__VA_ARGS__>(argc, argv);    \
    }
