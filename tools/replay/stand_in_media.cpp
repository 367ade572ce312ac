#include "stand_in_media.h"

#include <memory>

#include "media/sound_bank.h"
#include "media/sprite_bank.h"

namespace {

constexpr int StandInSize = 32;
constexpr int LadybirdFrames = 2;  // the second frame is the blink

void AddSprite(const std::string& id, int frames) {
    auto image = std::make_shared<plat::ImageData>();
    // The path equals the identifier, so a lookup by image path finds the sprite under its own
    // name.
    image->path = id;
    image->width = StandInSize;
    image->height = StandInSize;
    for (int i = 0; i < frames; ++i) {
        // Only the size is set; the pixel contents keep their default values.
        plat::Pixels pixels;
        pixels.width = StandInSize;
        pixels.height = StandInSize;
        image->frames.push_back(std::move(pixels));
    }
    auto sprite = std::make_shared<TSPRITE>();
    sprite->Id = id;
    sprite->Path = id;
    sprite->Image = image;
    SpriteBank->Items.push_back(sprite);
}

void AddSound(const std::string& id) {
    auto data = std::make_shared<plat::SoundData>();
    data->path = id;
    auto sound = std::make_shared<TSOUNDFX>();
    sound->Id = id;
    sound->Path = id;
    sound->Sound = data;
    SoundBank->Items.push_back(sound);
}

}  // namespace

// The list holds 48 identifiers: 5 fixed ones, 16 walls, 4 per colour for 6 colours, and 3
// diamonds.
std::vector<std::string> PlayfieldSpriteIds() {
    std::vector<std::string> ids{"Floor", "ColorBlockConnector", "MoveArrow", "Player_Pimsy",
                                 "Player_Narla"};
    for (int n = 1; n <= 16; ++n) ids.push_back("Wall_" + std::to_string(n));
    for (const char* colour : {"Blue", "Green", "Purple", "Red", "Yellow", "Joker"}) {
        for (const char* kind : {"Light", "Heavy", "Locked"}) {
            ids.push_back(std::string(kind) + "ColorBlock_" + colour);
        }
        ids.push_back(std::string("Star_") + colour);
    }
    for (const char* colour : {"Teal", "White", "Orange"}) {
        ids.push_back(std::string("Diamond_") + colour);
    }
    return ids;
}

void InstallStandInMedia() {
    // Clearing first means installing twice never leaves duplicate identifiers behind.
    SpriteBank->Items.clear();
    SoundBank->Items.clear();
    for (const std::string& id : PlayfieldSpriteIds()) {
        AddSprite(id, id.rfind("Player_", 0) == 0 ? LadybirdFrames : 1);
    }
    for (const char* id : {"Push", "Explosion", "Diamond"}) AddSound(id);
}
