// Small text levels for the playfield tests: build one, play moves on it through
// the replay session, and draw the grid back as text to compare with the
// expected picture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/level_text.h"
#include "playfield/game_object.h"
#include "replay_session.h"

// The binary level file of a map given as text rows ('\n' between rows). A
// ladybird the map leaves out waits in the far corner, out of the way.
inline std::string LevelBytes(const std::string& rows) {
    std::string map = rows;
    std::string corner;
    if (rows.find('@') == std::string::npos) corner += '@';
    if (rows.find('&') == std::string::npos) corner += '&';
    if (!corner.empty()) {
        const int used = static_cast<int>(std::count(rows.begin(), rows.end(), '\n')) + 1;
        map += std::string(LevelRowCount - used, '\n');
        map += std::string(LevelColumnCount - corner.size(), ' ') + corner;
    }
    std::string error;
    auto level = ParseLevelText("map\n" + map + "\nend\n", &error);
    EXPECT_TRUE(level.has_value()) << error;
    return level ? EncodeLevel(*level) : std::string();
}

inline char CellChar(const TGAMEOBJECT& object) {
    static const std::string colours[] = {"Blue", "Green", "Purple", "Red", "Yellow", "Joker"};
    if (object.Kind == "Floor") return '.';
    if (object.Kind.rfind("Wall", 0) == 0) return '#';
    if (object.Kind == "Player") return object.Colour == "Pimsy" ? '@' : '&';
    if (object.Kind == "Diamond") {
        return object.Colour == "Teal" ? 't' : object.Colour == "White" ? 'w' : 'o';
    }
    for (int i = 0; i < 6; ++i) {
        if (object.Colour != colours[i]) continue;
        if (object.Kind == "LightColorBlock") return "bgpryj"[i];
        if (object.Kind == "HeavyColorBlock") return "BGPRYJ"[i];
        if (object.Kind == "LockedColorBlock") return "123456"[i];
    }
    return '?';
}

// The objects on the grid as text rows, like the map they came from; a cell
// holding two things besides its floor shows '?'. Objects off the grid (parked or
// between two cells) are left out.
inline std::string Picture(int columns, int rows) {
    std::vector<std::string> grid(rows, std::string(columns, ' '));
    for (const GameObjectRef& object : GameObjects) {
        const int x = static_cast<int>(object->X), y = static_cast<int>(object->Y);
        if (x < 0 || y < 0 || x % TileSize != 0 || y % TileSize != 0) continue;
        if (static_cast<float>(x) != object->X || static_cast<float>(y) != object->Y) continue;
        const int c = x / TileSize, r = y / TileSize;
        if (c >= columns || r >= rows) continue;
        char& cell = grid[r][c];
        const char ch = CellChar(*object);
        if (ch == '.') {
            if (cell == ' ') cell = '.';
        } else {
            cell = (cell == ' ' || cell == '.') ? ch : '?';
        }
    }
    std::string text;
    for (int r = 0; r < rows; ++r) text += (r ? "\n" : "") + grid[r];
    return text;
}

// The columns and rows a map text spans.
inline void MapSize(const std::string& rows, int& columns, int& count) {
    columns = 0;
    count = 1;
    int width = 0;
    for (char ch : rows) {
        if (ch == '\n') {
            ++count;
            width = 0;
        } else {
            columns = std::max(columns, ++width);
        }
    }
}

// The session of the last Session() call.
inline std::unique_ptr<ReplaySession>& LastSession() {
    static std::unique_ptr<ReplaySession> session;
    return session;
}

// A fresh session with the map loaded.
inline ReplaySession& Session(const std::string& rows) {
    LastSession() = std::make_unique<ReplaySession>();
    LastSession()->LoadBytes(LevelBytes(rows));
    return *LastSession();
}

// Plays moves on a map and returns the picture of the result, the same size.
inline std::string PlayAndPicture(const std::string& rows, const std::string& moves) {
    Session(rows).Play(moves);
    int columns = 0, count = 0;
    MapSize(rows, columns, count);
    return Picture(columns, count);
}

// The first object of a kind and colour, or nullptr.
inline TGAMEOBJECT* Find(const std::string& kind, const std::string& colour) {
    for (const GameObjectRef& object : GameObjects) {
        if (object->Kind == kind && object->Colour == colour) return object.get();
    }
    return nullptr;
}

inline std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}
