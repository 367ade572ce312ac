// pimsy-solve: proves a level clearable with a shortest solution, or plays a move
// string through the solver's rules (--simulate) for comparison with pimsy-replay.
#include <cstdlib>
#include <iostream>
#include <string>

#include "solver/puzzle_rules.h"
#include "solver/solver.h"

namespace {

// Exit codes: 0 when a solution or simulation is printed, 1 when the level cannot be read,
// modelled or cleared within the limits, 2 for bad arguments or move letters.
constexpr int ExitSolved = 0;
constexpr int ExitNotSolved = 1;
constexpr int ExitUsage = 2;

int Usage() {
    std::cerr << "usage: pimsy-solve LEVEL_FILE [--time-limit S] [--memory-limit MB] [--explore]\n"
                 "       pimsy-solve LEVEL_FILE --simulate MOVES\n";
    return ExitUsage;
}

// Accepts only a whole string that strtod reads as a number above zero, so "12x", "" and "0" all
// fail and a limit can never be zero or negative.
bool ParsePositive(const char* text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text, &end);
    return end != text && *end == '\0' && *value > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string path = argv[1];
    solver::Options options;
    std::string simulate;
    bool simulating = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--explore") {
            options.explore = true;
        } else if (i + 1 < argc && arg == "--time-limit") {
            if (!ParsePositive(argv[++i], &options.timeLimitSeconds)) return Usage();
        } else if (i + 1 < argc && arg == "--memory-limit") {
            if (!ParsePositive(argv[++i], &options.memoryLimitMb)) return Usage();
        } else if (i + 1 < argc && arg == "--simulate") {
            simulate = argv[++i];
            simulating = true;
        } else {
            return Usage();
        }
    }
    // Move letters are checked before the level is read, so a bad letter is a usage error even
    // when the level file is also broken.
    for (char c : simulate) {
        if (std::string("URDLS").find(c) == std::string::npos) {
            std::cerr << "error: unknown move '" << c << "'\n";
            return ExitUsage;
        }
    }
    std::string error;
    auto level = rules::ReadLevelFile(path, &error);
    std::optional<rules::World> world;
    // MakeWorld runs only if reading succeeded; either failure leaves `world` empty with `error`
    // filled, reported with exit code 1.
    if (level) world = rules::MakeWorld(*level, &error);
    if (!world) {
        std::cerr << "pimsy-solve: " << error << "\n";
        return ExitNotSolved;
    }
    if (simulating) {
        // The moved/not-moved result is ignored: every letter is applied in turn and only the
        // final state is printed.
        for (char c : simulate) rules::ApplyMove(*world, c);
        std::cout << rules::FormatState(*world);
        return ExitSolved;
    }
    const solver::Result r = solver::Solve(*world, options);
    // Indexed by the Outcome value, so this list must keep the enum's order: Solved, Unsolvable,
    // OutOfTime, OutOfMemory.
    static const char* const Outcomes[] = {"yes", "no", "unknown (time limit)",
                                           "unknown (memory limit)"};
    std::cout << "title: " << level->title << "\n"
              << "clearable: " << Outcomes[static_cast<int>(r.outcome)] << "\n";
    if (r.outcome == solver::Outcome::Solved) {
        std::cout << "moves: " << r.moves << "\n"
                  << "solution: " << r.solution << "\n"
                  << "score: " << r.score << "\n"
                  << "best score found: " << r.bestScore << "\n";
    }
    std::cout << "states: " << r.states << "\n"
              << "cpu seconds: " << r.seconds << "\n"
              << "memory MB: " << static_cast<int>(r.memoryMb + 0.5) << "\n";
    return r.outcome == solver::Outcome::Solved ? ExitSolved : ExitNotSolved;
}
