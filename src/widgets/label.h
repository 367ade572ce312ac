#pragma once

#include <string>

// Draws the text with its top-left corner at (x, y) in the current font, colour,
// alpha, scale and rotation.
void DrawLabel(const std::string& text, float x, float y);
