/*
 * Tests the level text format against the binary level layout. ParseLevelText turns a map of cell
 * characters, plus optional title and wall lines, into LevelData's floor, wall and object layers.
 * EncodeLevel and DecodeLevel convert LevelData to and from bytes, and LevelToText writes it back
 * as text. Most tests parse the EveryCell level first, then check its layers, its bytes or the
 * round trip between the three forms. The others feed broken text, foreign layer combinations or
 * short byte strings and check the messages that come back.
 */
#include <gtest/gtest.h>

#include <string>

#include "levels/level_text.h"

namespace {

// Uses each cell character once. The blank line and the lone '#' below it put a wall with no
// neighbours at column 3, row 7, and the wall line sets the corner at (0, 0) to a code other than
// its joined one.
const char* const EveryCell =
    "; every cell character once\n"
    "title Garden Path \xC3\xA9\xF0\x9F\x90\x9E\n"
    "map\n"
    "#########\n"
    "#.bgpryj#\n"
    "#BGPRYJ #\n"
    "#123456.#\n"
    "#two@&..#\n"
    "#########\n"
    "\n"
    "   #\n"
    "end\n"
    "wall 0 0 5\n";

// Reports a parse failure through EXPECT but still returns an empty LevelData, so the calling test
// goes on and shows its own mismatches.
LevelData MustParse(const std::string& text) {
    std::string error;
    auto level = ParseLevelText(text, &error);
    EXPECT_TRUE(level.has_value()) << error;
    return level.value_or(LevelData{});
}

TEST(LevelText, CompilesEveryCellToItsLayerBytes) {
    const LevelData level = MustParse(EveryCell);
    EXPECT_EQ(level.title, "Garden Path \xC3\xA9\xF0\x9F\x90\x9E");
    struct Case {
        int column, row, floor, object;
    };
    // Columns count from the left and rows from the first map line. A space such as (7, 2) has
    // neither floor nor object, while '.' is a floor with object 0. Lower case letters give 23 and
    // 1 to 5, upper case 6 to 11, digits 12 to 17, and the three diamond letters and the two start
    // markers give 18 to 22.
    const Case cases[] = {
        {1, 1, 1, 0},  {2, 1, 1, 23}, {3, 1, 1, 1},  {4, 1, 1, 2},  {5, 1, 1, 3},
        {6, 1, 1, 4},  {7, 1, 1, 5},  {1, 2, 1, 6},  {2, 2, 1, 7},  {3, 2, 1, 8},
        {4, 2, 1, 9},  {5, 2, 1, 10}, {6, 2, 1, 11}, {7, 2, 0, 0},  {1, 3, 1, 12},
        {2, 3, 1, 13}, {3, 3, 1, 14}, {4, 3, 1, 15}, {5, 3, 1, 16}, {6, 3, 1, 17},
        {1, 4, 1, 18}, {2, 4, 1, 19}, {3, 4, 1, 20}, {4, 4, 1, 21}, {5, 4, 1, 22},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(level.floor[c.column][c.row], c.floor) << c.column << "," << c.row;
        EXPECT_EQ(level.object[c.column][c.row], c.object) << c.column << "," << c.row;
        // Open cells carry no wall code.
        EXPECT_EQ(level.wall[c.column][c.row], 0);
    }
    // On its own this corner would join right and down, 2 + 4 = 6, so reading 5 shows that the
    // wall line takes precedence.
    EXPECT_EQ(level.wall[0][0], 5);   // explicit
    // Joined codes add 1 for a wall above, 2 to the right, 4 below and 8 to the left: walls on
    // both sides give 8 + 2 = 10.
    EXPECT_EQ(level.wall[4][0], 10);  // left and right
    EXPECT_EQ(level.wall[8][0], 12);  // down and left: top right corner
    EXPECT_EQ(level.wall[0][2], 5);   // up and down
    EXPECT_EQ(level.wall[8][5], 9);   // up and left: bottom right corner
    EXPECT_EQ(level.wall[3][7], 16);  // alone
    // Wall cells get no floor.
    EXPECT_EQ(level.floor[0][0], 0);
}

TEST(LevelText, AutoWallCodeCoversTheSixteenCombinations) {
    for (int mask = 0; mask < 16; ++mask) {
        // The four flags follow the bit order above. A wall with no neighbour gets 16 rather than
        // 0, so every wall keeps a nonzero code.
        const int code = AutoWallCode(mask & 1, mask & 2, mask & 4, mask & 8);
        EXPECT_EQ(code, mask == 0 ? 16 : mask);
    }
}

TEST(LevelText, BinaryLayoutAndRoundTrips) {
    const LevelData level = MustParse(EveryCell);
    const std::string bytes = EncodeLevel(level);
    const std::size_t units = 15;  // "Garden Path é" is 13 units, the ladybird a surrogate pair
    // An empty level is 4058 bytes: a 4-byte title length, a 4-byte value after the title, and
    // three 45 x 30 layers of one byte per cell. Each title unit adds 4 bytes.
    ASSERT_EQ(bytes.size(), 4058 + 4 * units);
    // Integers are little endian, so the unit count sits in the low byte at offset 0.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), units);
    EXPECT_EQ(bytes[4], 'G');
    // Offset 4 + 4 * i is the low byte of title unit i.
    EXPECT_EQ(static_cast<unsigned char>(bytes[4 + 4 * 12]), 0xE9);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4 + 4 * 13 + 1]), 0xD8);  // high surrogate
    // The layers start after the length, the units and the value after the title. The floor, wall
    // and object layers follow in that order, each stored column by column with 30 bytes per
    // column.
    const std::size_t layers = 8 + 4 * units;
    // Object layer, column 2, row 1: the 'b' of the map.
    EXPECT_EQ(static_cast<unsigned char>(bytes[layers + 1350 * 2 + 2 * 30 + 1]), 23);  // light blue
    EXPECT_EQ(static_cast<unsigned char>(bytes[layers + 1350 + 0]), 5);  // wall (0, 0)

    std::string error;
    auto decoded = DecodeLevel(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(EncodeLevel(*decoded), bytes);
    const std::string text = LevelToText(*decoded);
    EXPECT_EQ(text.find("warning"), std::string::npos) << text;
    EXPECT_NE(text.find("wall 0 0 5\n"), std::string::npos) << text;
    // Only a wall whose code differs from its joined one gets a wall line.
    EXPECT_EQ(text.find("wall 4 0"), std::string::npos) << "automatic codes are not written";
    EXPECT_EQ(EncodeLevel(MustParse(text)), bytes);
    // Text written from a parsed level must read back to the same text, not only to the same
    // bytes.
    EXPECT_EQ(LevelToText(MustParse(text)), text);
}

TEST(LevelText, DecompilingForeignBinariesWarnsAndStaysReadable) {
    LevelData level;
    level.object[2][3] = 3;  // a red block without a floor
    level.wall[4][4] = 7;    // a wall with a floor and a block on it
    level.floor[4][4] = 1;
    level.object[4][4] = 9;
    level.object[5][5] = 200;
    level.reserved = 7;
    // LevelToText writes combinations the parser never produces with warnings, and the text must
    // still parse.
    const std::string text = LevelToText(level);
    for (const char* expected :
         {"column 2, row 3: an object without a floor", "column 4, row 4: a floor under a wall",
          "column 4, row 4: object 'R' on a wall", "object byte 200",
          "value after the title was 7"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Reading it back keeps what the text can express: the block without a floor gains one, and
    // the wall keeps its code but loses the block on it.
    const LevelData back = MustParse(text);
    EXPECT_EQ(back.object[2][3], 3);
    EXPECT_EQ(back.floor[2][3], 1);
    EXPECT_EQ(back.wall[4][4], 7);
    EXPECT_EQ(back.object[4][4], 0);
}

TEST(LevelText, ErrorsNameTheLineAndColumn) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Each message only has to start with the expected text. rfind at position 0 is a prefix test,
    // so any detail after it is allowed.
    const Case cases[] = {
        {"map\n#.x\nend\n", "line 2, column 3: unknown cell character 'x'"},
        {"map\n..\n", "line 1: the map has no 'end'"},
        {"title a\ntitle b\nmap\nend\n", "line 2: a second 'title' line"},
        {"title a\n", "the level has no 'map'"},
        {"map\nend\nmap\nend\n", "line 3: a second 'map'"},
        {"map\n" + std::string(46, '.') + "\nend\n",
         "line 2, column 46: a map row has more than 45"},
        {"map\nend\nwall 1 1 3\n", "line 3: the map has no wall '#' at column 1, row 1"},
        {"map\n#\nend\nwall 0 0 17\n", "line 4: wall code must be 1 to 16"},
        {"map\n#\nend\nwall 0 x 1\n", "line 4: expected 'wall <column> <row> <code>'"},
        {"map\n#\nend\nwall 45 0 1\n", "line 4: wall cell outside the 45 x 30 grid"},
        {"map\nend\nlevel 3\n", "line 3, column 1: unknown line 'level 3'"},
        {"title \xFF\nmap\nend\n", "line 1, column 7: the title is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseLevelText(c.text, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nwanted: " << c.error;
    }
    std::string rows = "map\n";
    for (int i = 0; i < 31; ++i) rows += ".\n";
    std::string error;
    EXPECT_FALSE(ParseLevelText(rows + "end\n", &error));
    EXPECT_EQ(error, "line 32: the map has more than 30 rows (or its 'end' is missing)");
}

TEST(LevelText, DecodeRejectsIncompleteFilesWithoutLargeAllocations) {
    std::string error;
    EXPECT_FALSE(DecodeLevel("", &error));
    // A default LevelData encodes to exactly the minimum size, so one byte less must fail.
    std::string bytes = EncodeLevel(LevelData{});
    ASSERT_EQ(bytes.size(), 4058u);
    EXPECT_TRUE(DecodeLevel(bytes, &error));
    EXPECT_FALSE(DecodeLevel(bytes.substr(0, 4057), &error));
    EXPECT_NE(error.find("ends before its three layers"), std::string::npos);
    // The bytes FF FF FF 7F read as 0x7FFFFFFF, far longer than the file.
    bytes[0] = bytes[1] = bytes[2] = '\xFF';
    bytes[3] = '\x7F';  // a title of two billion characters
    EXPECT_FALSE(DecodeLevel(bytes, &error));
    bytes[3] = '\xFF';  // a negative title length reads as an empty title
    auto level = DecodeLevel(bytes, &error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->title, "");
}

}  // namespace
