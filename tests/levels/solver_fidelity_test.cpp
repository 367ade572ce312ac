// The solver's rules against the real engine: random small levels, random move
// strings, and the full state compared after every move.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "levels/level_text.h"
#include "replay_session.h"
#include "solver/puzzle_rules.h"

namespace {

// A closed room of random size with walls, empty cells, blocks of a few colours
// (jokers often, so that their order effects come up), diamonds and both ladybirds.
std::string RandomLevel(std::mt19937& rng) {
    // Returns 0 to n - 1 from the shared generator. Every choice draws from it in a fixed order,
    // so one seed gives one sequence of levels.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Interiors run 4 to 8 columns and 3 to 6 rows, and the rows vector adds a wall border on
    // every side.
    const int width = 4 + pick(5), height = 3 + pick(4);
    // Light blocks, heavy blocks, locked blocks and the locked joker. 'j' appears twice among six,
    // so a third of light picks are jokers.
    const char* const blocks[] = {"rbjjgr", "RBJ", "41", "6"};
    std::vector<std::string> rows(height + 2, std::string(width + 2, '#'));
    for (int r = 1; r <= height; ++r) {
        for (int c = 1; c <= width; ++c) {
            const int roll = pick(100);
            char ch = '.';
            // Out of each 100: 8 walls, 4 empty cells, 28 light, 8 heavy, 4 locked, 2 locked
            // jokers, 4 diamonds and 42 plain floors.
            if (roll < 8)
                ch = '#';
            else if (roll < 12)
                ch = ' ';
            else if (roll < 40)
                ch = blocks[0][pick(6)];
            else if (roll < 48)
                ch = blocks[1][pick(3)];
            else if (roll < 52)
                ch = blocks[2][pick(2)];
            else if (roll < 54)
                ch = blocks[3][0];
            else if (roll < 58)
                ch = "two"[pick(3)];
            rows[r][c] = ch;
        }
    }
    // Each ladybird goes on a random interior cell and overwrites whatever is there. It never
    // lands on the other's start, so both stay in the map.
    for (char who : {'@', '&'}) {
        for (;;) {
            const int r = 1 + pick(height), c = 1 + pick(width);
            if (rows[r][c] != '@' && rows[r][c] != '&') {
                rows[r][c] = who;
                break;
            }
        }
    }
    std::string text = "map\n";
    for (const std::string& row : rows) text += row + "\n";
    return text + "end\n";
}

std::string RandomMoves(std::mt19937& rng, int length) {
    std::string moves;
    // Each direction has 3 chances in 13, and 'S' has 1 in 13.
    for (int i = 0; i < length; ++i) moves += "URDLURDLURDLS"[rng() % 13];
    return moves;
}

// Drops the Sounds= line, with its newline, from the engine state and appends the object lines,
// giving the text that FormatState's output is compared with.
std::string EngineState(ReplaySession& session) {
    std::string state = session.StateLines();
    const auto sounds = state.find("Sounds=");
    state.erase(sounds, state.find('\n', sounds) + 1 - sounds);
    return state + session.ObjectLines();
}

TEST(SolverFidelity, RandomLevelsPlayAlikeInTheSolverAndTheEngine) {
    constexpr int LevelCount = 400;
    constexpr int SequencesPerLevel = 5;
    constexpr int MovesPerSequence = 24;
    // A fixed seed makes every run play the same levels and moves, so any failure shows up again.
    std::mt19937 rng(20261216);
    int compared = 0;
    for (int l = 0; l < LevelCount; ++l) {
        const std::string text = RandomLevel(rng);
        std::string error;
        const auto level = ParseLevelText(text, &error);
        ASSERT_TRUE(level) << error;
        const auto start = rules::MakeWorld(*level, &error);
        ASSERT_TRUE(start) << error << "\n" << text;
        const std::string bytes = EncodeLevel(*level);
        for (int s = 0; s < SequencesPerLevel; ++s) {
            const std::string moves = RandomMoves(rng, MovesPerSequence);
            // Every sequence starts from a copy of the start world and a freshly loaded session.
            rules::World world = *start;
            ReplaySession session;
            session.LoadBytes(bytes);
            // The states must already agree before the first move.
            ASSERT_EQ(rules::FormatState(world), EngineState(session)) << text;
            for (std::size_t m = 0; m < moves.size(); ++m) {
                rules::ApplyMove(world, moves[m]);
                session.Play(std::string(1, moves[m]));
                ASSERT_EQ(rules::FormatState(world), EngineState(session))
                    << text << "after moves " << moves.substr(0, m + 1);
                ++compared;
            }
        }
    }
    // 400 levels times 5 sequences times 24 moves is 48000 comparisons, so no step was skipped.
    EXPECT_EQ(compared, LevelCount * SequencesPerLevel * MovesPerSequence);
}

// Positions where the order of the game's frames matters, each played move by move.
TEST(SolverFidelity, HandPickedPositionsPlayAlike) {
    struct Case {
        const char* why;
        const char* rows;
        const char* moves;
    };
    const Case cases[] = {
        // A group present at the start explodes in the first frame's drawing, after
        // the ladybird has already pushed it: the row is parked a cell further on.
        {"pending group pushed", "#@rrr.#\n#&....#", "RR"},
        {"pending group and a switch", "#@bbb.#\n#&....#", "SR"},
        // A row carrying jokers moves in step past blocks at rest and lands on them.
        {"joker row lands", "#@rjjb..#\n#&.....r#\n#....b..#", "DRRRURR"},
        {"joker colour order", "#@j.jr#\n#&bb.r#\n#.....#", "RDDRUU"},
        {"heavy and locked", "#@RjR4.#\n#&..r..#\n#...r..#", "RRDRRUL"},
        {"diamond then group", "#@t.gg#\n#&.g..#", "RRDLURR"},
    };
    for (const Case& c : cases) {
        std::string rows = c.rows;
        // The top and bottom border is as long as the first row, so every row must have that
        // length, including its own walls.
        const std::string border(rows.find('\n'), '#');
        const std::string text = "map\n" + border + "\n" + rows + "\n" + border + "\nend\n";
        std::string error;
        const auto level = ParseLevelText(text, &error);
        ASSERT_TRUE(level) << c.why << ": " << error;
        auto world = rules::MakeWorld(*level, &error);
        ASSERT_TRUE(world) << c.why << ": " << error;
        ReplaySession session;
        session.LoadBytes(EncodeLevel(*level));
        const std::string moves = c.moves;
        for (std::size_t m = 0; m < moves.size(); ++m) {
            rules::ApplyMove(*world, moves[m]);
            session.Play(std::string(1, moves[m]));
            ASSERT_EQ(rules::FormatState(*world), EngineState(session))
                << c.why << " after " << moves.substr(0, m + 1);
        }
    }
}

// Every shipped level's stored solution, move by move.
TEST(SolverFidelity, ShippedSolutionsPlayAlike) {
    std::ifstream solutions(std::string(PN_SOURCE_DIR) + "/data/levels/solutions.txt");
    std::string line;
    int levels = 0;
    while (std::getline(solutions, line)) {
        // Blank lines and lines starting with '#' are skipped. The others hold the level index,
        // three numbers and the move string.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int index = 0, moves = 0, score = 0, best = 0;
        std::string solution;
        fields >> index >> moves >> score >> best >> solution;
        // Index 3 reads 03.txt, and index 12 reads 12.txt.
        const std::string name = (index < 10 ? "0" : "") + std::to_string(index) + ".txt";
        std::string error;
        const auto level =
            rules::ReadLevelFile(std::string(PN_SOURCE_DIR) + "/data/levels/" + name, &error);
        ASSERT_TRUE(level) << error;
        auto world = rules::MakeWorld(*level, &error);
        ASSERT_TRUE(world) << error;
        ReplaySession session;
        session.LoadBytes(EncodeLevel(*level));
        for (std::size_t m = 0; m < solution.size(); ++m) {
            rules::ApplyMove(*world, solution[m]);
            session.Play(std::string(1, solution[m]));
            ASSERT_EQ(rules::FormatState(*world), EngineState(session))
                << name << " after " << solution.substr(0, m + 1);
        }
        // After the stored solution the level must be cleared, with the stored score.
        EXPECT_EQ(world->blocksLeft, 0) << name;
        EXPECT_EQ(world->score, score) << name;
        ++levels;
    }
    // The file must hold a line for each of the 25 shipped levels.
    EXPECT_EQ(levels, 25);
}

}  // namespace
