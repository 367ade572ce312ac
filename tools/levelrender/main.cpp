// pimsy-levelrender: pictures of levels as the game shows them, drawn by the
// game's own code from the game's own sprites.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame_painter.h"
#include "level_frame.h"
#include "levels/level_text.h"

namespace fs = std::filesystem;

namespace {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
// Level indices run to 24; a longer number is no level index.
constexpr size_t MaxIndexDigits = 4;

int Usage() {
    std::cerr << "usage: pimsy-levelrender GAME_DIR OUT_DIR LEVEL [LEVEL...]\n"
                 "  GAME_DIR  the built game folder (its Media/ is drawn from)\n"
                 "  OUT_DIR   receives one NAME.png per level file NAME.txt or NAME.dat\n"
                 "  LEVEL     a level file (text source or binary), or a folder whose\n"
                 "            numbered level sources (00.txt, 01.txt ...) are all drawn\n";
    return ExitUsage;
}

// A numbered level source such as "07.txt"; the folder of level sources also
// holds other text (CMakeLists.txt, solutions).
bool IsNumberedSource(const fs::path& path) {
    const std::string stem = path.stem().string();
    return path.extension() == ".txt" && !stem.empty() &&
           std::all_of(stem.begin(), stem.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Level files named by the arguments, absolute (the tool works inside the game
// folder); a folder stands for its numbered level sources in name order.
std::optional<std::vector<fs::path>> LevelFiles(const std::vector<std::string>& args) {
    std::vector<fs::path> files;
    for (const std::string& arg : args) {
        const fs::path path = fs::absolute(arg);
        if (!fs::exists(path)) {
            std::cerr << "pimsy-levelrender: no level file or folder '" << arg << "'\n";
            return std::nullopt;
        }
        if (!fs::is_directory(path)) {
            files.push_back(path);
            continue;
        }
        std::vector<fs::path> sources;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path, ec)) {
            if (entry.is_regular_file(ec) && IsNumberedSource(entry.path())) {
                sources.push_back(entry.path());
            }
        }
        if (sources.empty()) {
            std::cerr << "pimsy-levelrender: no numbered level sources (NN.txt) in '" << arg
                      << "'\n";
            return std::nullopt;
        }
        std::sort(sources.begin(), sources.end());
        files.insert(files.end(), sources.begin(), sources.end());
    }
    return files;
}

// The binary level of a text source, or the file itself when it is binary.
std::optional<std::string> LevelBytes(const fs::path& file) {
    const auto contents = plat::ReadWholeFile(file.string());
    if (!contents) {
        std::cerr << "pimsy-levelrender: cannot read '" << file.string() << "'\n";
        return std::nullopt;
    }
    std::string error;
    if (file.extension() != ".txt") {
        // Checked strictly, so a damaged file is reported rather than drawn.
        if (DecodeLevel(*contents, &error)) return contents;
        std::cerr << file.string() << ": " << error << "\n";
        return std::nullopt;
    }
    const auto level = ParseLevelText(*contents, &error);
    if (!level) {
        std::cerr << file.string() << ": " << error << "\n";
        return std::nullopt;
    }
    return EncodeLevel(*level);
}

// The game's level index a file stands for, from the number its name starts with
// ("07.txt", "7.dat"); it picks the sky's tint. Other names count as level 0.
int LevelIndex(const fs::path& file) {
    const std::string stem = file.stem().string();
    size_t digits = 0;
    while (digits < stem.size() && digits < MaxIndexDigits &&
           std::isdigit(static_cast<unsigned char>(stem[digits]))) {
        ++digits;
    }
    return digits == 0 ? 0 : std::stoi(stem.substr(0, digits));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string gameDir = argv[1];
    const fs::path outDir = fs::absolute(argv[2]);
    const auto files = LevelFiles(std::vector<std::string>(argv + 3, argv + argc));
    if (!files) return ExitFailed;

    // Every level is read first, so a bad one is reported before the media load.
    int failed = 0;
    std::vector<std::pair<fs::path, std::string>> levels;
    for (const fs::path& file : *files) {
        if (auto bytes = LevelBytes(file)) {
            levels.emplace_back(file, std::move(*bytes));
        } else {
            ++failed;
        }
    }
    if (levels.empty()) return ExitFailed;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "pimsy-levelrender: cannot make '" << outDir.string() << "': " << ec.message()
                  << "\n";
        return ExitFailed;
    }

    std::string error;
    if (!LoadGameMedia(gameDir, &error)) {
        std::cerr << "pimsy-levelrender: " << error << "\n";
        return ExitFailed;
    }
    for (const auto& [file, bytes] : levels) {
        const auto calls = RecordLevelFrame(bytes, LevelIndex(file));
        const fs::path png = outDir / (file.stem().string() + ".png");
        if (!PaintFrameToPng(calls, PictureWidth, PictureHeight, FindLoadedImage, png.string(),
                             &error)) {
            std::cerr << "pimsy-levelrender: " << error << "\n";
            ++failed;
            continue;
        }
        std::cout << png.string() << "\n";
    }
    return failed == 0 ? 0 : ExitFailed;
}
