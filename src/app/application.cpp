#include "app/application.h"

#include "app/settings_file.h"

namespace {

// Display sizes beyond this are a broken settings file, not a real screen.
constexpr int LargestDisplaySide = 4096;
// The window opened when the settings ask for something the display refuses.
constexpr int FallbackWidth = 800;
constexpr int FallbackHeight = 600;

bool SaneSide(int pixels) {
    return pixels > 0 && pixels <= LargestDisplaySide;
}

}  // namespace

bool TAPPLICATION::OpenDisplayFromSettings() {
    const int width = ReadSettingInt(SettingsFile, "Graphics Width");
    const int height = ReadSettingInt(SettingsFile, "Graphics Height");
    const int depth = ReadSettingInt(SettingsFile, "Fullscreen");
    const int hertz = ReadSettingInt(SettingsFile, "Refresh Rate");
    if (SaneSide(width) && SaneSide(height) && plat::OpenDisplay(width, height, depth, hertz)) {
        return true;
    }
    // A missing or damaged settings file must not keep the game from starting.
    plat::DebugLog("Display " + std::to_string(width) + "x" + std::to_string(height) +
                   " not available, opening an 800x600 window");
    return plat::OpenDisplay(FallbackWidth, FallbackHeight, 0, hertz);
}

void TAPPLICATION::Run() {
    // The back end has already chosen its accelerated renderer with a back buffer
    // and offers every OpenAL device as "OpenAL <device>" plus "OpenAL Default".
    if (!plat::SetAudioDriver("OpenAL Generic Software")) {
        plat::Notify("Could not open OpenAL driver! Trying to able DirectSound");
        if (!plat::SetAudioDriver("DirectSound")) {
            plat::Notify("Failed to open DirectSound... Sounds are now disabled!");
        }
    }

    MusicChannel = plat::AllocChannel();
    SoundChannels.assign(SoundChannelCount, 0);
    for (plat::Channel& channel : SoundChannels) channel = plat::AllocChannel();

    if (!OpenDisplayFromSettings()) {
        plat::DebugLog("Could not open the display");
        ExitCode = 1;
        return;
    }

    MusicOn = ReadSettingInt(SettingsFile, "Music");
    SoundsOn = ReadSettingInt(SettingsFile, "Sounds");

    WindowHandle = plat::WindowHandle();
    EnableMinimizeButton(WindowHandle);

    if (Init() == 0) {
        plat::DebugLog("Error occured on Init phase!");
        ExitCode = 1;
        return;
    }

    while (UpdateFrame() != 0) {
        if (plat::AppTerminate()) break;
        if (plat::AppSuspended()) {
            // Only drawing runs while the window is away, at a gentle pace.
            if (MusicOn != 0) plat::PauseChannel(MusicChannel);
            while (plat::AppSuspended()) {
                DrawFrame();
                plat::Flip(false);
                plat::Delay(1);
            }
            // The music belongs to the menu; the game screen keeps it paused.
            if (MusicOn != 0 && CurrentScreen == "Menu") plat::ResumeChannel(MusicChannel);
        }
        DrawFrame();
        plat::Flip(true);
    }
    Shutdown();
}

// Windows on this desktop always carry a minimise button; the platform call is
// kept so a back end that needs a style change has one place to make it.
void TAPPLICATION::EnableMinimizeButton(std::int64_t windowHandle) {
    plat::EnableMinimizeButton(windowHandle);
}
