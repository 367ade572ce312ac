// pimsy-replay LEVEL_FILE MOVES: plays a move string on a level through the real
// playfield, headless, and prints the score, the state and every object.
#include <iostream>
#include <string>
#include <vector>

#include "replay_session.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunReplayCommand(args, std::cout, std::cerr);
}
