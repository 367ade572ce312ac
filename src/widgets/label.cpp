/*
 * Draws text through the platform layer, with no state of its own.
 */
#include "widgets/label.h"

#include "platform/platform.h"

void DrawLabel(const std::string& text, float x, float y) {
    plat::DrawText(text, x, y);
}
