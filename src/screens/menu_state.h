// The menu screen: animated clouds, the pulsing logo, the credit line and one page
// at a time, named by MenuPage. Pages are immediate-mode: each is straight-line code
// that draws its buttons and acts on the click in the same call.
#pragma once

#include <string>

class MENU_STATE {
  public:
    static int Draw();
    static int Update();
    static int DrawMainMenu();
    static int DrawOptions();
    static int DrawMusic();
    static int DrawSounds();
    static int DrawDisplayMode();
    static int DrawResolution();
    static int DrawSelectPlayer();
    static int DrawTypeName();
    static int DrawDeletePlayer();
    static int DrawInstructions();
};

extern std::string MenuPage;
extern int MenuCloudOffset;  // 0..255, shift of the upper cloud layer
extern float LogoScale;
extern int LogoGrowing;  // 1 while LogoScale rises
extern int MenuTitleY;
extern int MenuFirstRowY;
extern int MenuRowSpacing;

// The one short line in the lower right corner of the menu.
inline constexpr const char* CreditLine = "Made with love by two ladybirds";

// Page layout shared by every menu page: a centred title and centred buttons of
// the default size, one per row.
void DrawMenuTitle(const std::string& title);
// Draws and polls the button of the row; returns its ButtonState (2 = clicked).
int DrawMenuButton(const std::string& caption, int row);

// Closes the display and opens it in the given mode (depth 0 = window). When that
// mode cannot be opened the previous one is opened again and false is returned.
bool ReopenDisplay(int width, int height, int depth);
