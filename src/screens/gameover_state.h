// The "GameOver" screen: class operations only, acting on globals.
#pragma once

class GAMEOVER_STATE {
  public:
    static void Draw();
    static void Update();
};
