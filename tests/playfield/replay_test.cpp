// The pimsy-replay command's contract: arguments, moves, output and status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "playfield/playfield_fixture.h"

namespace {

struct ReplayRun {
    int status;
    std::string out, err;
};

// Runs the command in-process with string streams in place of the real ones; args are LEVEL_FILE
// and MOVES without a program name, as the usage cases show.
ReplayRun Replay(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunReplayCommand(args, out, err);
    return {status, out.str(), err.str()};
}

class ReplayCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test writes the level afresh to one fixed name in the temp directory, and TearDown
        // deletes it.
        path = (std::filesystem::temp_directory_path() / "pimsy_replay_test.dat").string();
        // Pushing right closes a row of three reds; the teal diamond sits under Pimsy's landing
        // cell, and Narla is in the third row.
        const std::string bytes = LevelBytes("@r.rr\n.t...\n&....");
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void TearDown() override { std::filesystem::remove(path); }
    std::string path;
};

// Score 340 is the group's 295 (which already counts the move's -5) plus 45 for the teal diamond
// taken by D. Cleared blocks and the collected diamond are listed at -5000 -5000, but they are
// still listed.
TEST_F(ReplayCommand, PrintsTheStateThenEveryObjectButFloorsAndWalls) {
    const ReplayRun run = Replay({path, "RD."});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "Score=340\n"
              "BlocksLeft=0\n"
              "CurrentLadybird=Pimsy\n"
              "Frames=35\n"
              "Sounds=Push,Explosion,Diamond\n"
              "LightColorBlock_Red -5000 -5000 1\n"
              "Diamond_Teal -5000 -5000 0\n"
              "LightColorBlock_Red -5000 -5000 0\n"
              "LightColorBlock_Red -5000 -5000 0\n"
              "Player_Pimsy 32 32 2\n"
              "Player_Narla 0 64 0\n");
}

// Lower-case moves give one frame each without settling: "r.." is three frames, and Pimsy stands
// at x 4 after two steps of 2 pixels.
TEST_F(ReplayCommand, LowerCaseMovesDoNotSettle) {
    const ReplayRun run = Replay({path, "r.."});
    EXPECT_NE(run.out.find("Frames=3\n"), std::string::npos);
    EXPECT_NE(run.out.find("Player_Pimsy 4 0 1\n"), std::string::npos);  // two steps taken
}

// S and an undo with nothing to undo leave nothing to settle, so each costs one frame; an empty
// move string plays no frame.
TEST_F(ReplayCommand, SettlingEndsWhenNothingMoves) {
    EXPECT_NE(Replay({path, "SZ"}).out.find("Frames=2\n"), std::string::npos);
    EXPECT_NE(Replay({path, ""}).out.find("Frames=0\n"), std::string::npos);
}

// Moves are checked before the level is opened: "x.dat" does not exist, but only the bad move is
// reported. Every case exits with status 2 and writes nothing to standard output.
TEST_F(ReplayCommand, BadArgumentsRunNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{}, "usage: pimsy-replay LEVEL_FILE MOVES\n"},
        {{"x.dat"}, "usage: pimsy-replay LEVEL_FILE MOVES\n"},
        {{"x.dat", "R", "extra"}, "usage: pimsy-replay LEVEL_FILE MOVES\n"},
        {{"x.dat", "RRx"}, "error: unknown move 'x'\n"},
        {{"x.dat", "R D"}, "error: unknown move ' '\n"},
    };
    for (const Case& c : cases) {
        const ReplayRun run = Replay(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

// A missing level exits with status 1, prints the message line verbatim, then the default state,
// and plays none of the moves.
TEST_F(ReplayCommand, AMissingLevelPrintsTheMessageAndTheEmptyState) {
    const ReplayRun run = Replay({"no/such/level.dat", "RRR"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "Message=Level named 'no/such/level.dat' doesent exist\n"
              "Score=0\nBlocksLeft=0\nCurrentLadybird=Pimsy\nFrames=0\nSounds=\n");
}

}  // namespace
