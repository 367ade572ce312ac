// Paints the draw calls recorded by the headless back end onto a cairo canvas,
// the way the SDL back end puts them on screen, and saves the result as PNG.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

// Finds the loaded picture a draw call names by its path.
using ImageLookup = std::function<plat::Image(const std::string& path)>;

// Pictures, rectangles and clears are painted; lines and text (which the
// playfield never draws) are left out. False with a message when the PNG cannot
// be written.
bool PaintFrameToPng(const std::vector<plat::DrawCall>& calls, int width, int height,
                     const ImageLookup& findImage, const std::string& pngPath, std::string* error);
