// The shipped levels: each one well formed and fit for the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "levels/level_text.h"
#include "solver/puzzle_rules.h"

namespace {

constexpr int LevelCount = 25;
// The view follows the ladybird on an 800 x 600 screen; the whole puzzle should show.
constexpr int MaxColumns = 23;
constexpr int MaxRows = 15;

std::string ReadSource(int index) {
    const std::string name = (index < 10 ? "0" : "") + std::to_string(index) + ".txt";
    std::ifstream in(std::string(PN_SOURCE_DIR) + "/data/levels/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LevelSet, EveryLevelIsClosedFitsTheScreenAndHasBothLadybirdsAndBlocks) {
    for (int i = 0; i < LevelCount; ++i) {
        const std::string text = ReadSource(i);
        std::string error;
        const auto level = ParseLevelText(text, &error);
        ASSERT_TRUE(level) << "level " << i << ": " << error;
        EXPECT_FALSE(level->title.empty()) << i;
        const auto world = rules::MakeWorld(*level, &error);
        ASSERT_TRUE(world) << "level " << i << ": " << error;
        EXPECT_GT(world->blocksLeft, 0) << i;
        rules::World first = *world;  // nothing may explode before the first move
        std::vector<int> gone;
        EXPECT_FALSE(rules::SearchFrame(first, nullptr, &gone)) << i;
        int right = 0, bottom = 0;
        for (int c = 0; c < LevelColumnCount; ++c) {
            for (int r = 0; r < LevelRowCount; ++r) {
                if (level->floor[c][r] || level->wall[c][r] || level->object[c][r]) {
                    right = std::max(right, c);
                    bottom = std::max(bottom, r);
                }
            }
        }
        EXPECT_LE(right + 1, MaxColumns) << i;
        EXPECT_LE(bottom + 1, MaxRows) << i;
        // Walls join by themselves: no level overrides a picture.
        EXPECT_EQ(text.find("\nwall "), std::string::npos) << i;
        EXPECT_EQ(EncodeLevel(*ParseLevelText(LevelToText(*level), &error)), EncodeLevel(*level))
            << i;
    }
}

}  // namespace
