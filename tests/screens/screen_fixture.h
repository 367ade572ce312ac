// A fresh game folder in a temp directory (small level files, three emptied slots,
// a settings file), the headless back end at 800 x 600, and helpers that play
// frames the way the frame loop does: update, then draw, then flip.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/application.h"
#include "app/settings_file.h"
#include "fx/emitters.h"
#include "levels/level_text.h"
#include "platform/headless/headless_backend.h"
#include "playfield/game_object.h"
#include "playfield/ladybird.h"
#include "screens/menu_state.h"
#include "screens/play_state.h"
#include "screens/player_pages.h"
#include "screens/save_slots.h"
#include "widgets/button.h"

// A level finished by one push to the right: Pimsy pushes a red block between two
// others, and the group of three explodes.
inline LevelData OnePushLevel() {
    constexpr std::uint8_t FirstLadybird = 21, SecondLadybird = 22, RedLight = 3;
    LevelData level;
    for (int c = 0; c < 10; ++c) {
        for (int r = 0; r < 10; ++r) level.floor[c][r] = 1;
    }
    level.object[2][2] = FirstLadybird;
    level.object[2][6] = SecondLadybird;
    level.object[3][2] = RedLight;  // pushed right into (4, 2)
    level.object[5][2] = RedLight;
    level.object[4][1] = RedLight;
    return level;
}
inline constexpr int OnePushScore = 300 - 5;  // the group of three, less one move

inline void InstallLevel(int index, const LevelData& level) {
    plat::WriteFileAtomic("Media/Levels/" + std::to_string(index) + ".dat", EncodeLevel(level));
}

inline std::string SlotText(int slot) {
    return plat::ReadWholeFile(SlotFilePath(slot)).value_or("");
}

// Whether the slot passes the check the Select Player page makes.
inline bool SlotLoadable(int slot) {
    const std::string path = SlotFilePath(slot);
    return CheckLevelHash(ReadSettingString(path, "LevelHash"), ReadSettingString(path, "Name"),
                          ReadSettingInt(path, "OnLevel"));
}

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldDir = std::filesystem::current_path();
        dir = std::filesystem::path(testing::TempDir()) /
              ("screens_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        Fresh();
    }

    // Everything as at program start, in an empty game folder; table-driven tests
    // call it once per case.
    virtual void Fresh() {
        hb = &plat::UseHeadless();
        plat::ResetState();
        plat::OpenDisplay(800, 600, 0, 60);
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Media/Levels");
        std::filesystem::create_directories(dir / "Media/Players");
        std::filesystem::current_path(dir);
        for (int n = 0; n < SlotCount; ++n) EmptySlot(n);
        App.SettingsFile = "Pimsy&Narla.ini";
        plat::WriteFileAtomic(App.SettingsFile,
                              "Graphics Width=800\r\nGraphics Height=600\r\nFullscreen=0\r\n"
                              "Refresh Rate=60\r\nMusic=1\r\nSounds=1\r\n");
        App.MusicOn = 1;
        App.SoundsOn = 1;
        App.MusicChannel = 0;
        SharedButton = TButton::Create(260, 39);

        CurrentScreen = "Menu";
        MenuPage = "Mainmenu";
        MenuCloudOffset = 0;
        LogoScale = 1.0f;
        LogoGrowing = 1;
        CurrentSlot = 0;
        SlotListStale = 1;
        TypedName.clear();
        CurrentLevel = BestLevel = FinalScore = GamePaused = GameFrameCounter = 0;
        FadeState = 1;
        FadeAlpha = 1.0f;
        TPLAYER::ResetLevelState();
        TGAMEOBJECT::ClearAll();
        TSTARDUST_EMITTER::Clear();
        TBLOCKEXPLOSION_EMITTER::Clear();
    }

    void TearDown() override {
        TGAMEOBJECT::ClearAll();
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }

    // One frame of the frame loop.
    void Frame() {
        App.UpdateFrame();
        App.DrawFrame();
        plat::Flip(true);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Runs frames until the condition holds; fails after limit frames.
    template <typename Pred>
    void FramesUntil(Pred done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        ASSERT_TRUE(done()) << "condition not reached in " << limit << " frames";
    }
    // A left click at (x, y), pressed and released within one frame.
    void ClickAt(int x, int y) {
        hb->input.mouseX = x;
        hb->input.mouseY = y;
        hb->input.mouseHits[plat::MouseLeft] += 1;
        hb->input.mouseDown[plat::MouseLeft] = true;
        Frame();
        hb->input.mouseDown[plat::MouseLeft] = false;
        hb->input.mouseX = 0;
        hb->input.mouseY = 0;
    }
    // Inside the button of row r of a menu page at 800 x 600.
    void ClickMenuRow(int row) { ClickAt(400, 225 + 50 * row + 20); }
    // Holds the key for one frame, long enough to start exactly one move, then
    // plays the 16 frames of the move and one more, in which a finished group
    // explodes.
    void Move(int key) {
        hb->input.keyDown[key] = true;
        Frame();
        hb->input.keyDown[key] = false;
        Frames(17);
    }
    void HitKey(int key) {
        hb->input.keyHits[key] += 1;
        Frame();
    }
    // From the main menu: "Play", the free slot of that row, the name, Enter.
    void CreatePlayer(int slot, const std::string& name) {
        ClickMenuRow(0);
        ClickMenuRow(slot);
        for (const char c : name) HitKey(c);
        HitKey(plat::KeyEnter);
    }

    plat::HeadlessBackend* hb = nullptr;
    std::filesystem::path dir;
    std::filesystem::path oldDir;
};
