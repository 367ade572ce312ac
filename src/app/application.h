// The application shell: the base class with the frame loop, and the game's own
// application class that dispatches to the screen named by CurrentScreen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

class TAPPLICATION {
  public:
    TAPPLICATION() : SoundChannels(SoundChannelCount, 0) {}
    virtual ~TAPPLICATION() = default;

    int SoundChannelCount = 8;
    plat::Channel MusicChannel = 0;
    std::vector<plat::Channel> SoundChannels;
    int MusicOn = 1;
    int SoundsOn = 1;
    std::int64_t WindowHandle = 0;
    std::string SettingsFile = "Settings.ini";
    // What the process returns when Run is over: 0 after a normal end, 1 when
    // start-up failed (no display, or a media file that would not load).
    int ExitCode = 0;

    virtual int Init() = 0;
    virtual void DrawFrame() = 0;
    virtual int UpdateFrame() = 0;
    virtual void Shutdown() = 0;
    virtual void Run();
    static void EnableMinimizeButton(std::int64_t windowHandle);

  private:
    bool OpenDisplayFromSettings();
};

class TGAME : public TAPPLICATION {
  public:
    int Init() override;
    void DrawFrame() override;
    int UpdateFrame() override;
    void Shutdown() override;
};

extern TGAME App;
extern std::string CurrentScreen;  // "Menu", "Game", "GameOver" or "Quit"
