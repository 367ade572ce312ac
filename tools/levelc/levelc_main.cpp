// pimsy-levelc: compiles level text to the binary level file and back.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "levels/level_text.h"
#include "platform/platform.h"

namespace {

// Bad input, a failed read and a failed write all return 1; a wrong argument count or mode returns
// 2.
constexpr int ExitBadInput = 1;
constexpr int ExitUsage = 2;

bool ReadWhole(const std::string& path, std::string* contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    // Read in binary so the bytes reach the parser unchanged; an empty file gives an empty string
    // and still succeeds.
    s << in.rdbuf();
    *contents = s.str();
    return true;
}

int Usage() {
    std::cerr
        << "usage: pimsy-levelc compile IN.txt OUT.dat | pimsy-levelc decompile IN.dat OUT.txt\n";
    return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly a mode, an input path and an output path are required.
    if (argc != 4) return Usage();
    const std::string mode = argv[1], inPath = argv[2], outPath = argv[3];
    if (mode != "compile" && mode != "decompile") return Usage();
    std::string input;
    if (!ReadWhole(inPath, &input)) {
        std::cerr << "pimsy-levelc: cannot read '" << inPath << "'\n";
        return ExitBadInput;
    }
    std::string error, output;
    if (mode == "compile") {
        auto level = ParseLevelText(input, &error);
        if (!level) {
            std::cerr << inPath << ": " << error << "\n";
            return ExitBadInput;
        }
        output = EncodeLevel(*level);
    } else {
        auto level = DecodeLevel(input, &error);
        if (!level) {
            std::cerr << inPath << ": " << error << "\n";
            return ExitBadInput;
        }
        output = LevelToText(*level);
    }
    // The output is written only after the whole conversion has succeeded, so a parse error never
    // touches the output path.
    if (!plat::WriteFileAtomic(outPath, output)) {
        std::cerr << "pimsy-levelc: cannot write '" << outPath << "'\n";
        return ExitBadInput;
    }
    return 0;
}
