// Start-up loading on the game folder the build assembled: the manifest order,
// the handles, the loading frame, the music, the shared button and what a
// missing file does.
#include "media/media_loading.h"

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/entry.h"
#include "app/scratch_folder.h"
#include "fx/emitters.h"
#include "media/sound_bank.h"
#include "media/sprite_bank.h"
#include "platform/headless/headless_backend.h"
#include "playfield/ladybird.h"
#include "widgets/button.h"

namespace {

namespace fs = std::filesystem;

// PN_GAME_DIR is defined by the build as the folder it assembled.
const fs::path GameFolder = PN_GAME_DIR;

// A scratch copy of the built game folder, the working directory of the test.
class GameFolderCopy : public ScratchFolder {
  public:
    // fs::copy throws if a source is missing or a target already exists, so an incomplete build
    // folder fails the test here.
    GameFolderCopy() {
        fs::copy(GameFolder / "Media", "Media", fs::copy_options::recursive);
        fs::copy(GameFolder / "Pimsy&Narla.ini", "Pimsy&Narla.ini");
    }
};

// Music and effect channels are allocated before any test calls Init, because Init starts the
// music on App.MusicChannel. The display is opened at 800 by 600, which fixes the centre used in
// the loading-frame test.
class MediaLoading : public ::testing::Test {
  protected:
    MediaLoading() : backend(plat::UseHeadless()) {
        plat::OpenDisplay(800, 600, 0, 60);
        plat::SetAudioDriver("OpenAL Generic Software");
        App = TGAME();
        App.MusicChannel = plat::AllocChannel();
        for (plat::Channel& channel : App.SoundChannels) channel = plat::AllocChannel();
        plat::RecordDebugLog(true);
    }
    // Resetting App drops the channels and settings that Init left behind.
    ~MediaLoading() override {
        plat::RecordDebugLog(false);
        App = TGAME();
    }

    // The three helpers list ids in bank order, so comparisons check both the content and the
    // loading order.
    static std::vector<std::string> SpriteIds() {
        std::vector<std::string> ids;
        for (const auto& sprite : SpriteBank->Items) ids.push_back(sprite->Id);
        return ids;
    }
    static std::vector<std::string> SoundIds() {
        std::vector<std::string> ids;
        for (const auto& sound : SoundBank->Items) ids.push_back(sound->Id);
        return ids;
    }
    static std::vector<std::string> Ids(const std::vector<MediaItem>& items) {
        std::vector<std::string> ids;
        for (const MediaItem& item : items) ids.push_back(item.id);
        return ids;
    }

    plat::HeadlessBackend& backend;
};

// When Init fails, the recorded log is printed in the failure message. Wall ids do not follow file
// numbers directly: Wall_16 loads 0.dat, while Wall_7 loads 7.dat.
TEST_F(MediaLoading, LoadsEverythingInManifestOrderWithItsHandle) {
    GameFolderCopy folder;
    ASSERT_EQ(App.Init(), 1) << ::testing::PrintToString(plat::RecordedDebugLog());

    ASSERT_EQ(SpriteBank->Items.size(), 56u);
    EXPECT_EQ(SpriteIds(), Ids(PictureManifest()));
    EXPECT_EQ(SoundIds(),
              (std::vector<std::string>{"Music", "Explosion", "Diamond", "Enter", "Push"}));
    auto wall = SpriteBank->Find("Wall_16");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Path, "Media/Graphics/Tiles/Walls/Steelpipe/0.dat");
    EXPECT_EQ(SpriteBank->Find("Wall_7")->Path, "Media/Graphics/Tiles/Walls/Steelpipe/7.dat");

    // Top-left handles for the loading picture and the two button pictures only.
    for (const auto& sprite : SpriteBank->Items) {
        // Only these three pictures keep a top-left handle (0). Every other picture has its handle
        // at half its width.
        const bool topLeft =
            sprite->Id == "Loading" || sprite->Id == "Button_Idle" || sprite->Id == "Button_Hoover";
        EXPECT_EQ(sprite->Image->handleX, topLeft ? 0.0f : sprite->Image->width / 2.0f)
            << sprite->Id;
        EXPECT_EQ(sprite->Flags, plat::ImageFlagsDefault) << sprite->Id;
    }
    // Each ladybird picture is a strip cut into two 32 by 32 frames, and the reported size is that
    // of one frame.
    for (const char* ladybird : {"Player_Pimsy", "Player_Narla"}) {
        const plat::Image& strip = SpriteBank->Find(ladybird)->Image;
        EXPECT_EQ(strip->frames.size(), 2u) << ladybird;
        EXPECT_EQ(strip->width, 32) << ladybird;
        EXPECT_EQ(strip->height, 32) << ladybird;
    }
    // Only the music is flagged to loop; effects carry no flags.
    EXPECT_EQ(SoundBank->Find("Music")->Flags, plat::SoundLoop);
    EXPECT_EQ(SoundBank->Find("Push")->Flags, 0);

    // Init also makes the loaded font current, turns on automatic mid handles and leaves alpha
    // blending set.
    EXPECT_NE(GameFont, nullptr);
    EXPECT_EQ(plat::GetFont(), GameFont);
    EXPECT_TRUE(plat::AutoMidHandleOn());
    EXPECT_EQ(plat::GetDrawState().blend, plat::Blend::Alpha);

    EXPECT_EQ(SharedButton->Width, 260);
    EXPECT_EQ(SharedButton->Height, 39);
    EXPECT_EQ(SharedButton->IdleImage, SpriteBank->Find("Button_Idle")->Image);
    EXPECT_EQ(SharedButton->HoverImage, SpriteBank->Find("Button_Hoover")->Image);
    EXPECT_EQ(SharedButton->PressedImage, nullptr);

    // Init also sets the stardust emitter's shared statics: emission at the origin, speeds from 3
    // down to −3 on both axes, and blue colour.
    EXPECT_EQ(TSTARDUST_EMITTER::EmitX, 0);
    EXPECT_EQ(TSTARDUST_EMITTER::EmitY, 0);
    EXPECT_EQ(TSTARDUST_EMITTER::SpeedXFrom, 3);
    EXPECT_EQ(TSTARDUST_EMITTER::SpeedXTo, -3);
    EXPECT_EQ(TSTARDUST_EMITTER::SpeedYFrom, 3);
    EXPECT_EQ(TSTARDUST_EMITTER::SpeedYTo, -3);
    EXPECT_EQ(TSTARDUST_EMITTER::EmitColour, "Blue");
}

// Exactly one frame is shown, and it is paced. It holds a clear to the sky colour followed by the
// loading picture centred on the 800 by 600 display, so x = 400 − w / 2.
TEST_F(MediaLoading, ShowsTheLoadingPictureOnceCentredOnTheSky) {
    GameFolderCopy folder;
    ASSERT_EQ(App.Init(), 1);
    EXPECT_EQ(backend.framesShown, 1);
    EXPECT_EQ(backend.pacedFlips, 1);
    ASSERT_EQ(backend.lastFrame.size(), 2u);
    const plat::DrawCall& sky = backend.lastFrame[0];
    EXPECT_EQ(sky.kind, plat::DrawCall::Kind::Cls);
    EXPECT_EQ(std::vector<int>({sky.state.r, sky.state.g, sky.state.b}),
              std::vector<int>({130, 176, 228}));
    const plat::DrawCall& loading = backend.lastFrame[1];
    EXPECT_EQ(loading.image, "Media/Graphics/Misc/loading.dat");
    EXPECT_EQ(loading.x, 400 - static_cast<int>(loading.w) / 2);
    EXPECT_EQ(loading.y, 300 - static_cast<int>(loading.h) / 2);
}

// Runs each test with App.MusicOn set to 0 and then to 1.
class MusicSetting : public MediaLoading, public ::testing::WithParamInterface<int> {};

// The music is put on its channel at volume 0.7 in both cases. It is left paused when music is off
// and plays only when music is on.
TEST_P(MusicSetting, MusicIsPreparedPausedAndStartsOnlyWhenOn) {
    GameFolderCopy folder;
    App.MusicOn = GetParam();
    ASSERT_EQ(App.Init(), 1);
    const plat::HeadlessChannel* music = backend.audio->Get(App.MusicChannel);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->sound, SoundBank->Find("Music")->Sound);
    EXPECT_EQ(music->volume, 0.7f);
    EXPECT_EQ(music->paused, GetParam() == 0);
    EXPECT_EQ(plat::ChannelPlaying(App.MusicChannel), GetParam() != 0);
}

INSTANTIATE_TEST_SUITE_P(OnOff, MusicSetting, ::testing::Values(0, 1));

// Init stops at the first failed load and returns 0, keeping what was already loaded. All five
// sounds are present, so sounds load before this wall.
TEST_F(MediaLoading, AMissingWallStopsAfterTheWallsBeforeIt) {
    GameFolderCopy folder;
    fs::remove("Media/Graphics/Tiles/Walls/Steelpipe/7.dat");
    EXPECT_EQ(App.Init(), 0);
    // The loading picture, 29 pictures up to the floor, then walls 1 to 6.
    ASSERT_EQ(SpriteBank->Items.size(), 36u);
    EXPECT_EQ(SpriteBank->Items.back()->Id, "Wall_6");
    EXPECT_EQ(SoundBank->Items.size(), 5u);
    EXPECT_EQ(plat::RecordedDebugLog().back(),
              "Failed to load image from: Media/Graphics/Tiles/Walls/Steelpipe/7.dat");
}

// Without the font file, Init still succeeds and GameFont stays null, yet text still measures a
// positive width.
TEST_F(MediaLoading, AMissingFontIsNoErrorAndTheBuiltInFontServes) {
    GameFolderCopy folder;
    fs::remove("Media/Fonts/bbl.ttf");
    EXPECT_EQ(App.Init(), 1);
    EXPECT_EQ(GameFont, nullptr);
    EXPECT_GT(plat::TextWidth("Play"), 0);
}

// This test has no fixture, so it makes its own backend and resets App at the end. The script
// presses Escape on frame 3, and three frames are shown in total. Besides the window settings, the
// test checks that start-up clears the ladybird history and the stardust particles left in place
// here.
TEST(EntryRoutine, RunsTheGameInItsFolderAndEndsOnEscape) {
    GameFolderCopy folder;
    // Left over from an earlier run in the same process: start-up empties them.
    LadybirdHistory.push_back("Narla");
    StarDustParticles.emplace_back();
    plat::HeadlessBackend& backend = plat::UseHeadless();
    backend.script = [](int frame, plat::InputState& input) {
        if (frame == 3) input.keyHits[plat::KeyEscape] = 1;
    };
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(backend.Title(), "Pimsy & Narla");
    EXPECT_TRUE(backend.pointerHidden);
    EXPECT_EQ(App.SettingsFile, "Pimsy&Narla.ini");
    EXPECT_EQ(plat::DisplayWidth(), 800);
    EXPECT_EQ(plat::DisplayDepth(), 0);
    EXPECT_EQ(backend.framesShown, 3);
    EXPECT_TRUE(LadybirdHistory.empty());
    EXPECT_TRUE(StarDustParticles.empty());
    App = TGAME();
}

// Without FS.dat, RunGame returns 1 and logs the init error as its last line. This test turns log
// recording on and off itself because it has no fixture.
TEST(EntryRoutine, AFailedLoadEndsStartUpWithExitCode1) {
    GameFolderCopy folder;
    fs::remove("Media/Graphics/Misc/FS.dat");
    plat::HeadlessBackend& backend = plat::UseHeadless();
    plat::RecordDebugLog(true);
    EXPECT_EQ(RunGame(), 1);
    EXPECT_EQ(plat::RecordedDebugLog().back(), "Error occured on Init phase!");
    plat::RecordDebugLog(false);
    EXPECT_EQ(backend.framesShown, 1);  // the loading picture only
    App = TGAME();
}

}  // namespace
