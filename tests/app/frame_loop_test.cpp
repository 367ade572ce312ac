// The frame loop of the application on the headless back end: what ends it,
// what runs while the window is away, the audio fall-back and the display.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "app/application.h"
#include "app/scratch_folder.h"
#include "media/bank_items.h"
#include "platform/headless/headless_backend.h"
#include "playfield/game_object.h"
#include "playfield/still_objects.h"

namespace {

const std::string SettingsName = "Pimsy&Narla.ini";
// The start of every test: an 800 x 600 window at 60 Hz, with music and sounds on.
const std::string WindowSettings =
    "Graphics Width=800\r\nGraphics Height=600\r\nFullscreen=0\r\nRefresh Rate=60\r\n"
    "Music=1\r\nSounds=1\r\n";

// The real game's frame work with a stand-in for media loading: a cursor picture
// and looping music on the music channel, no files.
class LoopGame : public TGAME {
  public:
    // Returned by Init; 0 makes start-up fail before any frame.
    int initResult = 1;
    int inits = 0;
    int updates = 0;
    int shutdowns = 0;
    // Compared with framesShown after each update; -1 matches no frame count.
    int quitInUpdateAfterFrame = -1;  // a screen's update sets "Quit" in the next pass
    // Read in UpdateFrame and set by the fixture, so it must point at the backend that is actually
    // in use.
    plat::HeadlessBackend* backend = nullptr;

    // Fresh banks on every call, so a test that runs the game twice starts the second run with
    // empty banks. MusicOn has already come from the settings by now, as the Inactivity cases
    // check through Music().started.
    int Init() override {
        ++inits;
        SpriteBank = TSPRITEBANK::Create();
        SoundBank = TSOUNDBANK::Create();
        AddTestSprite("Cursor", MakeTestImage("Cursor", 32, 32, true));
        MusicChannel = plat::CueSound(MakeTestSound("Music", true), MusicChannel);
        if (MusicOn != 0) plat::ResumeChannel(MusicChannel);
        return initResult;
    }
    int UpdateFrame() override {
        ++updates;
        const int result = TGAME::UpdateFrame();
        // The screen updates run first in TGAME::UpdateFrame, and nothing after
        // them reads the screen name, so this is where a screen would set it.
        if (backend->framesShown == quitInUpdateAfterFrame) CurrentScreen = "Quit";
        return result;
    }
    void Shutdown() override {
        ++shutdowns;
        TGAME::Shutdown();
    }
};

class FrameLoop : public ::testing::Test {
  protected:
    // The folder is declared before the backend and the game, so it exists before this body writes
    // the settings into it. CurrentScreen is a global and is reset here for each test.
    FrameLoop() : backend(plat::UseHeadless()) {
        WriteBytes(SettingsName, WindowSettings);
        game.SettingsFile = SettingsName;
        game.backend = &backend;
        CurrentScreen = "Menu";
    }

    // Runs the game; the script sets the input after every shown frame. A run
    // that does not end by frame 500 is a failure and is ended by force.
    void Run(std::function<void(int frame, plat::InputState& input)> script) {
        // After frame 500 the window is made active again as well, so a loop that is waiting while
        // suspended also sees the Escape.
        backend.script = [script](int frame, plat::InputState& input) {
            script(frame, input);
            if (frame > 500) {
                ADD_FAILURE() << "the frame loop did not end";
                input.suspended = false;
                input.keyHits[plat::KeyEscape] = 1;
            }
        };
        game.Run();
    }
    // Escape is hit after frame lastFrame is shown, so exactly lastFrame frames appear, which is
    // what the tests count on.
    static auto EscapeAfter(int lastFrame) {
        return [lastFrame](int frame, plat::InputState& input) {
            if (frame == lastFrame) input.keyHits[plat::KeyEscape] = 1;
        };
    }
    // Dereferenced without a check; it needs the channel that Init cued to exist.
    plat::HeadlessChannel& Music() { return *backend.audio->Get(game.MusicChannel); }

    ScratchFolder folder;
    plat::HeadlessBackend& backend;
    LoopGame game;
};

class EscapeFromScreen : public FrameLoop, public ::testing::WithParamInterface<std::string> {};

// Escape after frame 3 gives 3 shown frames, all vsync flips. A fourth update sees the key and
// ends the loop without drawing, followed by one Shutdown and exit code 0. "Elsewhere" shows that
// a screen without a name of its own obeys Escape too.
TEST_P(EscapeFromScreen, EndsTheGameAtTheNextUpdate) {
    CurrentScreen = GetParam();
    Run(EscapeAfter(3));
    EXPECT_EQ(backend.framesShown, 3);
    EXPECT_EQ(backend.vsyncFlips, 3);
    EXPECT_EQ(game.updates, 4);
    EXPECT_EQ(game.shutdowns, 1);
    EXPECT_EQ(game.ExitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, EscapeFromScreen,
                         ::testing::Values("Menu", "Game", "GameOver", "Elsewhere"));

// The cursor is 32 x 32, so its top-left plus 16 is its centre. With the pointer at (100, 50) the
// top-left lands at (84, 34).
TEST_F(FrameLoop, UnknownScreenDrawsOnlyTheCursorCentredOnThePointer) {
    CurrentScreen = "Elsewhere";
    backend.input.mouseX = 100;
    backend.input.mouseY = 50;
    Run(EscapeAfter(2));
    ASSERT_EQ(backend.lastFrame.size(), 1u);
    const plat::DrawCall& cursor = backend.lastFrame[0];
    EXPECT_EQ(cursor.image, "Cursor");
    EXPECT_EQ(cursor.x - cursor.handleX + 16, 100);
    EXPECT_EQ(cursor.y - cursor.handleY + 16, 50);
}

// Set by the script after frame 2, so the next update ends the loop before frame 3 is drawn.
TEST_F(FrameLoop, QuitSetBetweenFramesEndsAtTheNextUpdate) {
    Run([](int frame, plat::InputState&) {
        if (frame == 2) CurrentScreen = "Quit";
    });
    EXPECT_EQ(backend.framesShown, 2);
    EXPECT_EQ(game.shutdowns, 1);
}

// The name is set inside the update after frame 2, so frame 3 is still drawn. "Quit" is no drawn
// screen, so that frame holds only the cursor, and update 4 ends the loop.
TEST_F(FrameLoop, QuitSetByAScreenUpdateGetsOneMoreFrameWithOnlyTheCursor) {
    game.quitInUpdateAfterFrame = 2;
    Run([](int, plat::InputState&) {});
    EXPECT_EQ(backend.framesShown, 3);
    EXPECT_EQ(game.updates, 4);
    ASSERT_EQ(backend.lastFrame.size(), 1u);
    EXPECT_EQ(backend.lastFrame[0].image, "Cursor");
}

// Shutdown runs once and leaves GameObjects empty, so the floor created before the run is gone.
TEST_F(FrameLoop, CloseRequestEndsTheGameAtTheNextFrameAndEmptiesThePlayfield) {
    TGAMEOBJECT::Create<TFLOOR>();
    Run([](int frame, plat::InputState& input) {
        if (frame == 2) input.closeRequested = true;
    });
    EXPECT_EQ(backend.framesShown, 2);
    EXPECT_EQ(game.updates, 3);
    EXPECT_EQ(game.shutdowns, 1);
    EXPECT_TRUE(GameObjects.empty());
}

TEST_F(FrameLoop, CloseRequestWaitsWhileTheWindowIsInactive) {
    Run([](int frame, plat::InputState& input) {
        if (frame == 2) input.suspended = true;
        if (frame == 4) input.closeRequested = true;
        if (frame == 6) input.suspended = false;
    });
    // Frames 3 to 6 are drawn while away; frame 7 is the first one back, and the
    // close request ends the loop after the next update.
    EXPECT_EQ(backend.pacedFlips, 4);
    // Updates run only before the three active frames (1, 2 and 7), plus the one that ends the
    // loop: 3 + 1 = 4.
    EXPECT_EQ(backend.vsyncFlips, 3);
    EXPECT_EQ(game.updates, 4);
    EXPECT_EQ(game.shutdowns, 1);
}

// The screen to be away from, the music setting, and whether the music channel is paused at frame
// 4 (away) and at frame 7 (back).
struct AwayCase {
    std::string screen;
    int musicOn;
    bool pausedWhileAway;
    bool pausedAfter;
};

class Inactivity : public FrameLoop, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(Inactivity, PausesOnlyDrawingAndTheMenuMusic) {
    const AwayCase& c = GetParam();
    // The Music line is put first, so it wins over the Music=1 in WindowSettings.
    WriteBytes(SettingsName, "Music=" + std::to_string(c.musicOn) + "\r\n" + WindowSettings);
    CurrentScreen = c.screen;
    bool pausedWhileAway = false;
    bool pausedAfter = false;
    Run([&](int frame, plat::InputState& input) {
        if (frame == 2) input.suspended = true;
        if (frame == 4) pausedWhileAway = Music().paused;
        if (frame == 5) input.suspended = false;
        if (frame == 7) {
            pausedAfter = Music().paused;
            input.keyHits[plat::KeyEscape] = 1;
        }
    });
    EXPECT_EQ(pausedWhileAway, c.pausedWhileAway);
    EXPECT_EQ(pausedAfter, c.pausedAfter);
    EXPECT_EQ(Music().started, c.musicOn != 0);
    // Frames 3 to 5 are drawn while away, with no update.
    EXPECT_EQ(backend.pacedFlips, 3);
    // Each active frame follows one update, and one more update ends the loop.
    EXPECT_EQ(game.updates, backend.vsyncFlips + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Inactivity,
    ::testing::Values(AwayCase{"Menu", 1, true, false},
                      // The game screen keeps the menu music paused: no restart.
                      AwayCase{"Game", 1, true, true},
                      // Music off: the channel is neither paused nor resumed.
                      AwayCase{"Menu", 0, true, true}),
    [](const auto& info) {
        // Gives names such as MenuMusic1; the two menu cases differ only by their music flag,
        // which keeps the names apart.
        return info.param.screen + "Music" + std::to_string(info.param.musicOn);
    });

// failing holds the audio outputs the backend refuses; messages are the notices expected, in
// order.
struct AudioCase {
    std::string name;
    std::set<std::string> failing;
    std::vector<std::string> messages;
    std::string output;  // empty: none
};

class AudioFallback : public FrameLoop, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioFallback, TriesOpenAlThenDirectSoundAndStartsAnyway) {
    const AudioCase& c = GetParam();
    backend.failingAudio = c.failing;
    Run(EscapeAfter(1));
    EXPECT_EQ(backend.messages, c.messages);
    EXPECT_EQ(backend.framesShown, 1);
    // The eight sound channels and the music channel are sorted together, so the expected lists do
    // not depend on which got which number.
    std::vector<plat::Channel> channels = game.SoundChannels;
    channels.push_back(game.MusicChannel);
    std::sort(channels.begin(), channels.end());
    if (c.output.empty()) {
        EXPECT_FALSE(plat::HasAudioOutput());
        // Without an output, every one of the nine channels is 0.
        EXPECT_EQ(channels, std::vector<plat::Channel>(9, 0));
    } else {
        ASSERT_TRUE(plat::HasAudioOutput());
        EXPECT_EQ(backend.audio->Name(), c.output);
        // With an output, the nine channels are distinct and numbered 1 to 9.
        EXPECT_EQ(channels, (std::vector<plat::Channel>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

// Matched character for character against the backend's messages.
const std::string OpenAlMessage = "Could not open OpenAL driver! Trying to able DirectSound";
const std::string DirectSoundMessage = "Failed to open DirectSound... Sounds are now disabled!";

// OpenAL is tried first: refusing only it gives DirectSound and one message, and refusing both
// gives silence and both messages.
INSTANTIATE_TEST_SUITE_P(Outputs, AudioFallback,
                         ::testing::Values(AudioCase{"OpenAl", {}, {}, "OpenAL Generic Software"},
                                           AudioCase{"DirectSound",
                                                     {"OpenAL Generic Software"},
                                                     {OpenAlMessage},
                                                     "DirectSound"},
                                           AudioCase{"Silent",
                                                     {"OpenAL Generic Software", "DirectSound"},
                                                     {OpenAlMessage, DirectSoundMessage},
                                                     ""}),
                         [](const auto& info) { return info.param.name; });

// Refuses every mode but an 800 x 600 window, as a screen that cannot do the
// settings' mode would.
class PickyBackend : public plat::HeadlessBackend {
  public:
    // Every other mode is refused without reaching the headless display.
    bool OpenDisplay(int width, int height, int depth, int hertz) override {
        if (width != 800 || height != 600 || depth != 0) return false;
        return HeadlessBackend::OpenDisplay(width, height, depth, hertz);
    }
};

// The settings text to start with, whether the picky backend is used, and the mode expected to be
// open after start-up.
struct DisplayCase {
    std::string name;
    std::string settings;  // empty: no settings file
    bool picky;
    int width, height, depth;
};

class DisplayFromSettings : public FrameLoop, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayFromSettings, OpensTheModeOrAFallbackWindow) {
    const DisplayCase& c = GetParam();
    // Removes the fixture's settings, so the NoSettingsFile case really starts without a file.
    std::filesystem::remove(SettingsName);
    if (!c.settings.empty()) WriteBytes(SettingsName, c.settings);
    plat::HeadlessBackend* used = &backend;
    // The picky backend replaces the fixture's one, so the script and game.backend are set on it
    // instead.
    if (c.picky) {
        auto picky = std::make_unique<PickyBackend>();
        used = picky.get();
        plat::SetBackend(std::move(picky));
        game.backend = used;
    }
    used->script = EscapeAfter(1);
    game.Run();
    EXPECT_EQ(plat::DisplayWidth(), c.width);
    EXPECT_EQ(plat::DisplayHeight(), c.height);
    EXPECT_EQ(plat::DisplayDepth(), c.depth);
    EXPECT_EQ(game.inits, 1);
    EXPECT_NE(game.WindowHandle, 0);
    EXPECT_TRUE(used->minimizeEnabled);
}

// Builds display settings only; the Music and Sounds lines are left out.
std::string Mode(const std::string& width, const std::string& height, int fullscreen) {
    return "Graphics Width=" + width + "\r\nGraphics Height=" + height +
           "\r\nFullscreen=" + std::to_string(fullscreen) + "\r\nRefresh Rate=60\r\n";
}

// A zero width, a negative height, a 5000 x 4000 full screen and a mode the picky backend refuses
// all end in the 800 x 600 window.
INSTANTIATE_TEST_SUITE_P(
    Settings, DisplayFromSettings,
    ::testing::Values(DisplayCase{"Window1024", Mode("1024", "768", 0), false, 1024, 768, 0},
                      DisplayCase{"FullScreen", Mode("1024", "768", 1), false, 1024, 768, 32},
                      DisplayCase{"NoSettingsFile", "", false, 800, 600, 0},
                      DisplayCase{"ZeroWidth", Mode("0", "600", 0), false, 800, 600, 0},
                      DisplayCase{"NegativeHeight", Mode("800", "-600", 0), false, 800, 600, 0},
                      DisplayCase{"Huge", Mode("5000", "4000", 1), false, 800, 600, 0},
                      DisplayCase{"ModeRefused", Mode("1024", "768", 1), true, 800, 600, 0}),
    [](const auto& info) { return info.param.name; });

// With no display at all, the failure is logged, Init and Shutdown never run, no frame is shown
// and the exit code is 1.
TEST_F(FrameLoop, NoDisplayAtAllEndsStartUpCleanly) {
    backend.failOpen = true;
    plat::RecordDebugLog(true);
    Run(EscapeAfter(1));
    EXPECT_EQ(plat::RecordedDebugLog().back(), "Could not open the display");
    plat::RecordDebugLog(false);
    EXPECT_EQ(game.inits, 0);
    EXPECT_EQ(game.shutdowns, 0);
    EXPECT_EQ(backend.framesShown, 0);
    EXPECT_EQ(game.ExitCode, 1);
}

TEST_F(FrameLoop, FailedInitEndsStartUpWithoutShutdown) {
    game.initResult = 0;
    plat::RecordDebugLog(true);
    Run(EscapeAfter(1));
    // The log text is compared exactly as the game writes it.
    EXPECT_EQ(plat::RecordedDebugLog().back(), "Error occured on Init phase!");
    plat::RecordDebugLog(false);
    EXPECT_EQ(game.updates, 0);
    EXPECT_EQ(game.shutdowns, 0);
    EXPECT_EQ(backend.framesShown, 0);
    EXPECT_EQ(game.ExitCode, 1);
}

TEST_F(FrameLoop, SoundsAndMusicComeFromTheSettings) {
    WriteBytes(SettingsName, WindowSettings + "Music=0\r\nSounds=0\r\n");
    // The first entry of a key counts: both are 1 here.
    Run(EscapeAfter(1));
    EXPECT_EQ(game.MusicOn, 1);
    EXPECT_EQ(game.SoundsOn, 1);
    WriteBytes(SettingsName, "Music=0\r\nSounds=0\r\n" + WindowSettings);
    // Frame numbers go on from the first run on the same backend, so Escape comes one frame into
    // the second run.
    Run(EscapeAfter(backend.framesShown + 1));
    EXPECT_EQ(game.MusicOn, 0);
    EXPECT_EQ(game.SoundsOn, 0);
}

}  // namespace
