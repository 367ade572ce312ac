// The instructions page of the menu: the controls and the rules in ten lines.
#include "platform/platform.h"
#include "screens/menu_state.h"
#include "widgets/button.h"

namespace {

// One line of the page, drawn with its top-left at (TextX, y).
struct InstructionLine {
    int y;
    const char* text;
};

// Lines step 30 pixels down, except 25 after "Basics:" and a 60-pixel gap between the two sections
// (265 to 325). All of them fall inside the dark panel, which runs from 150 to 525.
const InstructionLine InstructionLines[] = {
    {150, "Basics:"},
    {175, "-You control 2 ladybirds called 'Pimsy' and 'Narla'"},
    {205, "-To move your current ladybird you can either click arrow icon or use ARROWKEYS"},
    {235, "-When ever you make a mistake click 'Undo' button or push BACKSPACE"},
    {265, "-You can switch between ladybirds by clicking 'Switch Player' button or press ENTER"},
    {325, "Game play:"},
    {355, "-Your goal is to clear a level from all colored blocks"},
    {385, "-To clear these blocks you must 'link' at least 3 of the same color"},
    {415, "-There are 5 normal colors and jokers which can act as any of normal colors"},
    {445, "-There are 3 types of blocks: Light, Heavy and Locked"},
};

constexpr const char* ClosingLine = "Stuck? The README that came with the game has help";
constexpr int ClosingLineY = 500;
constexpr int TextX = 15;

}  // namespace

// Draws a 30% black panel, then the lines in pale blue, then the closing line centred. A centred
// "Back to main" button sits 50 pixels above the bottom edge, and its click switches the page for
// the next Draw.
int MENU_STATE::DrawInstructions() {
    const int w = plat::DisplayWidth();
    plat::SetAlpha(0.3f);
    plat::SetColor(0, 0, 0);
    plat::DrawRect(5, 150, w - 10, 375);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1.0f);

    plat::SetColor(225, 225, 255);
    for (const auto& line : InstructionLines) plat::DrawText(line.text, TextX, line.y);
    plat::DrawText(ClosingLine, w / 2 - plat::TextWidth(ClosingLine) / 2, ClosingLineY);

    plat::SetColor(255, 255, 255);
    // A width and height of 0 make the shared button use its own size.
    if (SharedButton->DrawButton("Back to main", w / 2 - MenuButtonWidth / 2,
                                 plat::DisplayHeight() - 50, 0, 0) == ButtonClicked) {
        MenuPage = "Mainmenu";
    }
    return 0;
}
