// The main of the GoogleTest binaries: the tests compute in the mode the programs set at start.

#include "figures/Numerics.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    figures::SetArithmeticMode();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
