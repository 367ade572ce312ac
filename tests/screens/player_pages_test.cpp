#include "screen_fixture.h"

namespace {

bool FrameDrewText(const plat::HeadlessBackend& hb, const std::string& text) {
    for (const auto& call : hb.lastFrame) {
        if (call.kind == plat::DrawCall::Kind::Text && call.image == text) return true;
    }
    return false;
}

TEST_F(ScreenTest, TypedNameKeepsTheFixedKeyOrderAndOneCharacterPerCall) {
    constexpr int Period = 190;
    const struct {
        const char* start;
        std::vector<int> keys;  // hit in the same frame
        const char* result;
    } cases[] = {
        {"", {'W', 'A'}, "A"},
        {"", {'W', 'X'}, "X"},  // W is tested after X, Y and Z
        {"", {'Z', '0'}, "Z"},
        {"", {'9', plat::KeySpace}, "9"},
        {"", {Period}, ""},
        {"AB", {plat::KeyBackspace}, "A"},
        {"", {plat::KeyBackspace}, ""},
        // A letter flushes every pending hit, Backspace of the same frame too.
        {"AB", {'C', plat::KeyBackspace}, "ABC"},
        {"ABCDEFGHIJK", {'L'}, "ABCDEFGHIJK"},
        {"ABCDEFGHIJK", {'L', plat::KeyBackspace}, "ABCDEFGHIJ"},
    };
    for (const auto& c : cases) {
        for (const int key : c.keys) hb->input.keyHits[key] = 1;
        EXPECT_EQ(ReadTypedText(c.start, PlayerNameMaxLength), c.result) << c.start;
        plat::FlushKeys();
    }
}

TEST_F(ScreenTest, CreatingAPlayerWritesTheProfileAtOnceAndStartsLevelOne) {
    InstallLevel(0, OnePushLevel());
    ClickMenuRow(0);  // "Play"
    ClickMenuRow(1);  // the free slot 1
    ASSERT_EQ(MenuPage, "Typename");
    Frame();
    EXPECT_TRUE(FrameDrewText(*hb, "."));  // the marker shows where typing goes
    HitKey(plat::KeyEnter);                // an empty name cannot be confirmed
    EXPECT_EQ(CurrentScreen, "Menu");
    for (const char c : std::string("BARTHOLOMEWS")) HitKey(c);
    EXPECT_EQ(TypedName, "BARTHOLOMEW");
    EXPECT_FALSE(FrameDrewText(*hb, "."));
    EXPECT_EQ(SlotText(1), "OnUse=0\r\nName=New Player\r\nOnLevel=0\r\nLevelHash=0\r\n");

    HitKey(plat::KeyEnter);
    EXPECT_EQ(CurrentScreen, "Game");
    EXPECT_EQ(CurrentSlot, 1);
    EXPECT_EQ(CurrentLevel, 0);
    EXPECT_EQ(BlocksLeft, 3);
    EXPECT_EQ(TypedName, "");
    EXPECT_EQ(MenuPage, "Typename");
    EXPECT_EQ(SlotText(1), "OnUse=1\r\nName=BARTHOLOMEW\r\nOnLevel=0\r\nLevelHash=" +
                               MakeLevelHash("BARTHOLOMEW", 0) + "\r\n");
    EXPECT_EQ(SlotText(0), "OnUse=0\r\nName=New Player\r\nOnLevel=0\r\nLevelHash=0\r\n");
}

TEST_F(ScreenTest, CreatingAPlayerInAFreeSlotWithAStrayLevelStillGivesALoadableSlot) {
    InstallLevel(0, OnePushLevel());
    WriteSetting(SlotFilePath(0), "OnLevel", "7");
    std::filesystem::remove(SlotFilePath(2));
    CreatePlayer(0, "EVE");
    TPLAYER::ResetLevelState();
    TGAMEOBJECT::ClearAll();
    CurrentScreen = "Menu";
    MenuPage = "Mainmenu";
    CreatePlayer(2, "MAX");
    EXPECT_EQ(CurrentScreen, "Game");
    EXPECT_TRUE(SlotLoadable(0));
    EXPECT_TRUE(SlotLoadable(2));
}

TEST_F(ScreenTest, DeletingEmptiesTheSlotToItsFourLineForm) {
    WriteNewPlayer(0, "ANNA");
    WriteNewPlayer(2, "CARL");
    WriteSetting(SlotFilePath(0), "LevHiscore0", "295");
    ClickMenuRow(0);  // "Play"
    ClickMenuRow(4);  // "Delete Player"
    ASSERT_EQ(MenuPage, "Deleteplayer");
    ClickMenuRow(1);  // a free slot has no button
    EXPECT_EQ(MenuPage, "Deleteplayer");
    ClickMenuRow(0);
    EXPECT_EQ(MenuPage, "Selectplayer");
    EXPECT_EQ(SlotText(0), "OnUse=0\r\nName=New Player\r\nOnLevel=0\r\nLevelHash=0\r\n");
    Frame();
    EXPECT_EQ(SlotNames[0], "New Player");
    EXPECT_EQ(SlotInUse[0], "0");
    EXPECT_EQ(SlotNames[2], "CARL");
}

TEST_F(ScreenTest, TamperedSlotsAreRefusedAndLeftUntouched) {
    InstallLevel(3, OnePushLevel());
    const std::vector<std::pair<std::string, std::string>> edits[] = {
        {{"OnLevel", "3"}},
        {{"Name", "ANNE"}},
        // A level the game does not have, even with a matching check text.
        {{"OnLevel", "30"}, {"LevelHash", MakeLevelHash("ANNA", 30)}},
    };
    for (const auto& edit : edits) {
        WriteNewPlayer(1, "ANNA");
        WriteSettings(SlotFilePath(1), edit);
        const std::string before = SlotText(1);
        hb->messages.clear();
        MenuPage = "Mainmenu";
        ClickMenuRow(0);  // "Play" reads the slot list
        ClickMenuRow(1);
        EXPECT_EQ(hb->messages, std::vector<std::string>{"Corrupted savefile!"});
        EXPECT_EQ(CurrentScreen, "Menu");
        EXPECT_EQ(MenuPage, "Selectplayer");
        EXPECT_EQ(SlotText(1), before);
    }
}

TEST_F(ScreenTest, SelectPlayerReadsTheSlotFilesOnceWhenEntered) {
    ClickMenuRow(0);  // "Play"
    Frame();          // Select Player shows, with the slots read
    WriteNewPlayer(1, "LATE");
    ClickMenuRow(0);  // free slot 0: Typename
    ClickMenuRow(3);  // "Cancel" back to Select Player, without reading again
    EXPECT_EQ(MenuPage, "Selectplayer");
    EXPECT_EQ(SlotNames[1], "New Player");
    ClickMenuRow(5);  // "Back"
    ClickMenuRow(0);  // "Play"
    Frame();
    EXPECT_EQ(SlotNames[1], "LATE");
}

}  // namespace
