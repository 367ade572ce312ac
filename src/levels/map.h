// The map builder: reads a binary level file (a title, then floor, wall and
// object layers of one byte per cell in column order) and creates the game
// objects of the level, then points the camera at the walled area.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::int32_t LevelColumns = 45;
inline constexpr std::int32_t LevelRows = 30;

class TMAP {
  public:
    // The largest column and row holding a wall in the last load.
    static inline int MaxWallColumn = 0;
    static inline int MaxWallRow = 0;

    // fileName is a bare name such as "7.dat", looked up in "Media/Levels/", or
    // in "Media/User Levels/" when fromUserLevels is not 0.
    static void LoadLevel(const std::string& fileName, int fromUserLevels);
    // Loads the level file at path; shownName stands for it in the message shown
    // when it cannot be opened. Returns false in that case.
    static bool LoadLevelFile(const std::string& path, const std::string& shownName);
    // Builds the level held in bytes; a short or damaged file builds what it holds.
    static void BuildLevel(const std::string& bytes);
};
