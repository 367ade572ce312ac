#include "screens/gameover_state.h"

// Empty until the screen is built.
void GAMEOVER_STATE::Draw() {}
void GAMEOVER_STATE::Update() {}
