/*
 * Drives the game screen through the shared screen fixture with clicks on the top bar and the
 * pause overlay, arrow-key moves and single frames. Each test then checks the screen globals and
 * the settings written to slot 0's file. Fresh installs one single-push level at levels 0, 1, 2
 * and 24, so one right move finishes any level a test reaches. The tests cover saving on
 * completion, keeping the best score, navigation limits, what pause blocks, fade timing, exiting,
 * and the final screen after level 24.
 */
#include "screen_fixture.h"

namespace {

// Top-bar buttons in screen pixels, all in the row at y 20: menu, restart, switch and undo.
constexpr int MenuButtonX = 60, TopButtonY = 20;
constexpr int RestartX = 190, SwitchX = 320, UndoX = 450;
// The pause overlay's buttons share x 400, with Previous, Next, Resume and Exit stacked by y.
constexpr int PauseX = 400;
constexpr int PreviousY = 176, NextY = 216, ResumeY = 296, ExitY = 336;

class GameScreenTest : public ScreenTest {
  protected:
    // Runs again for each case in the table-driven tests, so each case starts with the same
    // installed levels.
    void Fresh() override {
        ScreenTest::Fresh();
        for (const int level : {0, 1, 2, 24}) InstallLevel(level, OnePushLevel());
    }
    // Loads the profile "AB" from slot 0, stored at the given level.
    void LoadProfileAt(int bestLevel) {
        // The progress is written before the menu clicks, so the slot loads straight into
        // bestLevel.
        WriteNewPlayer(0, "AB");
        WriteSlotProgress(0, bestLevel);
        ClickMenuRow(0);  // "Play"
        ClickMenuRow(0);  // slot 0
        ASSERT_EQ(CurrentScreen, "Game");
    }
    // Move presses the arrow, and one right push completes the installed level.
    void FinishLevel() { Move(plat::KeyArrowRight); }
    // Looks only at the last frame's text draw calls, so it reports what is on screen now.
    bool DrewText(const std::string& text) const {
        for (const auto& call : hb->lastFrame) {
            if (call.kind == plat::DrawCall::Kind::Text && call.image == text) return true;
        }
        return false;
    }
};

TEST_F(GameScreenTest, CompletionRecordsScoreAndProgressAndTheSlotStaysLoadable) {
    CreatePlayer(0, "AB");
    ASSERT_EQ(CurrentScreen, "Game");
    hb->input.keyDown[plat::KeyArrowRight] = true;
    Frame();
    hb->input.keyDown[plat::KeyArrowRight] = false;
    // Every frame until the next level is built, the slot passes its check.
    int frames = 0;
    // Runs at most 40 frames of fade-out; the slot file must load after every one, not only at the
    // end.
    while (FadeState != -1 && frames++ < 40) {
        Frame();
        ASSERT_TRUE(SlotLoadable(0));
    }
    ASSERT_EQ(FadeState, -1);
    EXPECT_EQ(FinalScore, OnePushScore);
    EXPECT_EQ(BlocksLeft, 1000);
    EXPECT_EQ(CurrentLevel, 1);
    EXPECT_EQ(BestLevel, 1);
    const std::string path = SlotFilePath(0);
    EXPECT_EQ(ReadSettingInt(path, "LevHiscore0"), OnePushScore);
    EXPECT_EQ(ReadSettingInt(path, "OnLevel"), 1);
    // The hash is built from the player name and the new frontier level, so it must change along
    // with OnLevel.
    EXPECT_EQ(ReadSettingString(path, "LevelHash"), MakeLevelHash("AB", 1));
    EXPECT_TRUE(DrewText("Level Completed!"));
    EXPECT_TRUE(DrewText("Final Score: 295"));
    EXPECT_FALSE(DrewText("Level: 2"));  // status texts hide during the fade-out

    // Runs until the next level is built and fading in (FadeState 1), capped at 400 frames in
    // total.
    while (FadeState == -1 && frames++ < 400) {
        Frame();
        ASSERT_TRUE(SlotLoadable(0));
    }
    EXPECT_EQ(FadeState, 1);
    EXPECT_EQ(BlocksLeft, 3);  // the next level is built
    EXPECT_TRUE(DrewText("Level: 2"));
    // The whole slot file is compared, keys in this order with CRLF line endings.
    EXPECT_EQ(SlotText(0), "OnUse=1\r\nName=AB\r\nOnLevel=1\r\nLevelHash=" +
                               MakeLevelHash("AB", 1) + "\r\nLevHiscore0=295\r\n");
}

TEST_F(GameScreenTest, BestScoreIsReplacedOnlyWhenBeaten) {
    const struct {
        int stored;
        int kept;
    } cases[] = {{400, 400}, {295, 295}, {100, 295}, {-50, 295}};
    for (const auto& c : cases) {
        Fresh();
        WriteNewPlayer(0, "AB");
        WriteSetting(SlotFilePath(0), "LevHiscore0", std::to_string(c.stored));
        ClickMenuRow(0);
        ClickMenuRow(0);
        FinishLevel();
        EXPECT_EQ(ReadSettingInt(SlotFilePath(0), "LevHiscore0"), c.kept) << c.stored;
    }
}

// Previous from level 2 to level 1, then finishing it moves on to level 2, but OnLevel and
// BestLevel stay at 2 instead of dropping back.
TEST_F(GameScreenTest, ReplayingAnEarlierLevelKeepsTheFrontier) {
    LoadProfileAt(2);
    ClickAt(MenuButtonX, TopButtonY);
    ClickAt(PauseX, PreviousY);
    ASSERT_EQ(CurrentLevel, 1);
    FinishLevel();
    EXPECT_EQ(CurrentLevel, 2);
    EXPECT_EQ(BestLevel, 2);
    EXPECT_EQ(ReadSettingInt(SlotFilePath(0), "OnLevel"), 2);
    EXPECT_TRUE(SlotLoadable(0));
}

TEST_F(GameScreenTest, LevelNavigationStaysWithinTheFirstAndTheBestLevel) {
    const struct {
        int best, current, buttonY, level;
        bool stillPaused;
    } cases[] = {
        {1, 0, PreviousY, 0, true},  // nothing before the first level
        {1, 1, NextY, 1, true},      // nothing beyond the best level
        {1, 1, PreviousY, 0, false},
        {2, 1, NextY, 2, false},
    };
    for (const auto& c : cases) {
        Fresh();
        LoadProfileAt(c.best);
        // Set directly, so a case starts below its best level without playing through.
        CurrentLevel = c.current;
        ClickAt(MenuButtonX, TopButtonY);
        ASSERT_TRUE(GamePaused);
        ClickAt(PauseX, c.buttonY);
        EXPECT_EQ(CurrentLevel, c.level);
        // A button that cannot move the level leaves the overlay open; one that does move it
        // closes the overlay.
        EXPECT_EQ(GamePaused != 0, c.stillPaused);
        // Navigation only changes the level in memory; OnLevel keeps the stored best.
        EXPECT_EQ(ReadSettingInt(SlotFilePath(0), "OnLevel"), c.best);  // nothing written
    }
}

TEST_F(GameScreenTest, PauseFreezesEverythingButUndo) {
    LoadProfileAt(0);
    Frames(5);
    Move(plat::KeyArrowUp);  // a free cell: costs a move, finishes nothing
    ASSERT_EQ(Score, -5);
    ClickAt(MenuButtonX, TopButtonY);
    ASSERT_TRUE(GamePaused);
    // Saved to show that no frame runs and no fade advances while paused.
    const int counter = GameFrameCounter;
    const float alpha = FadeAlpha;
    // Switch, restart and 30 frames of a held right arrow must all be ignored.
    ClickAt(SwitchX, TopButtonY);
    ClickAt(RestartX, TopButtonY);
    hb->input.keyDown[plat::KeyArrowRight] = true;
    Frames(30);
    hb->input.keyDown[plat::KeyArrowRight] = false;
    EXPECT_EQ(GameFrameCounter, counter);
    EXPECT_EQ(FadeAlpha, alpha);
    EXPECT_EQ(CurrentLadybird, "Pimsy");
    EXPECT_EQ(Score, -5);
    EXPECT_TRUE(DrewText("-Paused-"));

    // Undo is the one button that still works while paused, taking the score back from -5 to 0.
    ClickAt(UndoX, TopButtonY);
    EXPECT_EQ(Score, 0);
    ClickAt(MenuButtonX, TopButtonY);  // a second click closes the overlay
    EXPECT_FALSE(GamePaused);
    Frame();
    // Once resumed, a single frame advances the counter by exactly one.
    EXPECT_EQ(GameFrameCounter, counter + 1);
    ClickAt(SwitchX, TopButtonY);
    EXPECT_EQ(CurrentLadybird, "Narla");
}

TEST_F(GameScreenTest, FadesInAfterBuildingAndOutFromWhereItStood) {
    LoadProfileAt(0);
    EXPECT_EQ(FadeState, 1);
    Frames(20);
    const float alpha = FadeAlpha;
    // Twenty frames take the fade-in from 1.0 down to 0.8, which is 0.01 a frame. A full fade-in
    // from 1.0 therefore takes 100 frames plus the frame that sets FadeState 0, the 101 checked
    // below.
    EXPECT_NEAR(alpha, 0.8f, 1e-4);
    FinishLevel();  // finished during its own fade-in
    EXPECT_EQ(FadeState, -1);
    EXPECT_LT(FadeAlpha, alpha);  // grows from where the fade-in stood
    FramesUntil([] { return FadeState == 1; });
    EXPECT_EQ(FadeAlpha, 1.0f);
    int frames = 0;
    while (FadeState == 1 && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(FadeState, 0);
    EXPECT_EQ(frames, 101);
}

TEST_F(GameScreenTest, ExitToMenuWritesNothingAndClearsThePlayfield) {
    LoadProfileAt(1);
    const std::string before = SlotText(0);
    ClickAt(MenuButtonX, TopButtonY);
    ClickAt(PauseX, ExitY);
    EXPECT_EQ(CurrentScreen, "Menu");
    EXPECT_EQ(MenuPage, "Mainmenu");
    EXPECT_TRUE(GameObjects.empty());
    EXPECT_FALSE(GamePaused);
    // Leaving marks the slot list stale but writes nothing to the slot file.
    EXPECT_EQ(SlotListStale, 1);
    EXPECT_EQ(SlotText(0), before);
}

TEST_F(GameScreenTest, LeavingDuringTheFadeOutKeepsTheProgress) {
    LoadProfileAt(0);
    FinishLevel();
    // Progress is already saved at the start of the fade-out, so exiting now keeps OnLevel 1.
    ASSERT_EQ(FadeState, -1);
    ClickAt(MenuButtonX, TopButtonY);
    ClickAt(PauseX, ExitY);
    EXPECT_EQ(ReadSettingInt(SlotFilePath(0), "OnLevel"), 1);
    EXPECT_TRUE(SlotLoadable(0));
    ClickMenuRow(0);
    ClickMenuRow(0);
    EXPECT_EQ(CurrentLevel, 1);
}

TEST_F(GameScreenTest, TheLastLevelLeadsToTheFinalScreenAndLoadsAgainAtTheLastLevel) {
    LoadProfileAt(24);
    ASSERT_EQ(CurrentLevel, 24);
    hb->input.keyDown[plat::KeyArrowRight] = true;
    Frame();
    hb->input.keyDown[plat::KeyArrowRight] = false;
    // Finishing the last level goes to GameOver within 40 frames, with no "Level Completed!" text.
    FramesUntil([] { return CurrentScreen != "Game"; }, 40);
    EXPECT_EQ(CurrentScreen, "GameOver");
    EXPECT_EQ(BlocksLeft, 0);
    EXPECT_FALSE(DrewText("Level Completed!"));
    // Closed now, the profile still loads, at the last level.
    EXPECT_EQ(ReadSettingInt(SlotFilePath(0), "OnLevel"), 24);
    EXPECT_TRUE(SlotLoadable(0));

    // After 100 frames on the final screen, the star dust count must lie between 150 and 160.
    Frames(100);
    EXPECT_GT(StarDustParticles.size(), 150u);
    EXPECT_LE(StarDustParticles.size(), 160u);
    // Continue sits at y 555, which is 600 - 65 + 20.
    ClickAt(400, 600 - 65 + 20);  // "Continue"
    EXPECT_EQ(CurrentScreen, "Menu");
    EXPECT_EQ(MenuPage, "Selectplayer");
    EXPECT_TRUE(StarDustParticles.empty());
    EXPECT_TRUE(SlotLoadable(0));
    // Choosing slot 0 loads straight into level 24 again, since OnLevel stays at 24.
    ClickMenuRow(0);
    EXPECT_EQ(CurrentScreen, "Game");
    EXPECT_EQ(CurrentLevel, 24);
}

}  // namespace
