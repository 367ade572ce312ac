// TGAME::Init: the loading screen and the start-up load of every picture, sound
// and the font, then the shared button and the star-dust settings.
#include "media/media_loading.h"

#include "app/application.h"
#include "fx/emitters.h"
#include "media/sound_bank.h"
#include "media/sprite_bank.h"
#include "widgets/button.h"

// Filled and made current by TGAME::Init with whatever LoadFont returns.
plat::Font GameFont;

namespace {

// Loaded on its own at the start of Init, so something is on screen during the rest of the load.
const MediaItem LoadingPicture{"Loading", "Media/Graphics/Misc/loading.dat"};
// Loaded with plat::SoundLoop and started through MusicChannel.
const MediaItem Music{"Music", "Media/Music/Menupop.dat"};
// Loaded with flags 0, so each one plays once per Play call.
const std::vector<MediaItem> Sounds{
    {"Explosion", "Media/Sounds/Explosion.dat"},
    {"Diamond", "Media/Sounds/Diamond.dat"},
    {"Enter", "Media/Sounds/Enter.dat"},
    {"Push", "Media/Sounds/Push.dat"},
};

// The pictures before the walls, from the colour blocks to the floor.
const std::vector<MediaItem> PicturesBeforeWalls{
    {"LightColorBlock_Blue", "Media/Graphics/LightColorBlocks/blue.dat"},
    {"LightColorBlock_Green", "Media/Graphics/LightColorBlocks/green.dat"},
    {"LightColorBlock_Purple", "Media/Graphics/LightColorBlocks/purple.dat"},
    {"LightColorBlock_Red", "Media/Graphics/LightColorBlocks/red.dat"},
    {"LightColorBlock_Yellow", "Media/Graphics/LightColorBlocks/yellow.dat"},
    {"LightColorBlock_Joker", "Media/Graphics/LightColorBlocks/joker.dat"},
    {"HeavyColorBlock_Blue", "Media/Graphics/HeavyColorBlocks/blue.dat"},
    {"HeavyColorBlock_Green", "Media/Graphics/HeavyColorBlocks/green.dat"},
    {"HeavyColorBlock_Purple", "Media/Graphics/HeavyColorBlocks/purple.dat"},
    {"HeavyColorBlock_Red", "Media/Graphics/HeavyColorBlocks/red.dat"},
    {"HeavyColorBlock_Yellow", "Media/Graphics/HeavyColorBlocks/yellow.dat"},
    {"HeavyColorBlock_Joker", "Media/Graphics/HeavyColorBlocks/joker.dat"},
    {"LockedColorBlock_Blue", "Media/Graphics/LockedColorBlocks/blue.dat"},
    {"LockedColorBlock_Green", "Media/Graphics/LockedColorBlocks/green.dat"},
    {"LockedColorBlock_Purple", "Media/Graphics/LockedColorBlocks/purple.dat"},
    {"LockedColorBlock_Red", "Media/Graphics/LockedColorBlocks/red.dat"},
    {"LockedColorBlock_Yellow", "Media/Graphics/LockedColorBlocks/yellow.dat"},
    {"LockedColorBlock_Joker", "Media/Graphics/LockedColorBlocks/joker.dat"},
    {"ColorBlockConnector", "Media/Graphics/Misc/colorblock_connector.dat"},
    {"Diamond_Teal", "Media/Graphics/Pickables/diamond_teal.dat"},
    {"Diamond_White", "Media/Graphics/Pickables/diamond_white.dat"},
    {"Diamond_Orange", "Media/Graphics/Pickables/diamond_orange.dat"},
    {"Star_Blue", "Media/Graphics/Misc/particle_star_blue.dat"},
    {"Star_Green", "Media/Graphics/Misc/particle_star_green.dat"},
    {"Star_Red", "Media/Graphics/Misc/particle_star_red.dat"},
    {"Star_Yellow", "Media/Graphics/Misc/particle_star_yellow.dat"},
    {"Star_Purple", "Media/Graphics/Misc/particle_star_purple.dat"},
    {"Star_Joker", "Media/Graphics/Misc/particle_star_joker.dat"},
    {"Floor", "Media/Graphics/Tiles/Floors/1.dat"},
};

// Wall pieces "Wall_1".."Wall_15" are the files 1..15; "Wall_16" is file 0.
constexpr int NumberedWalls = 15;
// Shared by the fifteen numbered wall files and by Wall_16's 0.dat.
const std::string WallFolder = "Media/Graphics/Tiles/Walls/Steelpipe/";

// Wall_16 leads this list, so WallsAndAfter yields Wall_1 to Wall_16 in order. These are all the
// wall picture names BuildLevel can give.
const std::vector<MediaItem> PicturesAfterWalls{
    {"Wall_16", WallFolder + "0.dat"},
    {"Cloud_0", "Media/Graphics/Misc/cloud_0.dat"},
    {"Cloud_1", "Media/Graphics/Misc/cloud_1.dat"},
    {"Player_Pimsy", "Media/Graphics/Players/pimsy.dat"},
    {"Player_Narla", "Media/Graphics/Players/narla.dat"},
    {"MoveArrow", "Media/Graphics/Misc/movearrow.dat"},
    {"Cursor", "Media/Graphics/Misc/Cursor.dat"},
    {"Logo", "Media/Graphics/Misc/Logo.dat"},
};

// The two ladybird strips: two 32 x 32 cells, eyes open and blinking.
constexpr int LadybirdCell = 32;
constexpr int LadybirdFrames = 2;
// Only these two ids are cut into animation frames; every other picture loads as a single image.
bool IsLadybirdStrip(const std::string& id) {
    return id == "Player_Pimsy" || id == "Player_Narla";
}

// Loaded with top-left handles, so a stretched button starts at its (x, y).
const std::vector<MediaItem> ButtonPictures{
    {"Button_Idle", "Media/Graphics/GUI/button_idle.dat"},
    {"Button_Hoover", "Media/Graphics/GUI/button_hoover.dat"},
};

const std::string FontPath = "Media/Fonts/bbl.ttf";
// Passed to plat::LoadFont in Init with smoothing on.
constexpr int FontSize = 24;
// Loaded last, after the font, as a picture of its own.
const MediaItem FinalPicture{"FS", "Media/Graphics/Misc/FS.dat"};

// Applied to MusicChannel right after cueing, before the channel may be resumed.
constexpr float MusicVolume = 0.7f;

// Builds the numbered wall pictures, then appends PicturesAfterWalls: 23 items, Wall_1 to Wall_15
// followed by the eight after the walls.
std::vector<MediaItem> WallsAndAfter() {
    std::vector<MediaItem> items;
    for (int n = 1; n <= NumberedWalls; ++n) {
        items.push_back({"Wall_" + std::to_string(n), WallFolder + std::to_string(n) + ".dat"});
    }
    items.insert(items.end(), PicturesAfterWalls.begin(), PicturesAfterWalls.end());
    return items;
}

// Each strip yields frames 0 and 1 from 32 by 32 cells, starting at cell 0.
int LoadPicture(const MediaItem& item) {
    if (IsLadybirdStrip(item.id)) {
        return SpriteBank->LoadAnimImage(item.id, item.path, LadybirdCell, LadybirdCell, 0,
                                         LadybirdFrames, plat::ImageFlagsDefault);
    }
    return SpriteBank->LoadImage(item.id, item.path, plat::ImageFlagsDefault);
}

// Stops at the first picture that fails and returns 0; pictures loaded before it stay in the bank.
int LoadPictures(const std::vector<MediaItem>& items) {
    for (const MediaItem& item : items) {
        if (LoadPicture(item) == 0) return 0;
    }
    return 1;
}

}  // namespace

// Music first, then the four sounds, in the order Init loads them.
std::vector<MediaItem> SoundManifest() {
    std::vector<MediaItem> items{Music};
    items.insert(items.end(), Sounds.begin(), Sounds.end());
    return items;
}

// Same order as Init's picture loads: the loading picture, the pictures before the walls, the
// walls and after, the buttons, then FS.
std::vector<MediaItem> PictureManifest() {
    std::vector<MediaItem> items{LoadingPicture};
    items.insert(items.end(), PicturesBeforeWalls.begin(), PicturesBeforeWalls.end());
    const auto walls = WallsAndAfter();
    items.insert(items.end(), walls.begin(), walls.end());
    items.insert(items.end(), ButtonPictures.begin(), ButtonPictures.end());
    items.push_back(FinalPicture);
    return items;
}

// Returns 1 when everything loaded and 0 at the first failure. On failure, later items stay
// unloaded and the music may already be cued.
int TGAME::Init() {
    // New banks replace the ones made at static start-up, so anything loaded into those is
    // dropped.
    SpriteBank = TSPRITEBANK::Create();
    SoundBank = TSOUNDBANK::Create();
    // Background colour for Cls, drawn behind the loading picture.
    plat::SetClsColor(130, 176, 228);
    plat::Cls();

    // The loading picture is the only frame on screen while everything loads; it
    // is loaded before centre handles are switched on.
    if (SpriteBank->LoadImage(LoadingPicture.id, LoadingPicture.path, plat::ImageFlagsDefault) ==
        0) {
        return 0;
    }
    // DrawCentered subtracts half the picture's width and height itself to centre it on the
    // screen.
    SpriteBank->DrawCentered(LoadingPicture.id, plat::DisplayWidth() / 2, plat::DisplayHeight() / 2,
                             0);
    // Shows this frame now, before the long load that follows.
    plat::Flip(false);

    // Every picture loaded from here on gets a centre handle, except the buttons, which are loaded
    // with it switched off below.
    plat::AutoMidHandle(true);
    // Seeded from the clock, so random choices differ between runs.
    plat::SeedRnd(static_cast<std::uint64_t>(plat::Millisecs()));
    plat::SetBlend(plat::Blend::Alpha);

    if (SoundBank->Load(Music.id, Music.path, plat::SoundLoop) == 0) return 0;
    // Prepared paused, so switching music on later starts it from the beginning.
    MusicChannel = plat::CueSound(SoundBank->Find(Music.id)->Sound, MusicChannel);
    plat::SetChannelVolume(MusicChannel, MusicVolume);
    // The music stays paused when MusicOn is 0.
    if (MusicOn != 0) plat::ResumeChannel(MusicChannel);

    for (const MediaItem& sound : Sounds) {
        if (SoundBank->Load(sound.id, sound.path, 0) == 0) return 0;
    }

    if (LoadPictures(PicturesBeforeWalls) == 0) return 0;
    if (LoadPictures(WallsAndAfter()) == 0) return 0;

    // Buttons get top-left handles. The flag is switched back on right after, so later pictures
    // are centred again.
    plat::AutoMidHandle(false);
    if (LoadPictures(ButtonPictures) == 0) return 0;
    plat::AutoMidHandle(true);

    // A missing font is no error: text then uses the built-in font.
    GameFont = plat::LoadFont(FontPath, FontSize, true);
    // Made current for all later text, whether or not the file loaded.
    plat::SetFont(GameFont);

    if (LoadPictures({FinalPicture}) == 0) return 0;

    // Made after the button pictures load, so Find returns them; the third image is left empty.
    SharedButton = TButton::Create(MenuButtonWidth, MenuButtonHeight);
    SharedButton->SetImages(SpriteBank->Find("Button_Idle")->Image,
                            SpriteBank->Find("Button_Hoover")->Image, nullptr);

    // The colour "Blue" matches the Star_Blue picture loaded above.
    TSTARDUST_EMITTER::Configure(0, 0, 3, -3, 3, -3, "Blue");
    return 1;
}
