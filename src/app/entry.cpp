#include "app/entry.h"

#include "app/application.h"
#include "fx/emitters.h"
#include "platform/platform.h"
#include "playfield/game_object.h"
#include "playfield/ladybird.h"
#include "screens/save_slots.h"

namespace {

// The lists other subsystems fill, made empty in a fixed order before the
// application object exists.
void CreateSharedLists() {
    GameObjects.clear();
    LadybirdHistory.clear();
    BlocksLeftHistory.clear();
    ScoreHistory.clear();
    StarDustParticles.clear();
    ExplosionParticles.clear();
    SlotNames.assign(SlotCount, "");
    SlotInUse.assign(SlotCount, "");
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
