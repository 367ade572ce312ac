// The game side of the level pictures: loads the game's media through the
// headless back end and records the draw calls of one frame of a level as the
// game screen shows it (sky and playfield, without the buttons and status bar).
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

inline constexpr int PictureWidth = 800;
inline constexpr int PictureHeight = 600;

// Installs the headless back end, opens the 800 x 600 display, makes gameDir the
// working folder (the game finds its media relative to it) and loads every
// picture, sound and the font as the game does at start-up.
bool LoadGameMedia(const std::string& gameDir, std::string* error);

// Builds the level held in levelBytes (a binary level file) with the game's own
// map builder, centres the view on the level and returns the draw calls of one
// frame. levelIndex chooses the sky's tint as the game does for that level.
std::vector<plat::DrawCall> RecordLevelFrame(const std::string& levelBytes, int levelIndex);

// The loaded picture with this path, or none.
plat::Image FindLoadedImage(const std::string& path);
