// The game screen: the playfield over drifting clouds, the heads-up buttons and
// status bar, the fades between levels with the completion banner, and the pause
// overlay with level navigation. Completing a level records the best score and
// the progress in the current save slot.
#pragma once

#include <string>

class GAME_STATE {
  public:
    static int Draw();
    static int Update();
};

// The file name of a built-in level: its index and ".dat".
std::string LevelFileName(int level);
// Empties the playfield and builds CurrentLevel from its level file, fading in.
void BuildCurrentLevel();
