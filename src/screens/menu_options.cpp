// The options pages: each option action either does nothing at all (the option is
// already in that state, or the display refused the mode) or takes effect at once,
// is written to the settings file and returns to the options page.
#include "app/application.h"
#include "app/settings_file.h"
#include "media/media_loading.h"
#include "platform/platform.h"
#include "screens/menu_state.h"
#include "widgets/button.h"

namespace {

// Every reopen asks for this rate, whatever the settings file holds.
constexpr int ReopenRefreshRate = 60;
constexpr int FullscreenDepth = 32;
// Depth 0 opens a window; any other depth counts as full screen when the "Fullscreen" setting is
// written.
constexpr int WindowDepth = 0;

// The channel is paused or resumed here, so the change is heard at once and not only after a
// restart.
void SetMusic(int on) {
    App.MusicOn = on;
    if (on) {
        plat::ResumeChannel(App.MusicChannel);
    } else {
        plat::PauseChannel(App.MusicChannel);
    }
    WriteSetting(App.SettingsFile, "Music", on ? "1" : "0");
    MenuPage = "Options";
}

// Only the flag and the setting change; no channel is touched here.
void SetSounds(int on) {
    App.SoundsOn = on;
    WriteSetting(App.SettingsFile, "Sounds", on ? "1" : "0");
    MenuPage = "Options";
}

void SetDisplayMode(int depth) {
    // When the mode is refused, nothing is written and the page stays, so the settings file keeps
    // naming the mode that is open again.
    if (!ReopenDisplay(plat::DisplayWidth(), plat::DisplayHeight(), depth)) return;
    WriteSetting(App.SettingsFile, "Fullscreen", depth == WindowDepth ? "0" : "1");
    MenuPage = "Options";
}

void SetResolution(int width, int height) {
    if (!ReopenDisplay(width, height, plat::DisplayDepth())) return;
    // Both keys go through one WriteSettings call. The depth is kept from the open display.
    WriteSettings(App.SettingsFile, {{"Graphics Width", std::to_string(width)},
                                     {"Graphics Height", std::to_string(height)}});
    MenuPage = "Options";
}

}  // namespace

// The old mode is read before closing, because reopening it is the way back when the new mode is
// refused.
bool ReopenDisplay(int width, int height, int depth) {
    const int oldWidth = plat::DisplayWidth();
    const int oldHeight = plat::DisplayHeight();
    const int oldDepth = plat::DisplayDepth();
    plat::CloseDisplay();
    const bool opened = plat::OpenDisplay(width, height, depth, ReopenRefreshRate);
    if (!opened) {
        plat::DebugLog("Could not open the display at " + std::to_string(width) + "x" +
                       std::to_string(height) + ", keeping the previous mode");
        if (!plat::OpenDisplay(oldWidth, oldHeight, oldDepth, ReopenRefreshRate)) {
            // Failing this too leaves only a log line, and the result is still false.
            plat::DebugLog("Could not open the previous display mode again either");
        }
    }
    // Blend mode and font are set again after every open attempt, whichever mode ended up open.
    plat::SetBlend(plat::Blend::Alpha);
    plat::SetFont(GameFont);
    return opened;
}

int MENU_STATE::DrawOptions() {
    DrawMenuTitle("Options");
    if (DrawMenuButton("Music", 0) == ButtonClicked) MenuPage = "Music";
    if (DrawMenuButton("Sounds", 1) == ButtonClicked) MenuPage = "Sounds";
    if (DrawMenuButton("Display Mode", 2) == ButtonClicked) MenuPage = "DisplayMode";
    if (DrawMenuButton("Resolution", 3) == ButtonClicked) MenuPage = "Resolution";
    // Row 4 stays empty so that "Back" stands apart.
    if (DrawMenuButton("Back", 5) == ButtonClicked) MenuPage = "Mainmenu";
    return 0;
}

int MENU_STATE::DrawMusic() {
    DrawMenuTitle("Music");
    // DrawMenuButton runs before the && test, so the button is drawn and polled every frame. Only
    // the action is skipped while the option already holds.
    if (DrawMenuButton("On", 0) == ButtonClicked && App.MusicOn == 0) SetMusic(1);
    if (DrawMenuButton("Off", 1) == ButtonClicked && App.MusicOn == 1) SetMusic(0);
    if (DrawMenuButton("Cancel", 2) == ButtonClicked) MenuPage = "Options";
    return 0;
}

int MENU_STATE::DrawSounds() {
    DrawMenuTitle("Sounds");
    if (DrawMenuButton("On", 0) == ButtonClicked && App.SoundsOn == 0) SetSounds(1);
    // Any nonzero SoundsOn counts as on here.
    if (DrawMenuButton("Off", 1) == ButtonClicked && App.SoundsOn != 0) SetSounds(0);
    if (DrawMenuButton("Cancel", 2) == ButtonClicked) MenuPage = "Options";
    return 0;
}

int MENU_STATE::DrawDisplayMode() {
    DrawMenuTitle("Display Mode");
    // The current mode is judged by depth alone: any depth but 32 offers Fullscreen, and only
    // depth 0 refuses Windowed.
    if (DrawMenuButton("Fullscreen", 0) == ButtonClicked &&
        plat::DisplayDepth() != FullscreenDepth) {
        SetDisplayMode(FullscreenDepth);
    }
    if (DrawMenuButton("Windowed", 1) == ButtonClicked && plat::DisplayDepth() != WindowDepth) {
        SetDisplayMode(WindowDepth);
    }
    if (DrawMenuButton("Cancel", 2) == ButtonClicked) MenuPage = "Options";
    return 0;
}

int MENU_STATE::DrawResolution() {
    DrawMenuTitle("Resolution");
    // Only the width is compared. At 800 x 600 this button does nothing, while the next one
    // reopens at 1024 x 768 with the current depth.
    if (DrawMenuButton("800 x 600 (32 bit)", 0) == ButtonClicked && plat::DisplayWidth() != 800) {
        SetResolution(800, 600);
    }
    if (DrawMenuButton("1024 x 768 (32 bit)", 1) == ButtonClicked && plat::DisplayWidth() != 1024) {
        SetResolution(1024, 768);
    }
    if (DrawMenuButton("Cancel", 2) == ButtonClicked) MenuPage = "Options";
    return 0;
}
