#include "level_frame.h"

#include <filesystem>

#include "app/application.h"
#include "levels/map.h"
#include "media/sprite_bank.h"
#include "playfield/game_object.h"
#include "playfield/ladybird.h"
#include "screens/cloud_layers.h"

namespace {

constexpr int RefreshRate = 60;

// The game screen's two cloud layers as they stand in a level's first frame: the
// upper layer has not drifted yet.
void DrawSky(int levelIndex) {
    DrawLowerClouds();
    SetLevelCloudTint(levelIndex);
    DrawUpperClouds(0);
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
