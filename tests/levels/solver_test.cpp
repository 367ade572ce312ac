// The solver on small positions whose answers are known.
#include <gtest/gtest.h>

#include <string>

#include "levels/level_text.h"
#include "solver/solver.h"

namespace {

solver::Result SolveText(const std::string& rows, solver::Options options = {}) {
    const std::string border(rows.find('\n'), '#');
    std::string error;
    const auto level = ParseLevelText("map\n" + border + "\n" + rows + border + "\nend\n", &error);
    EXPECT_TRUE(level) << error;
    const auto world = rules::MakeWorld(*level, &error);
    EXPECT_TRUE(world) << error;
    return solver::Solve(*world, options);
}

TEST(Solver, FindsShortestSolutionsAndTheirScores) {
    struct Case {
        const char* why;
        const char* rows;
        int moves;
        const char* solution;
        int score;
    };
    const Case cases[] = {
        {"one push", "#@r.rr#\n#&....#\n", 1, "R", 295},
        {"a step, then a push down", "#@..#\n#.r.#\n#r.r#\n#&..#\n", 2, "RD", 290},
        // Narla stands nearer: switching is free, so her one move beats Pimsy's three.
        {"the nearer ladybird", "#@...r.rr&#\n", 1, "SL", 295},
        // The diamond on the way adds its points to the same length.
        {"diamond on the way", "#@tr.rr#\n#&.....#\n", 2, "RR", 340},
        // A joker pair between red and blue clears all four at once.
        {"joker bridge", "#@rj..#\n#&..j.#\n#...b.#\n", 1, "R", 445},
    };
    for (const Case& c : cases) {
        const solver::Result r = SolveText(c.rows);
        EXPECT_EQ(r.outcome, solver::Outcome::Solved) << c.why;
        EXPECT_EQ(r.moves, c.moves) << c.why;
        EXPECT_EQ(r.solution, c.solution) << c.why;
        EXPECT_EQ(r.score, c.score) << c.why;
    }
}

TEST(Solver, ProvesDeadEndsAndStopsAtItsLimits) {
    // Two reds and no joker can never make a group of three.
    EXPECT_EQ(SolveText("#@r.r#\n#&...#\n").outcome, solver::Outcome::Unsolvable);
    // Three reds, but the only one that could join is stuck in a corner.
    EXPECT_EQ(SolveText("#r#.rr#\n#@....#\n#&....#\n").outcome, solver::Outcome::Unsolvable);
    solver::Options tight;
    tight.memoryLimitMb = 0.001;
    EXPECT_EQ(SolveText("#@........#\n#.r.....r.#\n#...r.....#\n#........&#\n", tight).outcome,
              solver::Outcome::OutOfMemory);
}

TEST(Solver, ExploringFurtherFindsABetterScoreThanTheShortest) {
    const char* rows = "#@.rr.r#\n#w.....#\n#&.....#\n";
    const solver::Result shortest = SolveText(rows);
    ASSERT_EQ(shortest.outcome, solver::Outcome::Solved);
    EXPECT_EQ(shortest.bestScore, shortest.score);
    solver::Options explore;
    explore.explore = true;
    const solver::Result further = SolveText(rows, explore);
    EXPECT_EQ(further.moves, shortest.moves);
    EXPECT_GT(further.bestScore, shortest.score);
}

}  // namespace
