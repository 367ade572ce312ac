// The media vocabulary of the game: every picture and sound with its identifier
// and file, in load order, loaded once at start-up by TGAME::Init.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

// The one TrueType font, current for all text (the built-in font when the file
// is missing).
extern plat::Font GameFont;

struct MediaItem {
    std::string id;
    std::string path;
};

// The files in the order Init loads them: sounds first, then pictures.
std::vector<MediaItem> SoundManifest();
std::vector<MediaItem> PictureManifest();
