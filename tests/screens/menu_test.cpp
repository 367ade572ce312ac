/*
 * Drives the menu screen through the shared ScreenTest fixture, one frame or one click at a time,
 * and checks what the frame draws and what the menu globals and settings file hold afterwards.
 * Clouds are found by counting image draw calls in the headless back end's last frame. Option
 * pages are checked against a table of starting states, with the settings file compared byte for
 * byte when nothing should be written. Page changes are checked by setting MenuPage, clicking a
 * row and reading MenuPage back, and a back end that refuses one mode shows that a refused mode
 * leaves both display and file as they were.
 */
#include "media/sprite_bank.h"
#include "screen_fixture.h"

namespace {

// A plain picture under the identifier, so that its draws can be counted.
void AddSprite(const std::string& id, int size) {
    auto image = std::make_shared<plat::ImageData>();
    image->path = id;
    image->width = image->height = size;
    plat::Pixels pixels;
    pixels.width = pixels.height = size;
    // One pixel per image point, so a size of 256 gives 65536 entries.
    pixels.data.resize(static_cast<size_t>(size) * size);
    image->frames.push_back(pixels);
    auto sprite = std::make_shared<TSPRITE>();
    sprite->Id = id;
    sprite->Image = image;
    // Pushed onto the shared SpriteBank, which Fresh does not clear, so the caller must remove it
    // again.
    SpriteBank->Items.push_back(sprite);
}

class MenuTest : public ScreenTest {
  protected:
    int Draws(const std::string& path) const {
        int n = 0;
        for (const auto& call : hb->lastFrame) {
            // Matches on the image path, which AddSprite sets to the sprite's identifier.
            if (call.kind == plat::DrawCall::Kind::Image && call.image == path) ++n;
        }
        return n;
    }
};

TEST_F(MenuTest, BackgroundTilesDriftsAndTheLogoSwings) {
    AddSprite("Cloud_0", 256);
    AddSprite("Cloud_1", 256);
    Frame();
    // Each count is columns times rows of tiles; Cloud_1 always covers one column more than
    // Cloud_0.
    EXPECT_EQ(Draws("Cloud_0"), 5 * 4);
    EXPECT_EQ(Draws("Cloud_1"), 6 * 4);
    ReopenDisplay(1024, 768, 0);
    Frame();
    // The 1024 x 768 display adds one column and one row to each layer.
    EXPECT_EQ(Draws("Cloud_0"), 6 * 5);
    EXPECT_EQ(Draws("Cloud_1"), 7 * 5);
    // Takes the clouds out of the shared SpriteBank so later tests do not draw them.
    SpriteBank->Items.remove_if(
        [](const auto& sprite) { return sprite->Id == "Cloud_0" || sprite->Id == "Cloud_1"; });

    MenuCloudOffset = 254;
    Frame();
    // The offset steps by one per frame and wraps from 255 to 0, one full 256-pixel tile.
    EXPECT_EQ(MenuCloudOffset, 255);
    Frame();
    EXPECT_EQ(MenuCloudOffset, 0);

    LogoScale = 1.0f;
    LogoGrowing = 1;
    Frame();
    // While growing, the scale gains 0.002 per frame.
    EXPECT_FLOAT_EQ(LogoScale, 1.002f);
    int frames = 1;
    // The 1000-frame cap ends the loop if the flag never flips.
    while (LogoGrowing == 1 && frames < 1000) {
        Frame();
        ++frames;
    }
    // Growing lasts 51 frames, counting the one above: 1 + 51 × 0.002 = 1.102, hence above 1.1.
    EXPECT_EQ(frames, 51);
    EXPECT_GT(LogoScale, 1.1f);
    while (LogoGrowing == 0 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_LT(LogoScale, 0.9f);
    // Shrinking lasts 102 frames: 1.102 − 102 × 0.002 = 0.898, hence below 0.9.
    EXPECT_EQ(frames, 51 + 102);
}

TEST_F(MenuTest, OptionActionsTakeEffectOnlyWhenTheyChangeSomething) {
    const struct {
        const char* page;
        int row;
        int musicOn, soundsOn, width, depth;  // state before the click
        const char* key;                      // setting written, or nullptr
        const char* value;
        const char* pageAfter;
    } cases[] = {
        {"Music", 0, 1, 1, 800, 0, nullptr, nullptr, "Music"},
        {"Music", 1, 1, 1, 800, 0, "Music", "0", "Options"},
        {"Music", 0, 0, 1, 800, 0, "Music", "1", "Options"},
        {"Music", 1, 2, 1, 800, 0, nullptr, nullptr, "Music"},  // hand-edited value
        {"Sounds", 1, 1, 2, 800, 0, "Sounds", "0", "Options"},
        {"Sounds", 0, 1, 1, 800, 0, nullptr, nullptr, "Sounds"},
        {"Sounds", 2, 1, 1, 800, 0, nullptr, nullptr, "Options"},  // "Cancel"
        {"DisplayMode", 1, 1, 1, 800, 0, nullptr, nullptr, "DisplayMode"},
        {"DisplayMode", 0, 1, 1, 800, 0, "Fullscreen", "1", "Options"},
        {"DisplayMode", 0, 1, 1, 800, 32, nullptr, nullptr, "DisplayMode"},
        {"DisplayMode", 1, 1, 1, 800, 32, "Fullscreen", "0", "Options"},
        {"Resolution", 0, 1, 1, 800, 0, nullptr, nullptr, "Resolution"},
        {"Resolution", 1, 1, 1, 800, 0, "Graphics Width", "1024", "Options"},
        {"Resolution", 0, 1, 1, 1024, 32, "Graphics Width", "800", "Options"},
    };
    for (const auto& c : cases) {
        Fresh();
        // The height follows the width, 800 with 600 and anything else with 768; depth 32 gives
        // the full screen mode.
        plat::OpenDisplay(c.width, c.width == 800 ? 600 : 768, c.depth, 60);
        App.MusicOn = c.musicOn;
        App.SoundsOn = c.soundsOn;
        MenuPage = c.page;
        // Snapshot for the cases that must leave the file byte for byte unchanged.
        const std::string before = plat::ReadWholeFile(App.SettingsFile).value();
        // Centred on the current display width, since a 1024-wide display moves the buttons; the y
        // value lands inside the row's button.
        ClickAt(plat::DisplayWidth() / 2, 225 + 50 * c.row + 20);
        const std::string label = std::string(c.page) + " row " + std::to_string(c.row);
        EXPECT_EQ(MenuPage, c.pageAfter) << label;
        if (c.key == nullptr) {
            EXPECT_EQ(plat::ReadWholeFile(App.SettingsFile).value(), before) << label;
        } else {
            EXPECT_EQ(ReadSettingString(App.SettingsFile, c.key), c.value) << label;
        }
    }
    // The whole mode changes together: resolution keeps the window, and writes both sizes.
    EXPECT_EQ(plat::DisplayWidth(), 800);
    EXPECT_EQ(plat::DisplayHeight(), 600);
    EXPECT_EQ(plat::DisplayDepth(), 32);
    // The last case wrote width 800, and the height was written alongside it.
    EXPECT_EQ(ReadSettingInt(App.SettingsFile, "Graphics Height"), 600);
}

TEST_F(MenuTest, MusicFollowsTheOptionAndTheGameScreen) {
    ASSERT_TRUE(plat::SetAudioDriver("OpenAL Generic Software"));
    // An empty sound cued on a new channel gives App.MusicChannel a channel whose paused flag can
    // be read back.
    App.MusicChannel = plat::CueSound(std::make_shared<plat::SoundData>(), plat::AllocChannel());
    plat::ResumeChannel(App.MusicChannel);
    MenuPage = "Music";
    ClickMenuRow(1);  // "Off"
    EXPECT_TRUE(hb->audio->Get(App.MusicChannel)->paused);
    EXPECT_EQ(App.MusicOn, 0);
    // Clicking "Off" moved the menu to Options, so the page is set again.
    MenuPage = "Music";
    ClickMenuRow(0);  // "On"
    EXPECT_FALSE(hb->audio->Get(App.MusicChannel)->paused);
    EXPECT_EQ(ReadSettingInt(App.SettingsFile, "Music"), 1);
}

// A display on which 1024 x 768 cannot be opened.
class NoLargeModeBackend : public plat::HeadlessBackend {
  public:
    bool OpenDisplay(int width, int height, int depth, int hertz) override {
        // Any request 1024 wide fails, whatever its height, depth or rate.
        if (width == 1024) return false;
        return HeadlessBackend::OpenDisplay(width, height, depth, hertz);
    }
};

TEST_F(MenuTest, AModeTheDisplayRefusesKeepsThePreviousOneAndWritesNothing) {
    auto backend = std::make_unique<NoLargeModeBackend>();
    // The pointer is taken before the move, after which backend is empty.
    hb = backend.get();
    plat::SetBackend(std::move(backend));
    plat::OpenDisplay(800, 600, 0, 60);
    MenuPage = "Resolution";
    const std::string before = plat::ReadWholeFile(App.SettingsFile).value();
    // Row 1 of the Resolution page asks for 1024 x 768.
    ClickMenuRow(1);
    EXPECT_EQ(MenuPage, "Resolution");
    EXPECT_TRUE(hb->IsOpen());
    EXPECT_EQ(plat::DisplayWidth(), 800);
    EXPECT_EQ(plat::DisplayHeight(), 600);
    EXPECT_EQ(plat::ReadWholeFile(App.SettingsFile).value(), before);
}

TEST_F(MenuTest, PagesLeadWhereTheirButtonsSay) {
    const struct {
        const char* page;
        int row;
        const char* next;
    } cases[] = {
        {"Mainmenu", 0, "Selectplayer"},
        {"Mainmenu", 1, "Options"},
        {"Mainmenu", 2, "Instructions"},
        {"Mainmenu", 3, "Mainmenu"},
        {"Options", 0, "Music"},
        {"Options", 1, "Sounds"},
        {"Options", 2, "DisplayMode"},
        {"Options", 3, "Resolution"},
        {"Options", 4, "Options"},
        {"Options", 5, "Mainmenu"},
        {"Selectplayer", 4, "Deleteplayer"},
        {"Selectplayer", 5, "Mainmenu"},
        {"Deleteplayer", 4, "Selectplayer"},
        {"Typename", 3, "Selectplayer"},
    };
    // Cases share state and do not call Fresh; each sets its page before clicking.
    for (const auto& c : cases) {
        MenuPage = c.page;
        ClickMenuRow(c.row);
        EXPECT_EQ(MenuPage, c.next) << c.page << " row " << c.row;
    }
    MenuPage = "Instructions";
    // Instructions puts its one button at the bottom: 600 − 50 + 20 = 570.
    ClickAt(400, 600 - 50 + 20);  // "Back to main" at the bottom
    EXPECT_EQ(MenuPage, "Mainmenu");
    // The previous click left the main menu showing, and row 4 there is "Quit".
    ClickMenuRow(4);  // "Quit": the frame ends, the next update ends the loop
    EXPECT_EQ(CurrentScreen, "Quit");
    // Once CurrentScreen is "Quit", UpdateFrame returns 0.
    EXPECT_EQ(App.UpdateFrame(), 0);
}

}  // namespace
