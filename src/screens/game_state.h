// The game screen: the playfield over drifting clouds, the heads-up buttons and
// status bar, the fades between levels with the completion banner, and the pause
// overlay with level navigation. Completing a level records the best score and
// the progress in the current save slot.
#pragma once

class GAME_STATE {
  public:
    static int Draw();
    static int Update();
};

// Empties the playfield and builds CurrentLevel from its level file, fading in.
void BuildCurrentLevel();
