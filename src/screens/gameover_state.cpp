/*
 * The closing screen after the last level. It shows a sky-blue background, the FS picture centred
 * when it is found, star dust, and a Continue button. Continue saves the slot at the last level,
 * clears both emitters and returns to the menu. Update feeds the dust one particle per call.
 */
#include "screens/gameover_state.h"

#include "app/application.h"
#include "fx/emitters.h"
#include "media/sprite_bank.h"
#include "platform/platform.h"
#include "screens/play_state.h"
#include "screens/save_slots.h"
#include "widgets/button.h"

namespace {

const char* const StarColours[] = {"Blue", "Red", "Green", "Purple", "Yellow", "Joker"};
constexpr int StarColourCount = 6;
constexpr int ContinueFromBottom = 65;

}  // namespace

int GAMEOVER_STATE::Draw() {
    const int w = plat::DisplayWidth();
    const int h = plat::DisplayHeight();
    plat::SetClsColor(130, 176, 228);
    plat::Cls();
    plat::SetAlpha(1.0f);
    plat::SetScale(1.0f, 1.0f);
    // Without the picture, only the cleared background, the button and the dust are drawn.
    if (auto picture = SpriteBank->Find("FS")) plat::DrawImage(picture->Image, w / 2, h / 2, 0);
    if (SharedButton->DrawButton("Continue", w / 2 - MenuButtonWidth / 2, h - ContinueFromBottom, 0,
                                 0) == ButtonClicked) {
        // The profile starts at the last level when it is loaded next.
        WriteSlotProgress(CurrentSlot, LevelCount - 1);
        TSTARDUST_EMITTER::Clear();
        TBLOCKEXPLOSION_EMITTER::Clear();
        CurrentScreen = "Menu";
    }
    TSTARDUST_EMITTER::Draw();
    return 0;
}

int GAMEOVER_STATE::Update() {
    // Each Update picks one colour from StarColours and a random point on the screen for the new
    // particle.
    const char* colour = StarColours[plat::Rand(0, StarColourCount - 1)];
    // Star dust is drawn with the playfield offset; zero puts it at screen coordinates.
    SpriteBank->SetOffset(0, 0);
    TSTARDUST_EMITTER::EmitColour = colour;
    TSTARDUST_EMITTER::EmitX = static_cast<float>(plat::Rand(0, plat::DisplayWidth()));
    TSTARDUST_EMITTER::EmitY = static_cast<float>(plat::Rand(0, plat::DisplayHeight()));
    TSTARDUST_EMITTER::Emit(1);
    TSTARDUST_EMITTER::Update();
    return 0;
}
