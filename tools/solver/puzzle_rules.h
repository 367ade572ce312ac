// The solver's own model of the puzzle rules, move by move. It follows the game
// frame by frame where that matters (the group search of every frame, joker colours
// carried between the searches of one frame, blocks moving in step) and skips the
// frames where nothing can change. pimsy-fidelity checks it against the real engine.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/level_text.h"

namespace rules {

enum class Kind : std::uint8_t { Light, Heavy, Locked, Diamond, Player };

// Block colours in level-file order; Joker last. Diamonds and ladybirds use their own
// small indices (Teal White Orange, Pimsy Narla).
enum Colour : std::uint8_t { Blue, Green, Purple, Red, Yellow, Joker, ColourCount };

constexpr int CellCount = LevelColumnCount * LevelRowCount;
constexpr int NoCell = -1;
constexpr int NoObject = 255;
constexpr int TileSize = 32;
constexpr int OffBoardPosition = -5000;
constexpr int MoveFrames = 16;
constexpr int MoveCost = 5;

struct Object {
    Kind kind;
    std::uint8_t colour;
    std::int16_t cell;  // column * rows + row, or NoCell once out of play
    std::uint8_t direction = 0;
    // Where the game leaves an object that went out of play (it may still be moving).
    std::int16_t parkedX = OffBoardPosition, parkedY = OffBoardPosition;
};

struct Board {
    std::vector<bool> wall;  // by cell
    int objectCount = 0;     // blocks and diamonds, then the two ladybirds
    int pimsy = 0, narla = 0;
};

struct World {
    std::shared_ptr<const Board> board;
    std::vector<Object> objects;   // the game's list order
    std::vector<std::uint8_t> at;  // cell -> object index or NoObject
    int score = 0;
    int blocksLeft = 0;
    int current = 0;  // 0 Pimsy, 1 Narla
    long frames = 0;
    // Known: a group search of the present positions finds nothing to explode.
    bool stable = false;
};

// Builds the world as the map builder would. Refuses levels the solver cannot model
// exactly: an object on a wall, a ladybird missing, or an area open to the grid edge.
std::optional<World> MakeWorld(const LevelData& level, std::string* error);

// One replay letter, settled: U R D L (a move of the controlled ladybird) or S
// (switch). Returns whether a ladybird moved. Searches that `stable` shows cannot
// find anything are skipped.
bool ApplyMove(World& world, char move);

// One frame's group search of the blocks where they stand (blocks with different
// `layer` values are never neighbours; nullptr for one layer). Returns whether
// anything exploded and lists what did.
bool SearchFrame(World& world, const std::uint8_t* layer, std::vector<int>* gone);

bool IsBlock(Kind kind);

// The replay tool's state lines: Score, BlocksLeft, CurrentLadybird, Frames and one
// line per object.
std::string FormatState(const World& world);

// Reads a level file in text or binary form.
std::optional<LevelData> ReadLevelFile(const std::string& path, std::string* error);

}  // namespace rules
