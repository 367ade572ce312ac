/*
 * Checks the save slot helpers: the slot file path, the check text that ties a player's name to a
 * level, how the slot list reads emptied and missing files, and how written progress stays
 * loadable.
 */
#include "screen_fixture.h"

namespace {

TEST(SaveSlots, CheckTextTiesNameAndLevel) {
    EXPECT_EQ(SlotFilePath(2), "Media/Players/Slot2.dat");
    // Every name character adds its two-digit code after the level part.
    const std::string hash = MakeLevelHash("A 0", 4);
    // Codes follow the level part: "A", " " and "0" fill the last six characters.
    EXPECT_EQ(hash.substr(hash.size() - 6), "653248");
    // Levels 0 and 1 already differ in the first four characters.
    EXPECT_NE(MakeLevelHash("A", 0).substr(0, 4), MakeLevelHash("A", 1).substr(0, 4));

    const struct {
        const char* name;
        int level;
        bool passes;
    } cases[] = {{"ANNA", 3, true}, {"ANNA", 4, false}, {"ANNE", 3, false}, {"ANNA ", 3, false}};
    const std::string stored = MakeLevelHash("ANNA", 3);
    for (const auto& c : cases) {
        EXPECT_EQ(CheckLevelHash(stored, c.name, c.level), c.passes) << c.name << " " << c.level;
    }
}

TEST_F(ScreenTest, SlotListReadsEmptiedAndMissingSlots) {
    WriteNewPlayer(1, "BOB");
    std::filesystem::remove(SlotFilePath(2));
    ReadSlotList();
    EXPECT_EQ(SlotNames[0], "New Player");
    EXPECT_EQ(SlotInUse[0], "0");
    EXPECT_EQ(SlotNames[1], "BOB");
    EXPECT_EQ(SlotInUse[1], "1");
    // A missing file reads as an empty name and in-use "0".
    EXPECT_EQ(SlotNames[2], "");
    EXPECT_EQ(SlotInUse[2], "0");
}

TEST_F(ScreenTest, ProgressIsWrittenWithItsCheckTextAndClampedToTheLastLevel) {
    WriteNewPlayer(0, "ZED");
    for (const int best : {0, 1, 24, 25}) {
        WriteSlotProgress(0, best);
        // Any best level at or past LevelCount is stored as LevelCount − 1.
        const int stored = best < LevelCount ? best : LevelCount - 1;
        EXPECT_EQ(ReadSettingInt(SlotFilePath(0), "OnLevel"), stored);
        EXPECT_TRUE(SlotLoadable(0)) << best;
    }
}

}  // namespace
