// Translation of SDL's keys and mouse buttons into the game's virtual-key codes.
#pragma once

#include <SDL.h>

namespace plat {

// The game's code for an SDL key, or -1 for keys the game does not use.
int VirtualKey(SDL_Keycode key);
// The game's button number (1 left, 2 right, 3 middle), or 0 for other buttons.
int GameMouseButton(Uint8 sdlButton);

}  // namespace plat
