// Pictures and sounds made in memory and put straight into the banks, for tests
// that need bank items but no media files.
#pragma once

#include <memory>
#include <string>

#include "media/sound_bank.h"
#include "media/sprite_bank.h"
#include "platform/platform.h"

// Every image gets a single frame of width × height pixels, all value-initialised. Only with
// centreHandle is the handle set, to half of each side, so a 33-pixel width gives handleX 16.5;
// otherwise the handle fields keep their ImageData defaults.
inline plat::Image MakeTestImage(const std::string& path, int width, int height,
                                 bool centreHandle) {
    auto image = std::make_shared<plat::ImageData>();
    image->path = path;
    image->width = width;
    image->height = height;
    if (centreHandle) {
        image->handleX = width / 2.0f;
        image->handleY = height / 2.0f;
    }
    plat::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.data.resize(static_cast<size_t>(width) * height);
    image->frames.push_back(pixels);
    return image;
}

// Appends to the global SpriteBank without checking for an existing id, so a second sprite under
// the same id is kept behind the first. SpriteBank must already exist.
inline std::shared_ptr<TSPRITE> AddTestSprite(const std::string& id, plat::Image image) {
    auto sprite = std::make_shared<TSPRITE>();
    sprite->Id = id;
    // The path is read here, before the image is moved into the sprite on the next assignment.
    sprite->Path = image->path;
    sprite->Flags = plat::ImageFlagsDefault;
    sprite->Image = std::move(image);
    SpriteBank->Items.push_back(sprite);
    return sprite;
}

// The 64 samples are all zero, so the sound is silent; channels and rate keep their SoundData
// defaults.
inline plat::Sound MakeTestSound(const std::string& path, bool loop) {
    auto sound = std::make_shared<plat::SoundData>();
    sound->path = path;
    sound->loop = loop;
    sound->samples.assign(64, 0);
    return sound;
}

// The id also serves as the path. loop sets both the item's SoundLoop flag and the loop field of
// the sound data.
inline std::shared_ptr<TSOUNDFX> AddTestSound(const std::string& id, bool loop = false) {
    auto sound = std::make_shared<TSOUNDFX>();
    sound->Id = id;
    sound->Path = id;
    sound->Flags = loop ? plat::SoundLoop : 0;
    sound->Sound = MakeTestSound(id, loop);
    SoundBank->Items.push_back(sound);
    return sound;
}
