// The final screen after the last level: the closing picture under a rain of star
// bursts, and "Continue", which stores the profile at the last level.
#pragma once

class GAMEOVER_STATE {
  public:
    static int Draw();
    static int Update();
};
