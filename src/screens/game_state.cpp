/*
 * Drives the game screen. Update, skipped while paused, advances the cloud shift, updates the
 * objects, completes the level once BlocksLeft reaches 0, runs the emitters and advances the fade.
 * Draw shows the clouds, playfield, buttons, status bar, fade shade with its banner and the pause
 * overlay. FadeState 1 is a fade-in with FadeAlpha falling to 0, and 0 means no fade. FadeState -1
 * is a fade-out with FadeAlpha rising to 1, at which point the next level is loaded and the
 * fade-in starts.
 */
#include "screens/game_state.h"

#include <string>

#include "app/application.h"
#include "app/settings_file.h"
#include "fx/emitters.h"
#include "levels/map.h"
#include "platform/platform.h"
#include "playfield/game_object.h"
#include "playfield/ladybird.h"
#include "screens/cloud_layers.h"
#include "screens/menu_state.h"
#include "screens/play_state.h"
#include "screens/save_slots.h"
#include "widgets/button.h"

namespace {

// At 0.01 per Update, a full fade takes about 100 Updates.
constexpr float FadeStep = 0.01f;
// While the completion fade-out runs, BlocksLeft holds this so that the finished
// level is not detected as completed again.
constexpr int BlocksLeftDuringFadeOut = 1000;

constexpr int StatusBarTop = 70;     // from the bottom edge
constexpr int StatusBarBottom = 38;  // from the bottom edge
constexpr int StatusFillHeight = 30;
constexpr int TextMargin = 15;
constexpr float PauseShade = 0.7f;
constexpr int PausedTitleY = 100;
constexpr int PauseButtonWidth = 160;
constexpr int PauseButtonHeight = 32;

std::string LevelFileName(int level) {
    return std::to_string(level) + ".dat";
}

// Leaves alpha at 1 and the colour white for whatever is drawn next.
void ShadeScreen(float alpha) {
    plat::SetColor(0, 0, 0);
    plat::SetAlpha(alpha);
    plat::DrawRect(0, 0, plat::DisplayWidth(), plat::DisplayHeight());
    plat::SetAlpha(1.0f);
    plat::SetColor(255, 255, 255);
}

void DrawTextCentred(const std::string& text, int y) {
    plat::DrawText(text, plat::DisplayWidth() / 2 - plat::TextWidth(text) / 2, y);
}

int DrawPauseButton(const std::string& caption, int y) {
    return SharedButton->DrawButton(caption, plat::DisplayWidth() / 2 - PauseButtonWidth / 2, y,
                                    PauseButtonWidth, PauseButtonHeight);
}

void DrawPauseOverlay() {
    ShadeScreen(PauseShade);
    DrawTextCentred("-Paused-", PausedTitleY);
    // Previous and Next only act within 0..BestLevel. A click that cannot change the level still
    // flushes the mouse and leaves the game paused.
    if (DrawPauseButton("Previous Level", 160) == ButtonClicked) {
        if (CurrentLevel > 0) {
            --CurrentLevel;
            BuildCurrentLevel();
            GamePaused = 0;
        }
        plat::FlushMouse();
    }
    if (DrawPauseButton("Next Level", 200) == ButtonClicked) {
        if (CurrentLevel < BestLevel) {
            ++CurrentLevel;
            BuildCurrentLevel();
            GamePaused = 0;
        }
        plat::FlushMouse();
    }
    if (DrawPauseButton("Restart Level", 240) == ButtonClicked) {
        GamePaused = 0;
        BuildCurrentLevel();
        plat::FlushMouse();
    }
    if (DrawPauseButton("Resume", 280) == ButtonClicked) GamePaused = 0;
    if (DrawPauseButton("Exit to menu", 320) == ButtonClicked) {
        GamePaused = 0;
        TPLAYER::ResetLevelState();
        TGAMEOBJECT::ClearAll();
        SlotListStale = 1;
        MenuPage = "Mainmenu";
        CurrentScreen = "Menu";
        if (App.MusicOn) plat::ResumeChannel(App.MusicChannel);
        plat::FlushMouse();
    }
}

// Records the finished level in the current slot and moves on: to the next level
// after the fade-out, or to the final screen after the last level.
void CompleteLevel() {
    const std::string path = SlotFilePath(CurrentSlot);
    const std::string key = "LevHiscore" + std::to_string(CurrentLevel);
    if (ReadSettingInt(path, key) < Score) WriteSetting(path, key, std::to_string(Score));
    // FinalScore is taken before ResetLevelState zeroes Score. The stored level high score is
    // written only when Score beats it.
    FinalScore = Score;
    TGAMEOBJECT::ClearAll();
    TPLAYER::ResetLevelState();
    // BestLevel grows only when the level just finished is the best one so far; replaying an
    // earlier level leaves it as it is.
    if (CurrentLevel == BestLevel) ++BestLevel;
    ++CurrentLevel;
    WriteSlotProgress(CurrentSlot, BestLevel);
    // After the last level the screen changes at once. Otherwise the fade-out begins from the
    // current FadeAlpha, with the playfield already emptied.
    if (CurrentLevel == LevelCount) {
        CurrentScreen = "GameOver";
        if (App.MusicOn) plat::ResumeChannel(App.MusicChannel);
    } else {
        BlocksLeft = BlocksLeftDuringFadeOut;
    }
    FadeState = -1;
}

void AdvanceFade() {
    if (FadeState == 1) {
        // FadeAlpha falls in steps of 0.01 and may stop just below 0, so the test is > 0 rather
        // than an exact match.
        if (FadeAlpha > 0) {
            FadeAlpha -= FadeStep;
        } else {
            FadeState = 0;
        }
    } else if (FadeState == -1 && FadeAlpha < 1) {
        FadeAlpha += FadeStep;
        // On reaching full black, the level is rebuilt from CurrentLevel, which CompleteLevel
        // already advanced, and the fade-in starts from alpha 1.
        if (FadeAlpha >= 1) {
            FadeAlpha = 1.0f;
            FadeState = 1;
            TPLAYER::ResetLevelState();
            TGAMEOBJECT::ClearAll();
            TMAP::LoadLevel(LevelFileName(CurrentLevel), 0);
            // Progress and its check text were already written together at the
            // completion; writing the pair again keeps the slot consistent.
            if (CurrentLevel == BestLevel) WriteSlotProgress(CurrentSlot, BestLevel);
        }
    }
}

}  // namespace

void BuildCurrentLevel() {
    // ResetLevelState comes first so that the placement flags used by TPLAYER::Init are clear
    // before the level is loaded.
    TPLAYER::ResetLevelState();
    TGAMEOBJECT::ClearAll();
    TMAP::LoadLevel(LevelFileName(CurrentLevel), 0);
    FadeAlpha = 1.0f;
    FadeState = 1;
}

int GAME_STATE::Draw() {
    const int w = plat::DisplayWidth();
    const int h = plat::DisplayHeight();
    DrawLowerClouds();
    // While fading out, CurrentLevel already names the next level; the finished
    // level keeps its tint.
    const int tintLevel = FadeState == -1 ? CurrentLevel - 1 : CurrentLevel;
    SetLevelCloudTint(tintLevel);
    // Update keeps GameFrameCounter in 0..255, which matches the shift range of the upper layer.
    DrawUpperClouds(GameFrameCounter);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1.0f);
    TGAMEOBJECT::DrawAll();

    // Menu toggles the pause either way, while Restart and Switch Player below are ignored when
    // paused.
    if (SharedButton->DrawButton("Menu", 5, 5, 116, 32) == ButtonClicked) GamePaused = !GamePaused;
    if (SharedButton->DrawButton("Restart", 130, 5, 116, 32) == ButtonClicked && !GamePaused) {
        BuildCurrentLevel();
    }
    if (SharedButton->DrawButton("Switch Player", 255, 5, 128, 32) == ButtonClicked &&
        !GamePaused) {
        // Unlike the Enter switch in TPLAYER::Update, this turns any name other than Pimsy into
        // Pimsy.
        CurrentLadybird = CurrentLadybird == "Pimsy" ? "Narla" : "Pimsy";
    }
    // Undo works while paused too.
    if (SharedButton->DrawButton("Undo", 392, 5, 116, 32) == ButtonClicked) TGAMEOBJECT::UndoAll();

    TSTARDUST_EMITTER::Draw();
    TBLOCKEXPLOSION_EMITTER::Draw();

    plat::DrawLine(0, h - StatusBarTop, w, h - StatusBarTop);
    plat::DrawLine(0, h - StatusBarBottom, w, h - StatusBarBottom);
    plat::SetAlpha(0.3f);
    plat::SetColor(5, 5, 5);
    plat::DrawRect(0, h - StatusBarTop + 1, w, StatusFillHeight);
    plat::SetAlpha(1.0f);
    plat::SetColor(255, 255, 255);

    // The status text is hidden during the fade-out, because Score has been reset and BlocksLeft
    // holds BlocksLeftDuringFadeOut.
    if (FadeState != -1) {
        const std::string level = "Level: " + std::to_string(CurrentLevel + 1);
        plat::DrawText(level, w - plat::TextWidth(level) - TextMargin, 5);
        plat::DrawText("Blocks Left: " + std::to_string(BlocksLeft), TextMargin, h - StatusBarTop);
        DrawTextCentred("Score: " + std::to_string(Score), h - StatusBarTop);
        const std::string playing = "Now Playing: " + CurrentLadybird;
        plat::DrawText(playing, w - TextMargin - plat::TextWidth(playing), h - StatusBarTop);
    }

    if (FadeState == 1) {
        // The fade-in is also ended here, so the shade goes away even while paused, when Update
        // and AdvanceFade do not run.
        if (FadeAlpha <= 0) {
            FadeState = 0;
        } else {
            ShadeScreen(FadeAlpha);
        }
    } else if (FadeState == -1 && FadeAlpha < 1) {
        ShadeScreen(FadeAlpha);
        // Centred by the width without the exclamation mark.
        plat::DrawText("Level Completed!", w / 2 - plat::TextWidth("Level Completed") / 2, h / 2);
        DrawTextCentred("Final Score: " + std::to_string(FinalScore), h / 2 + 50);
    }

    // Drawn last so that the overlay and its buttons cover everything else.
    if (GamePaused) DrawPauseOverlay();
    return 0;
}

int GAME_STATE::Update() {
    // Nothing advances while paused, including the fades.
    if (GamePaused) return 0;
    GameFrameCounter += 1;
    if (GameFrameCounter >= CloudPitch) GameFrameCounter = 0;
    TGAMEOBJECT::UpdateAll();
    if (BlocksLeft == 0) CompleteLevel();
    TSTARDUST_EMITTER::Update();
    TBLOCKEXPLOSION_EMITTER::Update();
    AdvanceFade();
    return 0;
}
