/*
 * Recreates the playfield's rules on a bare grid so the solver can play moves without the game.
 * MakeWorld turns a level's wall and object layers into a World: a shared Board of walls plus the
 * ladybird indices, an object list, and a per-cell index `at`. It also checks the starts and that
 * the ladybirds are enclosed. ApplyMove replays one move as the game's frames (input, in-between,
 * arrival), each followed by a group search that removes linked blocks and scores them.
 * FormatState prints the result as Score, BlocksLeft, CurrentLadybird and Frames lines followed by
 * one line per object, the form the replay tool prints.
 */
#include "solver/puzzle_rules.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace rules {
namespace {

constexpr int DirectionCount = 4;
// Cells are numbered column * rows + row, so a row step is 1 and a column step is 30.
constexpr int CellStep[DirectionCount] = {-1, LevelRowCount, 1, -LevelRowCount};
// Unit pixel directions in the same order as CellStep: 0 up, 1 right, 2 down, 3 left.
constexpr int PixelX[DirectionCount] = {0, 1, 0, -1};
constexpr int PixelY[DirectionCount] = {-1, 0, 1, 0};
// Pixels per frame in Park, so a block with 5 frames left is parked 10 pixels along its direction.
constexpr int MoveStep = 2;
// Linked groups smaller than this stay on the grid and score nothing.
constexpr int LinkMinimum = 3;
constexpr std::uint8_t NeutralLink = ColourCount;  // "Neutral" as a LinkColour
constexpr int DiamondPoints[] = {50, 100, 75};     // Teal, White, Orange

const char* const ColourNames[] = {"Blue", "Green", "Purple", "Red", "Yellow", "Joker"};
const char* const DiamondNames[] = {"Teal", "White", "Orange"};
const char* const LadybirdNames[] = {"Pimsy", "Narla"};

struct ObjectCode {
    Kind kind;
    std::uint8_t colour;
};

// Codes 1 to 5 give colours 1 to 5, Green to Joker, so a light Blue block needs its own code 23.
// Ladybird codes 21 and 22 and every other code give none.
std::optional<ObjectCode> ForCode(int code) {
    if (code == 23) return ObjectCode{Kind::Light, Blue};
    if (code >= 1 && code <= 5) return ObjectCode{Kind::Light, static_cast<std::uint8_t>(code)};
    if (code >= 6 && code <= 11)
        return ObjectCode{Kind::Heavy, static_cast<std::uint8_t>(code - 6)};
    if (code >= 12 && code <= 17)
        return ObjectCode{Kind::Locked, static_cast<std::uint8_t>(code - 12)};
    if (code >= 18 && code <= 20)
        return ObjectCode{Kind::Diamond, static_cast<std::uint8_t>(code - 18)};
    return std::nullopt;
}

// One frame's group searches. `layer` separates blocks moving in step from blocks at
// rest during the frames of a move: only blocks of one layer are a cell apart.
// Scratch space is shared so that the solver's millions of searches allocate nothing.
class GroupSearch {
  public:
    // Only the first objects.size() entries are reset; a Joker's link colour then stays set across
    // all groups of one Run.
    GroupSearch(World& world, const std::uint8_t* layer) : world_(world), layer_(layer) {
        std::memset(linkColour_, NeutralLink, world.objects.size());
    }

    // The Draw of every block in list order. Returns the objects that went out of play.
    std::vector<int> Run() {
        std::vector<int> gone;
        const int count = static_cast<int>(world_.objects.size());
        for (int i = 0; i < count; ++i) {
            const Object& o = world_.objects[i];
            if (!IsBlock(o.kind) || o.cell == NoCell) continue;
            ++stamp_;
            groupSize_ = 0;
            Link(i);
            const int n = groupSize_;
            if (n < LinkMinimum) continue;
            world_.score += (2 * n - LinkMinimum + n) * 50;
            for (int k = 0; k < n; ++k) {
                const int member = group_[k];
                Object& m = world_.objects[member];
                world_.at[m.cell] = NoObject;
                m.cell = NoCell;
                m.parkedX = m.parkedY = OffBoardPosition;
                --world_.blocksLeft;
                gone.push_back(member);
            }
        }
        return gone;
    }

  private:
    // Depth-first; the recursion depth grows with the group's size.
    void Link(int c) {
        inGroup_[c] = stamp_;
        group_[groupSize_++] = c;
        const Object& co = world_.objects[c];
        // Neighbours are visited in list order, whatever side they are on.
        int next[DirectionCount];
        int count = 0;
        for (int d = 0; d < DirectionCount; ++d) {
            const int s = world_.at[co.cell + CellStep[d]];
            if (s == NoObject || !IsBlock(world_.objects[s].kind)) continue;
            if (layer_ && layer_[s] != layer_[c]) continue;
            // Insertion sort of up to four neighbours by object index.
            int j = count++;
            for (; j > 0 && next[j - 1] > s; --j) next[j] = next[j - 1];
            next[j] = s;
        }
        for (int k = 0; k < count; ++k) {
            const int s = next[k];
            const std::uint8_t sc = world_.objects[s].colour;
            // A Joker matches whatever links to it and then takes that colour. From a Red block,
            // in Red, Joker, Red, the Joker gets Red and links the second Red, giving 3. Starting
            // at a Joker with no link colour, only Jokers match, so a group can depend on list
            // order.
            const bool match =
                sc == co.colour || sc == Joker || sc == linkColour_[c] || linkColour_[c] == Joker;
            if (!match) continue;
            if (sc == Joker) linkColour_[s] = co.colour;
            if (inGroup_[s] != stamp_) Link(s);
        }
    }

    World& world_;
    const std::uint8_t* layer_;
    // Per-thread scratch sized for every possible object index, so parallel searches in different
    // threads do not share it.
    static thread_local std::uint8_t linkColour_[NoObject];
    static thread_local unsigned inGroup_[NoObject];
    static thread_local int group_[NoObject];
    static thread_local int groupSize_;
    static thread_local unsigned stamp_;
};

thread_local std::uint8_t GroupSearch::linkColour_[NoObject];
thread_local unsigned GroupSearch::inGroup_[NoObject];
thread_local int GroupSearch::group_[NoObject];
thread_local int GroupSearch::groupSize_ = 0;
thread_local unsigned GroupSearch::stamp_ = 0;

// What a move pushes: a row of light blocks is at most a grid's width.
struct Pushed {
    int count = 0;
    int block[LevelColumnCount];
    bool Has(int b) const { return std::find(block, block + count, b) != block + count; }
};

// Whether the controlled ladybird may step that way; fills what it pushes and the
// diamond it would collect.
bool TryPush(const World& world, int cell, int direction, Pushed* pushed, int* diamond) {
    const Board& board = *world.board;
    const int step = CellStep[direction];
    int target = cell + step;
    // Walls are checked before objects, so a wall stops the move even with nothing to push.
    if (board.wall[target]) return false;
    const int o = world.at[target];
    if (o == NoObject) return true;
    switch (world.objects[o].kind) {
        // A diamond does not block the step; it is only reported for collection.
        case Kind::Diamond:
            *diamond = o;
            return true;
        case Kind::Heavy: {
            const int beyond = target + step;
            // A heavy block moves alone, and only into a cell free of both wall and object.
            if (board.wall[beyond] || world.at[beyond] != NoObject) return false;
            pushed->block[pushed->count++] = o;
            return true;
        }
        case Kind::Light:
            // A row of light blocks moves as a whole into a cell holding nothing.
            for (int b = o;;) {
                pushed->block[pushed->count++] = b;
                target += step;
                if (board.wall[target]) return false;
                b = world.at[target];
                if (b == NoObject) return true;
                // Anything other than a light block, such as a heavy or locked block, a diamond or
                // the other ladybird, blocks the whole row. For example, ladybird, light, light,
                // empty pushes 2 blocks.
                if (world.objects[b].kind != Kind::Light) return false;
            }
        default:
            // Locked blocks and the other ladybird cannot be pushed or entered.
            return false;
    }
}

// Records where a block that exploded mid-move is reported: with direction 1 and 3 steps left,
// parkedX is OffBoardPosition + 6 and parkedY is OffBoardPosition.
void Park(Object& o, int direction, int stepsLeft) {
    o.parkedX =
        static_cast<std::int16_t>(OffBoardPosition + PixelX[direction] * MoveStep * stepsLeft);
    o.parkedY =
        static_cast<std::int16_t>(OffBoardPosition + PixelY[direction] * MoveStep * stepsLeft);
}

}  // namespace

bool IsBlock(Kind kind) {
    return kind == Kind::Light || kind == Kind::Heavy || kind == Kind::Locked;
}

// Wall codes 1 to 16 are walls. A second start of the same ladybird replaces the first. Ladybirds
// are appended after every other object, so Pimsy is objectCount - 2 and Narla objectCount - 1.
std::optional<World> MakeWorld(const LevelData& level, std::string* error) {
    auto board = std::make_shared<Board>();
    board->wall.assign(CellCount, false);
    World world;
    world.at.assign(CellCount, NoObject);
    int start[2] = {NoCell, NoCell};
    for (int c = 0; c < LevelColumnCount; ++c) {
        for (int r = 0; r < LevelRowCount; ++r) {
            const int cell = c * LevelRowCount + r;
            const int wall = level.wall[c][r];
            const int code = level.object[c][r];
            board->wall[cell] = wall >= 1 && wall <= 16;
            const bool hasObject = ForCode(code) || code == 21 || code == 22;
            if (board->wall[cell] && hasObject) {
                *error = "column " + std::to_string(c) + ", row " + std::to_string(r) +
                         ": an object on a wall";
                return std::nullopt;
            }
            if (code == 21 || code == 22) {
                start[code - 21] = cell;
                continue;
            }
            if (auto oc = ForCode(code)) {
                world.at[cell] = static_cast<std::uint8_t>(world.objects.size());
                world.objects.push_back(
                    Object{oc->kind, oc->colour, static_cast<std::int16_t>(cell)});
                if (IsBlock(oc->kind)) ++world.blocksLeft;
            }
        }
    }
    for (int l = 0; l < 2; ++l) {
        if (start[l] == NoCell) {
            *error = std::string("the level has no start for ") + LadybirdNames[l];
            return std::nullopt;
        }
    }
    if (start[0] == start[1]) {
        *error = "both ladybirds start in one cell";
        return std::nullopt;
    }
    // Keeps both ladybirds' indices below NoObject, the value that marks an empty cell in `at`.
    if (world.objects.size() + 2 >= NoObject) {
        *error = "too many objects";
        return std::nullopt;
    }
    board->objectCount = static_cast<int>(world.objects.size()) + 2;
    board->pimsy = board->objectCount - 2;
    board->narla = board->objectCount - 1;
    for (int l = 0; l < 2; ++l) {
        world.at[start[l]] = static_cast<std::uint8_t>(world.objects.size());
        world.objects.push_back(Object{Kind::Player, static_cast<std::uint8_t>(l),
                                       static_cast<std::int16_t>(start[l])});
    }
    // Everything the ladybirds can ever reach must stay on the grid.
    std::vector<bool> seen(CellCount, false);
    std::vector<int> todo = {start[0], start[1]};
    seen[start[0]] = seen[start[1]] = true;
    // Only walls stop this fill, not objects; any reachable border cell fails, so every later
    // CellStep from a reachable cell stays in range.
    while (!todo.empty()) {
        const int cell = todo.back();
        todo.pop_back();
        const int c = cell / LevelRowCount, r = cell % LevelRowCount;
        if (c == 0 || r == 0 || c == LevelColumnCount - 1 || r == LevelRowCount - 1) {
            *error = "column " + std::to_string(c) + ", row " + std::to_string(r) +
                     ": the ladybirds' area is not closed by walls";
            return std::nullopt;
        }
        for (int d = 0; d < DirectionCount; ++d) {
            const int n = cell + CellStep[d];
            if (!board->wall[n] && !seen[n]) {
                seen[n] = true;
                todo.push_back(n);
            }
        }
    }
    world.board = std::move(board);
    return world;
}

bool SearchFrame(World& world, const std::uint8_t* layer, std::vector<int>* gone) {
    *gone = GroupSearch(world, layer).Run();
    // True when at least one group exploded.
    return !gone->empty();
}

// Returns true only when the ladybird steps. A switch or a blocked step costs one frame and no
// score. A search is skipped once the world is marked stable, because the blocks' arrangement has
// not changed since.
bool ApplyMove(World& world, char move) {
    ++world.frames;  // the input frame
    std::vector<int> gone;
    if (move == 'S') {
        world.current ^= 1;
        if (!world.stable) world.stable = !SearchFrame(world, nullptr, &gone);
        return false;
    }
    // Any character other than U, R or D is treated as left.
    const int direction = move == 'U' ? 0 : move == 'R' ? 1 : move == 'D' ? 2 : 3;
    const int player = world.board->objectCount - 2 + world.current;
    Object& ladybird = world.objects[player];
    Pushed pushed;
    int diamond = NoObject;
    if (!TryPush(world, ladybird.cell, direction, &pushed, &diamond)) {
        if (!world.stable) world.stable = !SearchFrame(world, nullptr, &gone);
        return false;
    }
    // The input frame: the moves start, the diamond is collected, and the blocks are
    // searched where they stand.
    for (int k = 0; k < pushed.count; ++k)
        world.objects[pushed.block[k]].direction = static_cast<std::uint8_t>(direction);
    ladybird.direction = static_cast<std::uint8_t>(direction);
    // The diamond leaves the grid in the input frame, before the blocks are searched.
    if (diamond != NoObject) {
        Object& d = world.objects[diamond];
        world.at[d.cell] = NoObject;
        d.cell = NoCell;
        world.score += DiamondPoints[d.colour];
    }
    world.score -= MoveCost;
    bool exploded = false;
    // Here the blocks still stand in their old cells; pushed blocks that explode are parked with
    // all MoveFrames still to go.
    if (!world.stable && SearchFrame(world, nullptr, &gone)) {
        for (int g : gone)
            if (pushed.Has(g)) Park(world.objects[g], direction, MoveFrames);
        exploded = true;
    }
    // The frames in between: blocks moving in step link only with each other, so
    // each such frame searches the same arrangement until nothing more explodes.
    if (pushed.count > 0 || exploded) {
        // Layer 1 marks pushed blocks and 0 the rest. The loop ends at the first frame without an
        // explosion, since later frames would search the same arrangement. Resting blocks that
        // explode keep the plain OffBoardPosition that Run gives them.
        std::uint8_t layer[NoObject] = {};
        for (int k = 0; k < pushed.count; ++k) layer[pushed.block[k]] = 1;
        for (int frame = 1; frame < MoveFrames; ++frame) {
            if (!SearchFrame(world, layer, &gone)) break;
            for (int g : gone)
                if (layer[g]) Park(world.objects[g], direction, MoveFrames - frame);
        }
    }
    // The arrival frame. Blocks that did not move keep a settled arrangement.
    const int step = CellStep[direction];
    // Old cells are cleared before any new cell is filled. Moving blocks at cells 5 and 6 by +1 in
    // one pass would write 6, then clear 6 again.
    for (int k = 0; k < pushed.count; ++k) {
        const Object& o = world.objects[pushed.block[k]];
        if (o.cell != NoCell) world.at[o.cell] = NoObject;
    }
    for (int k = 0; k < pushed.count; ++k) {
        Object& o = world.objects[pushed.block[k]];
        if (o.cell == NoCell) continue;
        o.cell = static_cast<std::int16_t>(o.cell + step);
        world.at[o.cell] = static_cast<std::uint8_t>(pushed.block[k]);
    }
    // The target cell is empty now: its diamond was collected or its block moved on.
    world.at[ladybird.cell] = NoObject;
    ladybird.cell = static_cast<std::int16_t>(ladybird.cell + step);
    world.at[ladybird.cell] = static_cast<std::uint8_t>(player);
    // A bare step with nothing pushed, in an already stable world without an explosion, cannot
    // form a new group.
    if (pushed.count > 0 || !world.stable || exploded)
        world.stable = !SearchFrame(world, nullptr, &gone);
    // Together with the increment at the top, a step costs 1 + MoveFrames frames.
    world.frames += MoveFrames;
    return true;
}

// KindNames follows the Kind enum's order. On-grid objects print pixel positions, so cell 65 is
// column 2, row 5, printed as 64 160.
std::string FormatState(const World& world) {
    static const char* const KindNames[] = {"LightColorBlock", "HeavyColorBlock",
                                            "LockedColorBlock", "Diamond", "Player"};
    std::ostringstream out;
    out << "Score=" << world.score << "\nBlocksLeft=" << world.blocksLeft
        << "\nCurrentLadybird=" << LadybirdNames[world.current] << "\nFrames=" << world.frames
        << "\n";
    for (const Object& o : world.objects) {
        const char* colour = o.kind == Kind::Diamond  ? DiamondNames[o.colour]
                             : o.kind == Kind::Player ? LadybirdNames[o.colour]
                                                      : ColourNames[o.colour];
        out << KindNames[static_cast<int>(o.kind)] << "_" << colour << " ";
        if (o.cell == NoCell)
            out << o.parkedX << " " << o.parkedY;
        else
            out << (o.cell / LevelRowCount) * TileSize << " "
                << (o.cell % LevelRowCount) * TileSize;
        out << " " << static_cast<int>(o.direction) << "\n";
    }
    return out.str();
}

std::optional<LevelData> ReadLevelFile(const std::string& path, std::string* error) {
    // Binary mode keeps a binary level's bytes unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    // Level sources are named .txt; anything else is read as a binary level file.
    const bool text = path.size() >= 4 && path.compare(path.size() - 4, 4, ".txt") == 0;
    std::string why;
    auto level = text ? ParseLevelText(bytes, &why) : DecodeLevel(bytes, &why);
    if (!level) *error = path + ": " + why;
    return level;
}

}  // namespace rules
