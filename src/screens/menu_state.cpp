#include "screens/menu_state.h"

// Empty until the screen is built.
void MENU_STATE::Draw() {}
void MENU_STATE::Update() {}
