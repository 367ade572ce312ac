/*
 * Tiles two cloud pictures across the screen at CloudPitch; the upper layer takes a level tint and
 * a horizontal shift.
 */
#include "screens/cloud_layers.h"

#include "media/sprite_bank.h"
#include "platform/platform.h"

namespace {

void DrawCloudLayer(const char* id, int columns, int offset) {
    // Both loops include their end, so a 600-pixel-high screen gives rows = 600 / 256 + 1 = 3 and
    // draws rows 0 to 3.
    const int rows = plat::DisplayHeight() / CloudPitch + 1;
    for (int i = 0; i <= columns; ++i) {
        for (int j = 0; j <= rows; ++j) {
            SpriteBank->DrawCentered(id, CloudPitch * i + offset, CloudPitch * j, 0);
        }
    }
}

struct Tint {
    int r, g, b;
    float alpha;
};
constexpr Tint LevelTints[] = {{255, 255, 255, 0.45f}, {195, 125, 125, 0.65f}, {5, 10, 30, 0.8f}};
constexpr int TintCount = 3;

}  // namespace

void SetLevelCloudTint(int level) {
    // The double modulo keeps negative indexes in range: level -1 gives ((-1 % 3) + 3) % 3 = 2.
    const Tint& tint = LevelTints[((level % TintCount) + TintCount) % TintCount];
    plat::SetColor(tint.r, tint.g, tint.b);
    plat::SetAlpha(tint.alpha);
}

void DrawLowerClouds() {
    DrawCloudLayer("Cloud_0", plat::DisplayWidth() / CloudPitch + 1, 0);
}

void DrawUpperClouds(int offset) {
    DrawCloudLayer("Cloud_1", plat::DisplayWidth() / CloudPitch + 2, offset);
}
