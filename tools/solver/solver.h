// Breadth-first search over settled positions for the fewest moves that clear a
// level. Switching ladybirds is free, so a position is the same whichever ladybird
// is under control.
#pragma once

#include <cstddef>
#include <string>

#include "solver/puzzle_rules.h"

namespace solver {

struct Options {
    double timeLimitSeconds = 60.0;
    double memoryLimitMb = 2048.0;
    // Keep searching past the shortest solutions, for a better score.
    bool explore = false;
};

enum class Outcome { Solved, Unsolvable, OutOfTime, OutOfMemory };

struct Result {
    Outcome outcome = Outcome::Unsolvable;
    std::string solution;  // replay letters, U R D L S
    int moves = 0;         // ladybird moves (S is free)
    int score = 0;         // score of that solution
    int bestScore = 0;     // best score of any clearing found
    std::size_t states = 0;
    double seconds = 0.0;  // processor time
    double memoryMb = 0.0;
};

Result Solve(const rules::World& start, const Options& options);

}  // namespace solver
