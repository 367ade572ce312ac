#include "screens/cloud_layers.h"

#include "media/sprite_bank.h"
#include "platform/platform.h"

namespace {

void DrawCloudLayer(const char* id, int columns, int offset) {
    const int rows = plat::DisplayHeight() / CloudPitch + 1;
    for (int i = 0; i <= columns; ++i) {
        for (int j = 0; j <= rows; ++j) {
            SpriteBank->DrawCentered(id, CloudPitch * i + offset, CloudPitch * j, 0);
        }
    }
}

}  // namespace

void DrawLowerClouds() {
    DrawCloudLayer("Cloud_0", plat::DisplayWidth() / CloudPitch + 1, 0);
}

void DrawUpperClouds(int offset) {
    DrawCloudLayer("Cloud_1", plat::DisplayWidth() / CloudPitch + 2, offset);
}
