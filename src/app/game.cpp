#include "app/application.h"

// Placeholder until the application shell lands.
TGAME App;
std::string CurrentScreen = "Menu";

int TGAME::Init() { return 0; }
void TGAME::DrawFrame() {}
int TGAME::UpdateFrame() { return 0; }
void TGAME::Shutdown() {}
