// The settings file and save slots a fresh game folder starts with.
#include <gtest/gtest.h>

#include "app/scratch_folder.h"

namespace {

// The files the game ships for a fresh game folder, under the source tree.
const std::filesystem::path Defaults = std::filesystem::path(PN_SOURCE_DIR) / "data/defaults/game";

TEST(DefaultFiles, WindowAt800x600WithMusicAndSoundsAndThreeEmptySlots) {
    // Whole bytes are compared, so the CRLF endings and the key order count.
    EXPECT_EQ(ReadBytes(Defaults / "Pimsy&Narla.ini"),
              "Graphics Width=800\r\nGraphics Height=600\r\nFullscreen=0\r\nRefresh Rate=60\r\n"
              "Music=1\r\nSounds=1\r\n");
    // All three slots must hold the same free form.
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(ReadBytes(Defaults / ("Media/Players/Slot" + std::to_string(slot) + ".dat")),
                  "OnUse=0\r\nName=New Player\r\nOnLevel=0\r\nLevelHash=0\r\n")
            << "slot " << slot;
    }
}

}  // namespace
