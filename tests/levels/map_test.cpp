// The map builder: the binary level format, the creation order, the camera,
// and level files that are damaged in every way we could think of.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "levels/map.h"
#include "media/sprite_bank.h"
#include "playfield/ladybird.h"
#include "playfield/playfield_fixture.h"
#include "screens/play_state.h"

namespace {

// Cells per layer: 45 columns of 30 rows.
constexpr size_t LayerSize = 45 * 30;
// The length field, the value after the title and three layers, with no title units.
constexpr size_t EmptyFileSize = 4058;

// Appends the value as four little endian bytes, the integer layout the level file uses.
void PutInt32(std::string& bytes, std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A file with the given title length field, title codes and layers.
std::string RawLevel(std::int32_t titleLength, int titleCodes, const std::string& layers) {
    // The length field and the number of codes written are independent, so files whose length
    // disagrees with their content can be built.
    std::string bytes;
    PutInt32(bytes, titleLength);
    for (int i = 0; i < titleCodes; ++i) PutInt32(bytes, 'A' + i);
    PutInt32(bytes, 12345);  // ignored
    return bytes + layers;
}

std::string Layers() {
    return std::string(3 * LayerSize, '\0');
}
// Layer 0 holds floors, 1 walls and 2 objects. Within a layer a cell sits at column * 30 + row, so
// wall (10, 5) is byte 1350 + 305.
char& Cell(std::string& layers, int layer, int column, int row) {
    return layers[layer * LayerSize + column * 30 + row];
}

// Lists the built objects as Kind_Colour in creation order.
std::vector<std::string> KindsAndColours() {
    std::vector<std::string> out;
    for (const GameObjectRef& o : GameObjects) out.push_back(o->Kind + "_" + o->Colour);
    return out;
}

// Replaces the last session with a new one, so the objects and the camera come only from these
// bytes.
ReplaySession& Build(const std::string& bytes) {
    LastSession() = std::make_unique<ReplaySession>();
    LastSession()->LoadBytes(bytes);
    return *LastSession();
}

TEST(MapBuilder, EmptyFileBuildsTwoLadybirdsAndCentresTheCamera) {
    const std::string bytes = RawLevel(0, 0, Layers());
    ASSERT_EQ(bytes.size(), EmptyFileSize);
    Build(bytes);
    EXPECT_EQ(KindsAndColours(), (std::vector<std::string>{"Player_Pimsy", "Player_Narla"}));
    for (const GameObjectRef& o : GameObjects) EXPECT_TRUE(o->X == 0 && o->Y == 0);
    // With no walls the camera offset is 400, 300. The next test shows how walls move it.
    EXPECT_EQ(SpriteBank->OffsetX, 400);
    EXPECT_EQ(SpriteBank->OffsetY, 300);
    EXPECT_EQ(BlocksLeft, 0);
}

TEST(MapBuilder, CameraLooksAtOneAndAHalfTimesTheWalledArea) {
    std::string layers = Layers();
    Cell(layers, 1, 20, 3) = 5;
    Cell(layers, 1, 2, 14) = 16;
    Build(RawLevel(0, 0, layers));
    // Each limit is the furthest wall's column or row times one and a half: 20 * 1.5 = 30 and 14 *
    // 1.5 = 21.
    EXPECT_EQ(TMAP::MaxWallColumn, 30);
    EXPECT_EQ(TMAP::MaxWallRow, 21);
    // The offset centres that area with 32-pixel cells: 400 - 30 * 32 / 2 = -80 and 300 - 21 * 32
    // / 2 = -36.
    EXPECT_EQ(SpriteBank->OffsetX, -80);
    EXPECT_EQ(SpriteBank->OffsetY, -36);
}

TEST(MapBuilder, EveryCodeMakesItsObjectAndOthersMakeNothing) {
    const char* expected[24] = {
        "",
        "LightColorBlock_Green",
        "LightColorBlock_Purple",
        "LightColorBlock_Red",
        "LightColorBlock_Yellow",
        "LightColorBlock_Joker",
        "HeavyColorBlock_Blue",
        "HeavyColorBlock_Green",
        "HeavyColorBlock_Purple",
        "HeavyColorBlock_Red",
        "HeavyColorBlock_Yellow",
        "HeavyColorBlock_Joker",
        "LockedColorBlock_Blue",
        "LockedColorBlock_Green",
        "LockedColorBlock_Purple",
        "LockedColorBlock_Red",
        "LockedColorBlock_Yellow",
        "LockedColorBlock_Joker",
        "Diamond_Teal",
        "Diamond_White",
        "Diamond_Orange",
        "",
        "",
        "LightColorBlock_Blue",
    };
    // Every byte value is tried at column 3, row 4. Codes 21 and 22 only mark ladybird starts, and
    // codes from 24 up make nothing, leaving just the two ladybirds.
    for (int code = 0; code < 256; ++code) {
        std::string layers = Layers();
        Cell(layers, 2, 3, 4) = static_cast<char>(code);
        Build(RawLevel(0, 0, layers));
        const std::string made = code < 24 ? expected[code] : "";
        const size_t objects = made.empty() ? 2 : 3;
        ASSERT_EQ(GameObjects.size(), objects) << code;
        if (made.empty()) continue;
        // Ladybirds are created last, so the new object is first.
        EXPECT_EQ(GameObjects[0]->Kind + "_" + GameObjects[0]->Colour, made);
        // Cells are 32 pixels: column 3 is x 96 and row 4 is y 128.
        EXPECT_EQ(GameObjects[0]->X, 96);
        EXPECT_EQ(GameObjects[0]->Y, 128);
        // Only colour blocks count toward BlocksLeft; diamonds do not.
        EXPECT_EQ(BlocksLeft, made.find("ColorBlock") != std::string::npos ? 1 : 0);
    }
}

TEST(MapBuilder, FloorAndWallBytesOutsideTheirRangeMakeNothing) {
    std::string layers = Layers();
    Cell(layers, 0, 0, 0) = 1;
    Cell(layers, 0, 0, 1) = 2;
    Cell(layers, 0, 0, 2) = static_cast<char>(255);
    Cell(layers, 1, 1, 0) = 12;
    Cell(layers, 1, 1, 1) = 17;
    Cell(layers, 1, 1, 2) = 0;
    Build(RawLevel(0, 0, layers));
    // Floor byte 1 and wall code 12 build objects, while floor bytes 2 and 255 and wall codes 17
    // and 0 are skipped.
    EXPECT_EQ(KindsAndColours(), (std::vector<std::string>{"Floor_Neutral", "Wall_12_Neutral",
                                                           "Player_Pimsy", "Player_Narla"}));
}

TEST(MapBuilder, CreatesFloorsWallsObjectsInColumnOrderThenLadybirds) {
    // Text rows are level rows: '@' is at column 0, row 1, and '&' at column 1, row 2.
    ReplaySession& s = Session("#t.\n@b#\n.&.");
    (void)s;
    std::vector<std::string> order;
    for (const GameObjectRef& o : GameObjects) {
        order.push_back(o->Kind.substr(0, 4) + std::to_string(static_cast<int>(o->X) / 32) +
                        std::to_string(static_cast<int>(o->Y) / 32));
    }
    // Each entry is the kind's first four letters, then the column, then the row. All floors come
    // first, column by column and down each column, then the walls, then the objects, then the
    // ladybirds. The cells under the ladybirds have floors.
    EXPECT_EQ(order, (std::vector<std::string>{"Floo01", "Floo02", "Floo10", "Floo11", "Floo12",
                                               "Floo20", "Floo22", "Wall00", "Wall21", "Diam10",
                                               "Ligh11", "Play01", "Play12"}));
}

TEST(MapBuilder, TheLaterStartCellOfALadybirdWins) {
    std::string layers = Layers();
    // Pimsy's start appears at (5, 1) and at (2, 7). Column order reads column 2 first, so (5, 1)
    // is read later and wins, giving x 160 and y 32 even though it is the higher row.
    Cell(layers, 2, 5, 1) = 21;
    Cell(layers, 2, 2, 7) = 21;
    Cell(layers, 2, 9, 0) = 22;
    Build(RawLevel(0, 0, layers));
    EXPECT_EQ(Find("Player", "Pimsy")->X, 160);
    EXPECT_EQ(Find("Player", "Pimsy")->Y, 32);
    EXPECT_EQ(Find("Player", "Narla")->X, 288);
}

TEST(MapBuilder, TitleLengthsAreSkippedSafely) {
    std::string layers = Layers();
    Cell(layers, 2, 1, 1) = 3;  // a red block
    // A negative length, down to INT32_MIN, reads as an empty title, so the layers follow at
    // offset 8. A length past the end of the file leaves no layers to read, but the two ladybirds
    // are still built.
    struct Case {
        std::int32_t length;
        int codes;
        bool blockMade;
    } cases[] = {
        {8, 8, true},            // 36 bytes before the layers' ignored value
        {0, 0, true},            //
        {-5, 0, true},           // negative: an empty title, nothing follows
        {1000000, 8, false},     // longer than the file: nothing beyond it is read
        {0x7FFFFFFF, 0, false},  // the largest length
        {INT32_MIN, 0, true},    // the smallest
    };
    for (const Case& c : cases) {
        Build(RawLevel(c.length, c.codes, layers));
        EXPECT_EQ(Find("LightColorBlock", "Red") != nullptr, c.blockMade) << c.length;
        EXPECT_EQ(GameObjects.size(), c.blockMade ? 3u : 2u) << c.length;
    }
}

TEST(MapBuilder, ATruncatedFileBuildsWhatItHolds) {
    std::string layers = Layers();
    for (int c = 0; c < 45; ++c) Cell(layers, 0, c, 0) = 1;  // floors along row 0
    Cell(layers, 1, 10, 5) = 7;
    Cell(layers, 2, 44, 29) = 19;  // the very last byte: a white diamond
    const std::string whole = RawLevel(2, 2, layers);
    // Four bytes of length, two units of four bytes each, and the value after the title put the
    // first layer at byte 16.
    const size_t layersAt = 16;
    // 31 floor bytes cover column 0's 30 rows plus (1, 0), giving 2 floors. The wall at (10, 5) is
    // byte 10 * 30 + 5 of the wall layer, so the length must go one byte past that offset. The
    // diamond is the file's final byte.
    struct Case {
        size_t length;
        size_t floors, walls, diamonds;
    } cases[] = {
        {0, 0, 0, 0},
        {3, 0, 0, 0},
        {9, 0, 0, 0},
        {layersAt, 0, 0, 0},
        {layersAt + 31, 2, 0, 0},
        {layersAt + LayerSize, 45, 0, 0},
        {layersAt + LayerSize + 10 * 30 + 5, 45, 0, 0},
        {layersAt + LayerSize + 10 * 30 + 6, 45, 1, 0},
        {whole.size() - 1, 45, 1, 0},
        {whole.size(), 45, 1, 1},
    };
    for (const Case& c : cases) {
        // Recording is switched on for each case, so only the lines of this build are counted.
        plat::RecordDebugLog(true);
        Build(whole.substr(0, c.length));
        size_t floors = 0, walls = 0, diamonds = 0;
        for (const GameObjectRef& o : GameObjects) {
            floors += o->Kind == "Floor";
            walls += o->Kind == "Wall_7";
            diamonds += o->Kind == "Diamond";
        }
        EXPECT_EQ(floors, c.floors) << c.length;
        EXPECT_EQ(walls, c.walls) << c.length;
        EXPECT_EQ(diamonds, c.diamonds) << c.length;
        // Even an empty file still builds Narla.
        EXPECT_EQ(Find("Player", "Narla") != nullptr, true) << c.length;
        // A short file logs exactly one line; a whole file logs none.
        EXPECT_EQ(plat::RecordedDebugLog().size(), c.length < whole.size() ? 1u : 0u) << c.length;
        plat::RecordDebugLog(false);
    }
}

TEST(MapBuilder, AMissingFileShowsTheMessageAndBuildsNothing) {
    ReplaySession& s = Build("");
    // Drops the objects of the empty build, so the check sees that LoadLevel adds none.
    TGAMEOBJECT::ClearAll();
    // A known camera offset shows that a missing file leaves it unchanged.
    SpriteBank->SetOffset(7, 9);
    TMAP::LoadLevel("99.dat", 0);
    ASSERT_EQ(s.Backend().messages.size(), 1u);
    EXPECT_EQ(s.Backend().messages[0], "Level named '99.dat' doesent exist");
    EXPECT_TRUE(GameObjects.empty());
    EXPECT_EQ(SpriteBank->OffsetX, 7);
    EXPECT_EQ(SpriteBank->OffsetY, 9);
}

TEST(MapBuilder, LoadsFromTheLevelFoldersByBareName) {
    namespace fs = std::filesystem;
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / "pimsy_map_test";
    // Both folders hold a 3.dat with a different block at (0, 0), so the kind built shows which
    // folder was read.
    fs::create_directories(dir / "Media/Levels");
    fs::create_directories(dir / "Media/User Levels");
    std::string layers = Layers();
    Cell(layers, 2, 0, 0) = 23;
    auto write = [](const fs::path& path, const std::string& bytes) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    write(dir / "Media/Levels/3.dat", RawLevel(0, 0, layers));
    Cell(layers, 2, 0, 0) = 6;
    write(dir / "Media/User Levels/3.dat", RawLevel(0, 0, layers));
    // LoadLevel gets a bare name, so the working directory moves to the temporary folder and is
    // restored at the end.
    fs::current_path(dir);
    ReplaySession& s = Build("");
    TGAMEOBJECT::ClearAll();
    TMAP::LoadLevel("3.dat", 0);
    EXPECT_EQ(GameObjects[0]->Kind, "LightColorBlock");
    TGAMEOBJECT::ClearAll();
    // A second argument of 1 reads from User Levels, and 0 reads from Levels.
    TMAP::LoadLevel("3.dat", 1);
    EXPECT_EQ(GameObjects[0]->Kind, "HeavyColorBlock");
    EXPECT_TRUE(s.Backend().messages.empty());
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
