#include "app/application.h"
#include "media/sprite_bank.h"
#include "playfield/game_object.h"
#include "screens/game_state.h"
#include "screens/gameover_state.h"
#include "screens/menu_state.h"

TGAME App;
std::string CurrentScreen = "Menu";

namespace {
// Half the 32-pixel cursor picture: with DrawCentered and the picture's centre
// handle, this puts the picture's centre on the pointer.
constexpr int CursorShift = 16;
}  // namespace

void TGAME::DrawFrame() {
    if (CurrentScreen == "Menu") {
        MENU_STATE::Draw();
    } else if (CurrentScreen == "Game") {
        GAME_STATE::Draw();
    } else if (CurrentScreen == "GameOver") {
        GAMEOVER_STATE::Draw();
    }
    SpriteBank->DrawCentered("Cursor", plat::MouseX() + CursorShift, plat::MouseY() + CursorShift,
                             0);
}

int TGAME::UpdateFrame() {
    if (CurrentScreen == "Menu") {
        MENU_STATE::Update();
    } else if (CurrentScreen == "Game") {
        GAME_STATE::Update();
    } else if (CurrentScreen == "GameOver") {
        GAMEOVER_STATE::Update();
    } else if (CurrentScreen == "Quit") {
        return 0;
    }
    if (plat::KeyHit(plat::KeyEscape) != 0) return 0;
    // Clicks are forgotten once every button is up; a press still held stays
    // pending, so the button the pointer reaches next can take it.
    if (!plat::MouseDown(plat::MouseLeft) && !plat::MouseDown(plat::MouseRight) &&
        !plat::MouseDown(plat::MouseMiddle)) {
        plat::FlushMouse();
    }
    return 1;
}

// The process itself ends when RunGame returns its exit code to main.
void TGAME::Shutdown() {
    TGAMEOBJECT::ClearAll();
}
