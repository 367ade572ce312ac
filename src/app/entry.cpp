#include "app/entry.h"

#include "app/application.h"
#include "platform/platform.h"

namespace {

// The lists other subsystems fill, made empty in a fixed order before the
// application object exists.
void CreateSharedLists() {
    // TODO(lead): once their owners are on main, empty here in this order:
    // GameObjects; LadybirdHistory, BlocksLeftHistory, ScoreHistory;
    // StarDustParticles, ExplosionParticles; SlotNames and SlotInUse (SlotCount
    // texts each).
}

}  // namespace

int RunGame() {
    CreateSharedLists();
    // The game draws its own pointer, the "Cursor" picture.
    plat::HidePointer();
    plat::SetWindowTitle("Pimsy & Narla");
    App = TGAME();
    CurrentScreen = "Menu";
    App.SettingsFile = "Pimsy&Narla.ini";
    App.Run();
    return App.ExitCode;
}
