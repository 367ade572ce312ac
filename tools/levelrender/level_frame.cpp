#include "level_frame.h"

#include <algorithm>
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

// Points the view at the middle of the level. The map builder's view centres on
// one and a half times the walled extent, which pushes a wide level off the
// left edge, and in play the view follows the controlled ladybird; a picture
// should show the whole level instead. A tile at X is drawn centred on
// X + OffsetX - TileSize / 2.
void CentreView() {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    for (const GameObjectRef& object : GameObjects) {
        const float x = object->X, y = object->Y;
        if (x <= OffBoardLimit) continue;
        minX = any ? std::min(minX, x) : x;
        maxX = any ? std::max(maxX, x) : x;
        minY = any ? std::min(minY, y) : y;
        maxY = any ? std::max(maxY, y) : y;
        any = true;
    }
    if (!any) return;
    const int half = TileSize / 2;
    SpriteBank->SetOffset(plat::DisplayWidth() / 2 + half - static_cast<int>(minX + maxX) / 2,
                          plat::DisplayHeight() / 2 + half - static_cast<int>(minY + maxY) / 2);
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
    CentreView();
    auto* backend = plat::BackendAs<plat::HeadlessBackend>();
    backend->calls.clear();
    plat::Cls();
    DrawSky(levelIndex);
    // Only drawing runs: the ladybirds' Update would move the view to Pimsy.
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
