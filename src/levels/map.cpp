/*
 * Turns a binary level file into game objects. LoadLevel picks a folder, LoadLevelFile reads the
 * whole file, and BuildLevel walks it through LevelReader, which hands out bytes in order and
 * counts any shortfall. After the title come three 45 by 30 layers, each visited column by column:
 * floor cells, wall cells that also widen MaxWallColumn and MaxWallRow, and object cells looked up
 * in ObjectCodes. The two players are placed last, then the sprite bank offset is set from the
 * walled extent.
 */
#include "levels/map.h"

#include <algorithm>
#include <array>

#include "media/sprite_bank.h"
#include "platform/platform.h"
#include "playfield/colour_block.h"
#include "playfield/ladybird.h"
#include "playfield/still_objects.h"

namespace {

// A floor cell is made only for this exact code; any other floor byte leaves the cell bare.
constexpr std::uint8_t FloorCode = 1;
// Wall codes 1 to 16 become the pictures Wall_1 to Wall_16; 0 and anything above 16 make no wall.
constexpr std::uint8_t LastWallCode = 16;
// Ladybird start cells are recorded, not built. If a code appears more than once, the last cell in
// column order wins; if it never appears, that player starts at (0, 0).
constexpr std::uint8_t FirstLadybirdCode = 21;
constexpr std::uint8_t SecondLadybirdCode = 22;

enum class Made { Nothing, Light, Heavy, Locked, Diamond };
// One row per object code: the kind of block to create and the colour string handed to its Init.
struct ObjectCode {
    Made made;
    const char* colour;
};
// The object layer's codes 0..23; 21 and 22 are the ladybirds' start cells, and
// light blue came last, after them.
constexpr std::array<ObjectCode, 24> ObjectCodes{{
    {Made::Nothing, ""},     {Made::Light, "Green"},   {Made::Light, "Purple"},
    {Made::Light, "Red"},    {Made::Light, "Yellow"},  {Made::Light, "Joker"},
    {Made::Heavy, "Blue"},   {Made::Heavy, "Green"},   {Made::Heavy, "Purple"},
    {Made::Heavy, "Red"},    {Made::Heavy, "Yellow"},  {Made::Heavy, "Joker"},
    {Made::Locked, "Blue"},  {Made::Locked, "Green"},  {Made::Locked, "Purple"},
    {Made::Locked, "Red"},   {Made::Locked, "Yellow"}, {Made::Locked, "Joker"},
    {Made::Diamond, "Teal"}, {Made::Diamond, "White"}, {Made::Diamond, "Orange"},
    {Made::Nothing, ""},     {Made::Nothing, ""},      {Made::Light, "Blue"},
}};

// Reads the file front to back; past the end every byte reads as 0, so a short
// file builds what it holds.
class LevelReader {
  public:
    // Keeps a reference, so bytes must outlive the reader.
    explicit LevelReader(const std::string& bytes) : bytes_(bytes) {}

    // Each read past the end adds one to the shortfall, so ShortBy counts exactly the bytes that
    // were missing.
    std::uint8_t Byte() {
        if (pos_ >= bytes_.size()) {
            shortBy_++;
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    // Little-endian: the first byte is the lowest, so bytes 05 00 00 00 give 5 and FF FF FF FF
    // gives -1.
    std::int32_t Int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<std::int32_t>(value);
    }
    // Skips count bytes without reading them; never beyond the end.
    void Skip(std::uint64_t count) {
        // pos_ only grows up to the size, so left is the true number of remaining bytes.
        const std::uint64_t left = bytes_.size() - pos_;
        if (count > left) shortBy_ += count - left;
        pos_ += static_cast<size_t>(std::min(count, left));
    }
    std::uint64_t ShortBy() const { return shortBy_; }

  private:
    const std::string& bytes_;
    size_t pos_ = 0;
    std::uint64_t shortBy_ = 0;
};

// Creates an object of type T and initialises it at a pixel position with a colour or name string.
template <typename T>
void Make(float x, float y, const std::string& colour) {
    TGAMEOBJECT::Create<T>()->Init(x, y, colour);
}

}  // namespace

void TMAP::LoadLevel(const std::string& fileName, int fromUserLevels) {
    // Any nonzero flag selects the user folder. The result of the load is dropped, so a missing
    // file shows only the message.
    const std::string folder = fromUserLevels == 0 ? "Media/Levels/" : "Media/User Levels/";
    LoadLevelFile(folder + fileName, fileName);
}

bool TMAP::LoadLevelFile(const std::string& path, const std::string& shownName) {
    // Reset before reading, so a missing file leaves no extent from the previous level.
    MaxWallColumn = 0;
    MaxWallRow = 0;
    const auto bytes = plat::ReadWholeFile(path);
    if (!bytes) {
        plat::Notify("Level named '" + shownName + "' doesent exist");
        return false;
    }
    BuildLevel(*bytes);
    return true;
}

void TMAP::BuildLevel(const std::string& bytes) {
    MaxWallColumn = 0;
    MaxWallRow = 0;
    LevelReader in(bytes);
    // A title length of 3 skips 12 bytes; zero or a negative length skips nothing, and the
    // reserved value is read straight after.
    const std::int32_t titleLength = in.Int32();
    // The title is not used anywhere, so it is skipped rather than decoded.
    if (titleLength > 0) in.Skip(4 * static_cast<std::uint64_t>(titleLength));
    in.Int32();  // read and ignored

    // Cell (c, r) sits at (c * TileSize, r * TileSize) pixels, so column 2 row 5 is at (2 *
    // TileSize, 5 * TileSize).
    const auto tile = static_cast<float>(TileSize);
    for (int c = 0; c < LevelColumns; ++c) {
        for (int r = 0; r < LevelRows; ++r) {
            if (in.Byte() == FloorCode) Make<TFLOOR>(c * tile, r * tile, "Neutral");
        }
    }
    for (int c = 0; c < LevelColumns; ++c) {
        for (int r = 0; r < LevelRows; ++r) {
            const std::uint8_t code = in.Byte();
            if (code < 1 || code > LastWallCode) continue;
            auto wall = TGAMEOBJECT::Create<TWALL>();
            wall->Init(c * tile, r * tile, "Neutral");
            // The kind names the wall picture, so code 16 draws Wall_16, which is the file 0.dat.
            wall->Kind = "Wall_" + std::to_string(code);
            MaxWallColumn = std::max(MaxWallColumn, c);
            MaxWallRow = std::max(MaxWallRow, r);
        }
    }
    float firstX = 0.0f, firstY = 0.0f, secondX = 0.0f, secondY = 0.0f;
    for (int c = 0; c < LevelColumns; ++c) {
        for (int r = 0; r < LevelRows; ++r) {
            const std::uint8_t code = in.Byte();
            const float x = c * tile, y = r * tile;
            if (code == FirstLadybirdCode) {
                firstX = x;
                firstY = y;
                continue;
            }
            if (code == SecondLadybirdCode) {
                secondX = x;
                secondY = y;
                continue;
            }
            // Codes 24 to 255 fall outside the table and create nothing.
            if (code >= ObjectCodes.size()) continue;
            const ObjectCode& made = ObjectCodes[code];
            switch (made.made) {
                case Made::Light:
                    Make<TLIGHT_COLORBLOCK>(x, y, made.colour);
                    break;
                case Made::Heavy:
                    Make<THEAVY_COLORBLOCK>(x, y, made.colour);
                    break;
                case Made::Locked:
                    Make<TLOCKED_COLORBLOCK>(x, y, made.colour);
                    break;
                case Made::Diamond:
                    Make<TDIAMOND>(x, y, made.colour);
                    break;
                case Made::Nothing:
                    break;
            }
        }
    }
    // A short file is only logged; cells past the end read as 0 and stay empty.
    if (in.ShortBy() > 0) {
        plat::DebugLog("Level file ends " + std::to_string(in.ShortBy()) +
                       " bytes early; the missing cells are left empty");
    }

    // The camera centres on one and a half times the walled extent.
    MaxWallColumn = MaxWallColumn * 3 / 2;
    // Integer scaling: a highest wall column of 21 becomes 31, and a highest row of 9 becomes 13.
    MaxWallRow = MaxWallRow * 3 / 2;
    // These names match the picture ids Player_Pimsy and Player_Narla.
    Make<TPLAYER>(firstX, firstY, "Pimsy");
    Make<TPLAYER>(secondX, secondY, "Narla");
    // The x offset is half the display width minus (TileSize / 2) * MaxWallColumn, so a scaled
    // column of 31 shifts everything left by 31 half-tiles. DrawWithOffset adds this offset to
    // every draw.
    const int halfTile = TileSize / 2;
    SpriteBank->SetOffset(plat::DisplayWidth() / 2 - halfTile * MaxWallColumn,
                          plat::DisplayHeight() / 2 - halfTile * MaxWallRow);
}
