#include "screens/game_state.h"

// Empty until the screen is built.
void GAME_STATE::Draw() {}
void GAME_STATE::Update() {}
