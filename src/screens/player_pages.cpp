#include "screens/player_pages.h"

#include <string_view>

#include "app/application.h"
#include "app/settings_file.h"
#include "levels/map.h"
#include "platform/platform.h"
#include "screens/game_state.h"
#include "screens/menu_state.h"
#include "screens/play_state.h"
#include "screens/save_slots.h"
#include "widgets/button.h"
#include "widgets/label.h"

std::string TypedName;

namespace {

// The keys of the name entry in the order they are tested: W comes after X, Y
// and Z. Their key codes are the characters they add.
constexpr std::string_view NameKeyOrder = "ABCDEFGHIJKLMNOPQRSTUVXYZW0123456789 ";

// Hands over from the menu to the game screen, which fades the built level in.
void StartGame() {
    CurrentLevel = BestLevel;
    FadeAlpha = 1.0f;
    FadeState = 1;
    CurrentScreen = "Game";
    plat::PauseChannel(App.MusicChannel);
}

void LoadProfile(int slot) {
    plat::FlushMouse();
    plat::FlushKeys();
    const std::string path = SlotFilePath(slot);
    BestLevel = ReadSettingInt(path, "OnLevel");
    const std::string stored = ReadSettingString(path, "LevelHash");
    // A level outside the game never comes from the game itself: such a slot is
    // refused like any other tampered one.
    const bool levelExists = BestLevel >= 0 && BestLevel < LevelCount;
    if (!levelExists || !CheckLevelHash(stored, SlotNames[slot], BestLevel)) {
        plat::Notify("Corrupted savefile!");
        return;
    }
    TMAP::LoadLevel(LevelFileName(BestLevel), 0);
    StartGame();
}

}  // namespace

std::string ReadTypedText(const std::string& text, int maxLength) {
    std::string result = text;
    if (static_cast<int>(result.size()) < maxLength) {
        for (const char key : NameKeyOrder) {
            if (plat::KeyHit(key) != 0) {
                result += key;
                plat::FlushKeys();
                break;
            }
        }
    }
    if (plat::KeyHit(plat::KeyBackspace) != 0) {
        if (!result.empty()) result.pop_back();
        plat::FlushKeys();
    }
    return result;
}

int MENU_STATE::DrawSelectPlayer() {
    DrawMenuTitle("Select Player");
    for (int i = 0; i < SlotCount; ++i) {
        if (DrawMenuButton(SlotNames[i], i) != ButtonClicked) continue;
        CurrentSlot = i;
        if (SlotInUse[i] == "0") {
            MenuPage = "Typename";
        } else {
            LoadProfile(i);
        }
    }
    // Row SlotCount stays empty.
    if (DrawMenuButton("Delete Player", SlotCount + 1) == ButtonClicked) MenuPage = "Deleteplayer";
    if (DrawMenuButton("Back", SlotCount + 2) == ButtonClicked) MenuPage = "Mainmenu";
    return 0;
}

int MENU_STATE::DrawTypeName() {
    const int w = plat::DisplayWidth();
    DrawMenuTitle("Enter Your Name");
    TypedName = ReadTypedText(TypedName, PlayerNameMaxLength);

    const int fieldWidth = plat::TextWidth("AAAAAAAAAA");
    plat::SetColor(100, 100, 100);
    plat::SetAlpha(0.2f);
    plat::DrawRect(w / 2 - fieldWidth / 2 - 25, MenuFirstRowY, fieldWidth + 50,
                   3 * plat::TextWidth("A"));
    plat::SetAlpha(1.0f);
    plat::SetColor(255, 255, 255);
    const float nameX = w / 2 - plat::TextWidth(TypedName) / 2;
    const float nameY = MenuFirstRowY + plat::TextHeight("A") / 2;
    DrawLabel(TypedName, nameX, nameY);
    // While nothing is typed, a dot marks where the name will appear.
    if (TypedName.empty()) DrawLabel(".", nameX, nameY);

    const bool clicked = DrawMenuButton("Ok", 2) == ButtonClicked;
    if ((clicked || plat::KeyHit(plat::KeyEnter) != 0) && !TypedName.empty()) {
        plat::FlushMouse();
        plat::FlushKeys();
        BestLevel = 0;
        TMAP::LoadLevel(LevelFileName(BestLevel), 0);
        WriteNewPlayer(CurrentSlot, TypedName);
        TypedName.clear();
        SlotListStale = 1;
        StartGame();
    }
    if (DrawMenuButton("Cancel", 3) == ButtonClicked) {
        TypedName.clear();
        MenuPage = "Selectplayer";
    }
    return 0;
}

int MENU_STATE::DrawDeletePlayer() {
    DrawMenuTitle("Delete Player");
    for (int i = 0; i < SlotCount; ++i) {
        if (SlotInUse[i] == "0") continue;
        if (DrawMenuButton(SlotNames[i], i) != ButtonClicked) continue;
        plat::FlushMouse();
        plat::FlushKeys();
        EmptySlot(i);
        ReadSlotList();
        BestLevel = 0;
        SlotListStale = 1;
        MenuPage = "Selectplayer";
    }
    if (DrawMenuButton("Cancel", SlotCount + 1) == ButtonClicked) MenuPage = "Selectplayer";
    return 0;
}
