// One full playfield frame on a dense level: every object updated and drawn,
// every block's group search, both emitters, and the headless drawing record.
#include <benchmark/benchmark.h>

#include "levels/level_text.h"
#include "playfield/game_object.h"
#include "replay_session.h"
#include "screens/play_state.h"

namespace {

constexpr std::uint8_t FloorCode = 1;
constexpr std::uint8_t WallCode = 16;
constexpr std::uint8_t Pimsy = 21, Narla = 22;

// 45 x 30 floors; a wall border and four wall lines (302 walls); 150 colour
// blocks in five rows of runs of three (light, heavy and locked, same-colour
// pairs and jokers, no group large enough to explode); both ladybirds.
LevelData DenseLevel() {
    LevelData level;
    for (int c = 0; c < LevelColumnCount; ++c) {
        for (int r = 0; r < LevelRowCount; ++r) {
            level.floor[c][r] = FloorCode;
            const bool border =
                c == 0 || r == 0 || c == LevelColumnCount - 1 || r == LevelRowCount - 1;
            const bool line = (r == 6 || r == 12 || r == 18 || r == 24) && c >= 2 && c <= 40;
            if (border || line) level.wall[c][r] = WallCode;
        }
    }
    // Light 1..5 (Green..Joker) and 23 (Blue), heavy 6..11, locked 12..17.
    const std::uint8_t light[5] = {23, 1, 2, 3, 4}, heavy[5] = {6, 7, 8, 9, 10},
                       locked[5] = {12, 13, 14, 15, 16};
    const std::uint8_t jokers[3] = {5, 11, 17};
    int run = 0;
    for (int r : {3, 9, 15, 21, 27}) {
        for (int c = 2; c + 2 < LevelColumnCount - 1 && c <= 40; c += 4, ++run) {
            // A run of three: one block, then a pair of one other colour (or a
            // block and a joker), then a gap.
            const std::uint8_t* kind = run % 3 == 0 ? light : run % 3 == 1 ? heavy : locked;
            level.object[c][r] = kind[run % 5];
            level.object[c + 1][r] = kind[(run + 1) % 5];
            level.object[c + 2][r] = run % 4 == 0 ? jokers[run % 3] : kind[(run + 1) % 5];
        }
    }
    level.object[1][1] = Pimsy;
    level.object[1][28] = Narla;
    return level;
}

void BM_PlayfieldFrame(benchmark::State& state) {
    ReplaySession session;
    session.LoadBytes(EncodeLevel(DenseLevel()));
    const int blocks = BlocksLeft;
    session.Frame({});
    if (BlocksLeft != blocks) state.SkipWithError("a group exploded: the level is not steady");
    for (auto _ : state) session.Frame({});
    state.counters["objects"] = static_cast<double>(GameObjects.size());
    state.counters["blocks"] = blocks;
}
BENCHMARK(BM_PlayfieldFrame)->Unit(benchmark::kMicrosecond);

// The same level while Pimsy walks to and fro along her corridor: positions
// change every frame, so every cell query first brings the index up to date.
void BM_PlayfieldFrameWhileMoving(benchmark::State& state) {
    ReplaySession session;
    session.LoadBytes(EncodeLevel(DenseLevel()));
    constexpr int LegFrames = 17 * 20;  // twenty moves one way, then back
    int frame = 0;
    for (auto _ : state) {
        plat::InputState input;
        const bool right = (frame++ / LegFrames) % 2 == 0;
        input.keyDown[right ? plat::KeyArrowRight : plat::KeyArrowLeft] = true;
        session.Frame(input);
    }
}
BENCHMARK(BM_PlayfieldFrameWhileMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
