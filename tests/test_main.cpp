/*
 * Test entry: reads gtest flags, selects the headless platform, runs every test.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    plat::UseHeadless();
    return RUN_ALL_TESTS();
}
