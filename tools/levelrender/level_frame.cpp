#include "level_frame.h"

#include <filesystem>

#include "app/application.h"
#include "levels/map.h"
#include "media/sprite_bank.h"
#include "playfield/game_object.h"
#include "playfield/ladybird.h"

namespace {

constexpr int RefreshRate = 60;
constexpr int CloudPitch = 256;

struct SkyTint {
    int r, g, b;
    float alpha;
};
// The upper cloud layer's tint cycles with the level index.
constexpr SkyTint SkyTints[] = {{255, 255, 255, 0.45f}, {195, 125, 125, 0.65f}, {5, 10, 30, 0.8f}};
constexpr int SkyTintCount = 3;

// The game screen's two cloud layers as they stand in a level's first frame (the
// upper layer has not drifted yet): one extra column for the upper layer so its
// drift never shows a gap.
void DrawSky(int levelIndex) {
    const int columns = plat::DisplayWidth() / CloudPitch + 1;
    const int rows = plat::DisplayHeight() / CloudPitch + 1;
    for (int i = 0; i <= columns; ++i) {
        for (int j = 0; j <= rows; ++j) {
            SpriteBank->DrawCentered("Cloud_0", CloudPitch * i, CloudPitch * j, 0);
        }
    }
    const SkyTint& tint = SkyTints[((levelIndex % SkyTintCount) + SkyTintCount) % SkyTintCount];
    plat::SetColor(tint.r, tint.g, tint.b);
    plat::SetAlpha(tint.alpha);
    for (int i = 0; i <= columns + 1; ++i) {
        for (int j = 0; j <= rows; ++j) {
            SpriteBank->DrawCentered("Cloud_1", CloudPitch * i, CloudPitch * j, 0);
        }
    }
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1.0f);
}

}  // namespace

bool LoadGameMedia(const std::string& gameDir, std::string* error) {
    plat::UseHeadless();
    if (!plat::OpenDisplay(PictureWidth, PictureHeight, 0, RefreshRate)) {
        *error = "cannot open the headless display";
        return false;
    }
    std::error_code ec;
    std::filesystem::current_path(gameDir, ec);
    if (ec) {
        *error = "cannot enter the game folder '" + gameDir + "': " + ec.message();
        return false;
    }
    if (App.Init() == 0) {
        *error = "the game's media in '" + gameDir + "' did not load (is the game built there?)";
        return false;
    }
    return true;
}

std::vector<plat::DrawCall> RecordLevelFrame(const std::string& levelBytes, int levelIndex) {
    TPLAYER::ResetLevelState();
    TGAMEOBJECT::ClearAll();
    TMAP::BuildLevel(levelBytes);
    auto* backend = plat::BackendAs<plat::HeadlessBackend>();
    backend->calls.clear();
    plat::Cls();
    DrawSky(levelIndex);
    // The map builder has centred the view on the walled area; the ladybirds'
    // Update would move it to Pimsy, so only drawing runs.
    TGAMEOBJECT::DrawAll();
    plat::Flip(false);
    return backend->lastFrame;
}

plat::Image FindLoadedImage(const std::string& path) {
    for (const auto& sprite : SpriteBank->Items) {
        if (sprite->Image && sprite->Image->path == path) return sprite->Image;
    }
    return nullptr;
}
