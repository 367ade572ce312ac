/*
 * Turns SDL keycodes and mouse buttons into the game's own codes, so the rest of the game never
 * handles SDL values; keys the game does not use give -1 and other buttons give 0.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/platform.h"

namespace plat {

int VirtualKey(SDL_Keycode key) {
    // SDL's letter and digit keycodes run in order, so an offset is enough: SDLK_c gives KeyA + 2.
    if (key >= SDLK_a && key <= SDLK_z) return KeyA + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Key0 + (key - SDLK_0);
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyBackspace;
        case SDLK_RETURN:
        // The keypad Enter counts the same as Return.
        case SDLK_KP_ENTER:
            return KeyEnter;
        case SDLK_ESCAPE:
            return KeyEscape;
        case SDLK_SPACE:
            return KeySpace;
        case SDLK_LEFT:
            return KeyArrowLeft;
        case SDLK_UP:
            return KeyArrowUp;
        case SDLK_RIGHT:
            return KeyArrowRight;
        case SDLK_DOWN:
            return KeyArrowDown;
        case SDLK_RSHIFT:
            return KeyRightShift;
        default:
            return -1;
    }
}

int GameMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return MouseLeft;
        case SDL_BUTTON_RIGHT:
            return MouseRight;
        case SDL_BUTTON_MIDDLE:
            return MouseMiddle;
        default:
            return 0;
    }
}

}  // namespace plat
