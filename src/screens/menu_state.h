// The "Menu" screen: class operations only, acting on globals.
#pragma once

class MENU_STATE {
  public:
    static void Draw();
    static void Update();
};
