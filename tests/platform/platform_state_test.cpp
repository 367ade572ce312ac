/*
 * Checks three parts of the platform layer: key state read through the headless backend,
 * repeatable seeded random numbers, and whole-file replacement by WriteFileAtomic.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/headless/headless_backend.h"

namespace {

TEST(Input, KeyHitIsConsumedByReadingAndFlushClearsHeldKeys) {
    plat::HeadlessBackend& hb = plat::UseHeadless();
    hb.input.keyHits[plat::KeyEnter] = 2;
    hb.input.keyDown[plat::KeyArrowUp] = true;
    // Reading a hit returns the stored count and resets it to zero.
    EXPECT_EQ(plat::KeyHit(plat::KeyEnter), 2);
    EXPECT_EQ(plat::KeyHit(plat::KeyEnter), 0);
    EXPECT_TRUE(plat::KeyDown(plat::KeyArrowUp));
    plat::FlushKeys();
    EXPECT_FALSE(plat::KeyDown(plat::KeyArrowUp));
    // A key code beyond the known keys reads as zero hits.
    EXPECT_EQ(plat::KeyHit(999), 0);
}

TEST(Random, RangesHoldAndSeedRepeats) {
    plat::SeedRnd(42);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        const int v = plat::Rand(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        first.push_back(v);
        // The bounds are passed high first, yet the result still falls in [-3, 3).
        const float f = plat::Rnd(3.0f, -3.0f);
        ASSERT_GE(f, -3.0f);
        ASSERT_LT(f, 3.0f);
    }
    plat::SeedRnd(42);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(plat::Rand(0, 5), first[i]);
        // Rnd is called here too so the replay makes the same calls as the first pass.
        plat::Rnd(3.0f, -3.0f);
    }
}

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    const std::string path = testing::TempDir() + "atomic.txt";
    ASSERT_TRUE(plat::WriteFileAtomic(path, "old"));
    ASSERT_TRUE(plat::WriteFileAtomic(path, "new contents"));
    EXPECT_EQ(plat::ReadWholeFile(path).value(), "new contents");
    // No temporary file is left next to the target.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // A write into a folder that does not exist fails and reports it.
    EXPECT_FALSE(plat::WriteFileAtomic(testing::TempDir() + "no/such/dir/x.txt", "x"));
}

}  // namespace
