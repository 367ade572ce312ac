/*
 * Keeps every loaded picture as a TSPRITE in a list owned by the global SpriteBank. Loads append
 * only pictures whose file loaded, so an id whose load failed can never be found; Find returns the
 * first match, or logs and returns null. Drawing goes through the bank by id, either centred at a
 * screen point or shifted by the level offset that BuildLevel sets.
 */
#include "media/sprite_bank.h"

std::shared_ptr<TSPRITEBANK> SpriteBank = TSPRITEBANK::Create();

int TSPRITE::Load(const std::string& id, const std::string& path, int flags) {
    Id = id;
    Path = path;
    Flags = flags;
    Image = plat::LoadImage(path, flags);
    if (!Image) {
        plat::DebugLog("Failed to load image from: " + path);
        return 0;
    }
    return 1;
}

int TSPRITE::LoadAnim(const std::string& id, const std::string& path, int cellWidth, int cellHeight,
                      int firstCell, int cellCount, int flags) {
    Id = id;
    Path = path;
    Flags = flags;
    Image = plat::LoadAnimImage(path, cellWidth, cellHeight, firstCell, cellCount, flags);
    if (!Image) {
        plat::DebugLog("Failed to load image from: " + path);
        return 0;
    }
    return 1;
}

void TSPRITE::Draw(float x, float y, int frame) {
    plat::DrawImage(Image, x, y, frame);
}

std::shared_ptr<TSPRITEBANK> TSPRITEBANK::Create() {
    // Set before the bank exists, so it is in force before any picture loads through it.
    plat::SetMaskColor(255, 0, 255);
    return std::make_shared<TSPRITEBANK>();
}

int TSPRITEBANK::LoadImage(const std::string& id, const std::string& path, int flags) {
    auto sprite = std::make_shared<TSPRITE>();
    if (!sprite->Load(id, path, flags)) return 0;
    Items.push_back(sprite);
    return 1;
}

int TSPRITEBANK::LoadAnimImage(const std::string& id, const std::string& path, int cellWidth,
                               int cellHeight, int firstCell, int cellCount, int flags) {
    auto sprite = std::make_shared<TSPRITE>();
    if (!sprite->LoadAnim(id, path, cellWidth, cellHeight, firstCell, cellCount, flags)) return 0;
    Items.push_back(sprite);
    return 1;
}

std::shared_ptr<TSPRITE> TSPRITEBANK::Find(const std::string& id) {
    for (const auto& sprite : Items) {
        if (sprite->Id == id) return sprite;
    }
    plat::DebugLog("Couldnt find requierd ID from SpriteList: " + id);
    return nullptr;
}

// Set by TMAP::BuildLevel; only DrawWithOffset uses it.
void TSPRITEBANK::SetOffset(int x, int y) {
    OffsetX = x;
    OffsetY = y;
}

// Ignores the offset: a 100-pixel-wide picture at x 400 is drawn from x 350.
void TSPRITEBANK::DrawCentered(const std::string& id, int x, int y, int frame) {
    auto sprite = Find(id);
    if (!sprite) return;
    const int w = plat::ImageWidth(sprite->Image);
    const int h = plat::ImageHeight(sprite->Image);
    sprite->Draw(static_cast<float>(x - w / 2), static_cast<float>(y - h / 2), frame);
}

// Same centring plus the offset, so level objects move with the camera. With OffsetX -80, a
// 100-wide picture at x 400 is drawn from x 270.
void TSPRITEBANK::DrawWithOffset(const std::string& id, int x, int y, int frame) {
    auto sprite = Find(id);
    if (!sprite) return;
    const int w = plat::ImageWidth(sprite->Image);
    const int h = plat::ImageHeight(sprite->Image);
    sprite->Draw(static_cast<float>(x + OffsetX - w / 2), static_cast<float>(y + OffsetY - h / 2),
                 frame);
}
