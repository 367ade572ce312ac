// Level files in two forms: the binary form the game reads, and a plain-text
// source form for designing levels by hand (see docs/level-format.md).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr int LevelColumnCount = 45;
inline constexpr int LevelRowCount = 30;

struct LevelData {
    std::string title;
    std::int32_t reserved = 0;  // the 32-bit value after the title; the game ignores it
    // Indexed [column][row], as in the file's column order.
    std::array<std::array<std::uint8_t, LevelRowCount>, LevelColumnCount> floor{};
    std::array<std::array<std::uint8_t, LevelRowCount>, LevelColumnCount> wall{};
    std::array<std::array<std::uint8_t, LevelRowCount>, LevelColumnCount> object{};
};

// Binary form: title length, title as 32-bit codes, the reserved value, then the
// floor, wall and object layers in column order.
std::string EncodeLevel(const LevelData& level);
// Strict reading for tools: nullopt (with a message) for anything but a complete file.
std::optional<LevelData> DecodeLevel(const std::string& bytes, std::string* error);

// Text form.
std::optional<LevelData> ParseLevelText(const std::string& text, std::string* error);
std::string LevelToText(const LevelData& level);

// Wall picture 1..16 from which neighbours are walls: up 1, right 2, down 4,
// left 8; no neighbour at all is picture 16.
int AutoWallCode(bool up, bool right, bool down, bool left);
