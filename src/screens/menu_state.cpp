/*
 * Runs the menu screen. Update advances the upper cloud offset and the logo's pulse once per
 * frame. Draw paints the clouds, the logo at its current scale and the credit line, then hands
 * over to the page named by MenuPage. The pages lay themselves out through DrawMenuTitle and
 * DrawMenuButton, and a click changes MenuPage for the next frame. SlotListStale makes the slot
 * files be read once, on the first frame of Select Player after any page outside the profile
 * pages.
 */
#include "screens/menu_state.h"

#include "app/application.h"
#include "media/sprite_bank.h"
#include "platform/platform.h"
#include "screens/cloud_layers.h"
#include "screens/save_slots.h"
#include "widgets/button.h"
#include "widgets/label.h"

// A name matching no page draws only the background, logo and credit line.
std::string MenuPage = "Mainmenu";
int MenuCloudOffset = 0;
float LogoScale = 1.0f;
int LogoGrowing = 1;
int MenuTitleY = 195;
int MenuFirstRowY = 225;
// Row n is at 225 + n * 50, so "Back" in row 5 sits at 475.
int MenuRowSpacing = 50;

namespace {

constexpr float UpperCloudAlpha = 0.45f;
constexpr int LogoY = 65;
constexpr float LogoStep = 0.002f;
constexpr float LogoLargest = 1.1f;
constexpr float LogoSmallest = 0.9f;
constexpr float CreditScale = 0.8f;

}  // namespace

void DrawMenuTitle(const std::string& title) {
    DrawLabel(title, plat::DisplayWidth() / 2 - plat::TextWidth(title) / 2, MenuTitleY);
}

int DrawMenuButton(const std::string& caption, int row) {
    // Centred on the shared button's own width, which is also the width DrawButton uses for a 0
    // argument.
    const float x = plat::DisplayWidth() / 2 - SharedButton->Width / 2;
    return SharedButton->DrawButton(caption, x, MenuFirstRowY + row * MenuRowSpacing, 0, 0);
}

int MENU_STATE::Draw() {
    const int w = plat::DisplayWidth();
    const int h = plat::DisplayHeight();
    DrawLowerClouds();
    plat::SetAlpha(UpperCloudAlpha);
    DrawUpperClouds(MenuCloudOffset);
    plat::SetAlpha(1.0f);

    plat::SetScale(LogoScale, LogoScale);
    // Without a "Logo" sprite the logo is skipped and the rest still draws.
    if (auto logo = SpriteBank->Find("Logo")) plat::DrawImage(logo->Image, w / 2, LogoY, 0);
    plat::SetScale(1.0f, 1.0f);

    plat::SetScale(CreditScale, CreditScale);
    plat::DrawText(CreditLine, w - plat::TextWidth(CreditLine) + 25, h - 30);
    plat::SetScale(1.0f, 1.0f);

    // Pages outside the profile pages mark the slot list stale, so that entering
    // Select Player from any of them reads the slot files once.
    static const struct {
        const char* name;
        int (*draw)();
    } otherPages[] = {{"Mainmenu", DrawMainMenu},    {"Instructions", DrawInstructions},
                      {"Options", DrawOptions},      {"Music", DrawMusic},
                      {"Sounds", DrawSounds},        {"DisplayMode", DrawDisplayMode},
                      {"Resolution", DrawResolution}};
    // The flag is set after the page has drawn, so a page that switches to Select Player still
    // triggers the read on the next frame.
    for (const auto& page : otherPages) {
        if (MenuPage == page.name) {
            page.draw();
            SlotListStale = 1;
            return 0;
        }
    }
    // The profile pages leave SlotListStale as they find it, apart from what they set themselves.
    if (MenuPage == "Selectplayer") {
        if (SlotListStale != 0) {
            SlotListStale = 0;
            ReadSlotList();
        }
        DrawSelectPlayer();
    } else if (MenuPage == "Typename") {
        DrawTypeName();
    } else if (MenuPage == "Deleteplayer") {
        DrawDeletePlayer();
    }
    return 0;
}

int MENU_STATE::Update() {
    MenuCloudOffset += 1;
    // The offset wraps to 0 on reaching CloudPitch.
    if (MenuCloudOffset >= CloudPitch) MenuCloudOffset = 0;
    // With steps of 0.002, scale 1.0 passes 1.1 after about 51 frames, then falls below 0.9 after
    // about 100 more.
    if (LogoGrowing == 1) {
        LogoScale += LogoStep;
        if (LogoScale > LogoLargest) LogoGrowing = 0;
    } else {
        LogoScale -= LogoStep;
        if (LogoScale < LogoSmallest) LogoGrowing = 1;
    }
    return 0;
}

int MENU_STATE::DrawMainMenu() {
    DrawMenuTitle("Main-Menu");
    if (DrawMenuButton("Play", 0) == ButtonClicked) MenuPage = "Selectplayer";
    if (DrawMenuButton("Options", 1) == ButtonClicked) MenuPage = "Options";
    if (DrawMenuButton("Instructions", 2) == ButtonClicked) MenuPage = "Instructions";
    // Row 3 stays empty so that "Quit" stands apart.
    if (DrawMenuButton("Quit", 4) == ButtonClicked) CurrentScreen = "Quit";
    return 0;
}
