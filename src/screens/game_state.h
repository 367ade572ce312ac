// The "Game" screen: class operations only, acting on globals.
#pragma once

class GAME_STATE {
  public:
    static void Draw();
    static void Update();
};
