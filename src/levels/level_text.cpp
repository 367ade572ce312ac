/*
 * Converts levels between two forms. The binary form, written by EncodeLevel and read by
 * DecodeLevel, is a little-endian 32-bit title length, one 32-bit slot per UTF-16 title unit, a
 * 32-bit reserved value, then the floor, wall and object layers at one byte per cell. The text
 * form, read by ParseLevelText and written by LevelToText, has a title line, a map block of one
 * character per cell closed by 'end', and wall lines that override the codes AutoWallCode derives
 * from neighbouring '#' cells. The UTF helpers carry the title between the binary's UTF-16 and the
 * text's UTF-8.
 */
#include "levels/level_text.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace {

// Bytes in one layer; the floor, wall and object layers each take this many bytes, stored column
// by column.
constexpr int LayerSize = LevelColumnCount * LevelRowCount;
// The only floor byte the text form carries; LevelToText warns about any larger one.
constexpr std::uint8_t FloorCode = 1;
// Wall bytes 1 to 16 are walls: the four-bit neighbour masks of AutoWallCode give 1 to 15, and a
// lone wall gets 16.
constexpr int WallCodeCount = 16;
constexpr int IsolatedWallCode = 16;

// Cell characters of the text form and the object codes they stand for. Every
// object here also stands on a floor tile.
struct ObjectChar {
    char ch;
    std::uint8_t code;
};
// Each character and each code appears once, so CodeForChar and CharForCode undo each other.
// Space, '.' and '#' are absent because they stand for an empty cell, a bare floor and a wall.
constexpr ObjectChar ObjectChars[] = {
    {'b', 23}, {'g', 1},  {'p', 2},  {'r', 3},  {'y', 4},  {'j', 5},  {'B', 6},  {'G', 7},
    {'P', 8},  {'R', 9},  {'Y', 10}, {'J', 11}, {'1', 12}, {'2', 13}, {'3', 14}, {'4', 15},
    {'5', 16}, {'6', 17}, {'t', 18}, {'w', 19}, {'o', 20}, {'@', 21}, {'&', 22},
};

int CodeForChar(char ch) {
    for (const ObjectChar& oc : ObjectChars)
        if (oc.ch == ch) return oc.code;
    // -1 marks a character that is no object; the map check then rejects it unless it is a space,
    // '.' or '#'.
    return -1;
}

char CharForCode(std::uint8_t code) {
    for (const ObjectChar& oc : ObjectChars)
        if (oc.code == code) return oc.ch;
    // 0 means no character; this includes the empty object byte 0, since no entry has code 0, and
    // LevelToText relies on it.
    return 0;
}

void PutInt32(std::string& out, std::int32_t value) {
    // Least significant byte first, the order GetInt32 reads back.
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// The caller must make sure four bytes exist at the offset; DecodeLevel checks the whole length
// before any read.
std::int32_t GetInt32(const std::string& bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// The binary title holds UTF-16 code units; the text form is UTF-8.
bool Utf8ToUtf16(const std::string& text, std::vector<std::uint16_t>* units) {
    // Units are appended, not replaced, and a failure can leave a partial result behind, which is
    // why EncodeLevel clears the vector before its fallback.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // The sequence's last continuation byte must exist: for example, a two-byte lead in the
        // final position fails here.
        if (i + extra >= text.size() && extra > 0) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += 1 + extra;
        // UTF-8 may not encode surrogate values, and nothing exists past U+10FFFF.
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;
        if (cp > 0x10FFFF) return false;
        // Example: U+1F600 minus 0x10000 is 0xF600, giving the pair 0xD83D (0xD800 + 0x3D) and
        // 0xDE00 (0xDC00 + 0x200).
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units->push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            units->push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units->push_back(static_cast<std::uint16_t>(cp));
        }
    }
    return true;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    // Picks the length by size class: below 0x80 one byte, below 0x800 two, below 0x10000 three,
    // otherwise four.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Returns false when a code could not be carried over exactly (it became U+FFFD).
bool Utf16ToUtf8(const std::vector<std::int32_t>& codes, std::string* out) {
    bool exact = true;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::int32_t u = codes[i];
        if (u < 0 || u > 0xFFFF) {
            AppendUtf8(*out, 0xFFFD);
            exact = false;
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < codes.size() && codes[i + 1] >= 0xDC00 &&
                   codes[i + 1] <= 0xDFFF) {
            // The pair 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra
            // increment below consumes the low unit.
            AppendUtf8(*out, 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10) +
                                 (static_cast<std::uint32_t>(codes[i + 1]) - 0xDC00));
            ++i;
        } else if ((u >= 0xD800 && u <= 0xDFFF) || u == '\n' || u == '\r') {
            // Lone surrogates and line breaks become U+FFFD, because a newline or CR inside the
            // title would split the text form's title line.
            AppendUtf8(*out, 0xFFFD);
            exact = false;
        } else {
            AppendUtf8(*out, static_cast<std::uint32_t>(u));
        }
    }
    return exact;
}

bool IsWallChar(const std::vector<std::string>& rows, int column, int row) {
    // Cells outside the grid, or past the end of a short, space-trimmed row, count as no wall, so
    // they add no neighbour bit.
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    if (column < 0 || column >= static_cast<int>(rows[row].size())) return false;
    return rows[row][column] == '#';
}

// Positions are 1-based; column 0 stands for the whole line and is left out of the prefix.
std::string At(int line, int column) {
    std::ostringstream s;
    s << "line " << line;
    if (column > 0) s << ", column " << column;
    s << ": ";
    return s.str();
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool ParseInt(const std::string& word, int* value) {
    // At most six digits keeps the value under 1000000, so it cannot overflow. No sign is
    // accepted, so callers only need to test upper bounds.
    if (word.empty() || word.size() > 6) return false;
    int v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

}  // namespace

int AutoWallCode(bool up, bool right, bool down, bool left) {
    // Example: walls above and to the left give 1 | 8 = 9, and walls on all four sides give 15.
    const int mask = (up ? 1 : 0) | (right ? 2 : 0) | (down ? 4 : 0) | (left ? 8 : 0);
    return mask == 0 ? IsolatedWallCode : mask;
}

std::string EncodeLevel(const LevelData& level) {
    std::vector<std::uint16_t> units;
    // A title that is not valid UTF-8 is stored byte by byte instead: ASCII bytes as themselves,
    // every other byte as U+FFFD.
    if (!Utf8ToUtf16(level.title, &units)) {
        units.clear();
        for (unsigned char c : level.title) units.push_back(c < 0x80 ? c : 0xFFFD);
    }
    std::string out;
    out.reserve(4 + 4 * units.size() + 4 + 3 * LayerSize);
    // Each title unit takes a full 32-bit slot, not two bytes.
    PutInt32(out, static_cast<std::int32_t>(units.size()));
    for (std::uint16_t u : units) PutInt32(out, u);
    PutInt32(out, level.reserved);
    // Column-major, with all rows of one column before the next. DecodeLevel reads in the same
    // order, so the two loops must change together.
    for (const auto* layer : {&level.floor, &level.wall, &level.object})
        for (int c = 0; c < LevelColumnCount; ++c)
            for (int r = 0; r < LevelRowCount; ++r)
                out.push_back(static_cast<char>((*layer)[c][r]));
    return out;
}

std::optional<LevelData> DecodeLevel(const std::string& bytes, std::string* error) {
    if (bytes.size() < 4) {
        if (error) *error = "the file is too short to hold a level";
        return std::nullopt;
    }
    LevelData level;
    const std::int32_t n = GetInt32(bytes, 0);
    // A negative length is read as an empty title.
    const std::size_t titleChars = n > 0 ? static_cast<std::size_t>(n) : 0;
    // Compare before multiplying so a huge length cannot overflow the check.
    const std::size_t layersAndReserved = 4 + 3 * static_cast<std::size_t>(LayerSize);
    // The smallest file is 4 + 4 + 3 x LayerSize bytes, and each title code needs 4 more: a file
    // 12 bytes over that minimum allows at most 3. Bytes beyond what the length needs are never
    // read.
    if (bytes.size() < 4 + layersAndReserved ||
        titleChars > (bytes.size() - 4 - layersAndReserved) / 4) {
        if (error) {
            std::ostringstream s;
            s << "the file ends before its three layers are complete (" << bytes.size()
              << " bytes, a title of " << n << " characters needs "
              << 4 + 4 * static_cast<unsigned long long>(titleChars) + layersAndReserved << ")";
            *error = s.str();
        }
        return std::nullopt;
    }
    std::vector<std::int32_t> codes;
    std::size_t at = 4;
    for (std::size_t i = 0; i < titleChars; ++i, at += 4) codes.push_back(GetInt32(bytes, at));
    // Codes that cannot be carried over become U+FFFD, and the level is decoded either way.
    Utf16ToUtf8(codes, &level.title);
    level.reserved = GetInt32(bytes, at);
    at += 4;
    for (auto* layer : {&level.floor, &level.wall, &level.object})
        for (int c = 0; c < LevelColumnCount; ++c)
            for (int r = 0; r < LevelRowCount; ++r)
                (*layer)[c][r] = static_cast<std::uint8_t>(bytes[at++]);
    return level;
}

// Reads line by line in two modes. Inside a map block, every line up to 'end' is a row; outside
// it, only blank lines, comments, title, map and wall lines are allowed. The first problem ends
// the parse with a message naming its line.
std::optional<LevelData> ParseLevelText(const std::string& text, std::string* error) {
    LevelData level;
    std::vector<std::string> rows;
    struct WallLine {
        int line, column, row, code;
    };
    // Wall lines are gathered and applied only after the map is built, so they may stand before or
    // after it and always override the derived codes.
    std::vector<WallLine> walls;
    bool haveTitle = false, haveMap = false, inMap = false;
    int mapLine = 0;

    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Files with CRLF line ends read the same as LF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inMap) {
            // 'end' is tested before the row limit, so exactly 30 rows followed by 'end' pass.
            if (line == "end") {
                inMap = false;
                continue;
            }
            if (static_cast<int>(rows.size()) >= LevelRowCount) {
                Fail(error,
                     At(lineNo, 0) + "the map has more than 30 rows (or its 'end' is missing)");
                return std::nullopt;
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (static_cast<int>(line.size()) > LevelColumnCount) {
                Fail(error, At(lineNo, LevelColumnCount + 1) + "a map row has more than 45 cells");
                return std::nullopt;
            }
            for (std::size_t i = 0; i < line.size(); ++i) {
                const char ch = line[i];
                if (ch != ' ' && ch != '.' && ch != '#' && CodeForChar(ch) < 0) {
                    std::string shown =
                        (static_cast<unsigned char>(ch) >= 0x20 &&
                         static_cast<unsigned char>(ch) < 0x7F)
                            ? std::string(1, ch)
                            : "\\x" + std::to_string(static_cast<unsigned char>(ch));
                    Fail(error, At(lineNo, static_cast<int>(i) + 1) + "unknown cell character '" +
                                    shown + "'");
                    return std::nullopt;
                }
            }
            rows.push_back(line);
            continue;
        }
        // Outside the map, blank lines and lines starting with ';' are skipped, which lets
        // LevelToText's warning lines read back harmlessly.
        if (line.empty() || line[0] == ';') continue;
        // The title is matched before the line is split into words, so it keeps its spaces;
        // 'titles' is no title line. Everything after 'title ' is the title, and a bare 'title'
        // gives an empty one.
        if (line.compare(0, 5, "title") == 0 && (line.size() == 5 || line[5] == ' ')) {
            if (haveTitle) {
                Fail(error, At(lineNo, 0) + "a second 'title' line");
                return std::nullopt;
            }
            haveTitle = true;
            level.title = line.size() > 6 ? line.substr(6) : std::string();
            std::vector<std::uint16_t> units;
            if (!Utf8ToUtf16(level.title, &units)) {
                Fail(error, At(lineNo, 7) + "the title is not valid UTF-8");
                return std::nullopt;
            }
            continue;
        }
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "map") {
            std::string rest;
            if (words >> rest) {
                Fail(error, At(lineNo, 0) + "'map' stands alone on its line");
                return std::nullopt;
            }
            if (haveMap) {
                Fail(error, At(lineNo, 0) + "a second 'map'");
                return std::nullopt;
            }
            haveMap = inMap = true;
            mapLine = lineNo;
            continue;
        }
        if (keyword == "wall") {
            std::string w[4];
            // Missing words stay empty and fail ParseInt; a fourth word is an error.
            words >> w[0] >> w[1] >> w[2];
            WallLine wl{lineNo, 0, 0, 0};
            if (!ParseInt(w[0], &wl.column) || !ParseInt(w[1], &wl.row) ||
                !ParseInt(w[2], &wl.code) || (words >> w[3])) {
                Fail(error, At(lineNo, 0) + "expected 'wall <column> <row> <code>'");
                return std::nullopt;
            }
            if (wl.column >= LevelColumnCount || wl.row >= LevelRowCount) {
                Fail(error, At(lineNo, 0) + "wall cell outside the 45 x 30 grid");
                return std::nullopt;
            }
            if (wl.code < 1 || wl.code > WallCodeCount) {
                Fail(error, At(lineNo, 0) + "wall code must be 1 to 16");
                return std::nullopt;
            }
            walls.push_back(wl);
            continue;
        }
        Fail(error, At(lineNo, 1) + "unknown line '" + line + "'");
        return std::nullopt;
    }
    if (inMap) {
        Fail(error, At(mapLine, 0) + "the map has no 'end'");
        return std::nullopt;
    }
    if (!haveMap) {
        Fail(error, "the level has no 'map'");
        return std::nullopt;
    }

    // Cells past the end of a short row, and rows after the last one, stay all zero, the same as a
    // space.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            const char ch = rows[r][c];
            if (ch == '.') {
                level.floor[c][r] = FloorCode;
            } else if (ch == '#') {
                // A wall cell has no floor and gets the code that its '#' neighbours imply.
                level.wall[c][r] = static_cast<std::uint8_t>(
                    AutoWallCode(IsWallChar(rows, c, r - 1), IsWallChar(rows, c + 1, r),
                                 IsWallChar(rows, c, r + 1), IsWallChar(rows, c - 1, r)));
            } else if (ch != ' ') {
                // Every object cell is given a floor as well.
                level.floor[c][r] = FloorCode;
                level.object[c][r] = static_cast<std::uint8_t>(CodeForChar(ch));
            }
        }
    }
    for (const WallLine& wl : walls) {
        // An override must name a cell drawn as '#' in the map; it cannot add a wall.
        if (!IsWallChar(rows, wl.column, wl.row)) {
            Fail(error, At(wl.line, 0) + "the map has no wall '#' at column " +
                            std::to_string(wl.column) + ", row " + std::to_string(wl.row));
            return std::nullopt;
        }
        // Applied in file order, so a later line for the same cell wins.
        level.wall[wl.column][wl.row] = static_cast<std::uint8_t>(wl.code);
    }
    return level;
}

// Builds the character grid from the layers, then adds wall lines only where the stored code
// differs from the one the parser would derive. ParseLevelText therefore rebuilds the same bytes,
// except where a warning line says otherwise.
std::string LevelToText(const LevelData& level) {
    std::vector<std::string> warnings;
    auto warn = [&](int c, int r, const std::string& what) {
        warnings.push_back("; warning: column " + std::to_string(c) + ", row " + std::to_string(r) +
                           ": " + what);
    };
    std::vector<std::string> rows(LevelRowCount, std::string(LevelColumnCount, ' '));
    std::vector<std::string> wallLines;
    for (int c = 0; c < LevelColumnCount; ++c) {
        for (int r = 0; r < LevelRowCount; ++r) {
            const std::uint8_t floor = level.floor[c][r];
            const std::uint8_t wall = level.wall[c][r];
            const std::uint8_t object = level.object[c][r];
            // Bytes outside the known ranges are reported and treated as absent.
            const bool hasWall = wall >= 1 && wall <= WallCodeCount;
            const char objectChar = CharForCode(object);
            if (floor > FloorCode)
                warn(c, r, "floor byte " + std::to_string(floor) + " (no floor)");
            if (wall > WallCodeCount)
                warn(c, r, "wall byte " + std::to_string(wall) + " (no wall)");
            if (object != 0 && objectChar == 0)
                warn(c, r, "object byte " + std::to_string(object) + " (nothing)");
            // A wall wins over a floor and an object in the same cell, because the parser gives a
            // '#' cell neither.
            if (hasWall) {
                rows[r][c] = '#';
                if (floor == FloorCode) warn(c, r, "a floor under a wall, dropped");
                if (objectChar)
                    warn(c, r, std::string("object '") + objectChar + "' on a wall, dropped");
            } else if (objectChar) {
                rows[r][c] = objectChar;
                if (floor != FloorCode) warn(c, r, "an object without a floor, written with one");
            } else if (floor == FloorCode) {
                rows[r][c] = '.';
            }
        }
    }
    // Neighbours are judged on the finished grid, the same grid ParseLevelText will see.
    auto isWall = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < LevelColumnCount && r < LevelRowCount && rows[r][c] == '#';
    };
    for (int r = 0; r < LevelRowCount; ++r) {
        for (int c = 0; c < LevelColumnCount; ++c) {
            if (!isWall(c, r)) continue;
            const int code = level.wall[c][r];
            if (code != AutoWallCode(isWall(c, r - 1), isWall(c + 1, r), isWall(c, r + 1),
                                     isWall(c - 1, r)))
                wallLines.push_back("wall " + std::to_string(c) + " " + std::to_string(r) + " " +
                                    std::to_string(code));
        }
    }
    std::vector<std::uint16_t> units;
    std::string title = level.title;
    // When the title fails this check, every byte of 0x80 or above becomes '?', so even a valid
    // accented letter turns into several '?'.
    if (!Utf8ToUtf16(title, &units) || title.find('\n') != std::string::npos ||
        title.find('\r') != std::string::npos) {
        warnings.push_back("; warning: the title had characters the text form cannot hold");
        for (char& ch : title)
            if (ch == '\n' || ch == '\r' || static_cast<unsigned char>(ch) >= 0x80) ch = '?';
    }
    if (level.reserved != 0)
        warnings.push_back("; warning: the value after the title was " +
                           std::to_string(level.reserved) + "; it is written as 0");

    // Trailing empty rows are left out, because the parser leaves missing rows empty. If every row
    // is empty, lastRow ends at -1 and the map block holds just 'map' and 'end'.
    int lastRow = LevelRowCount - 1;
    while (lastRow >= 0 && rows[lastRow].find_first_not_of(' ') == std::string::npos) --lastRow;

    std::string out;
    // Warnings go first as ';' lines, which the parser skips.
    for (const std::string& w : warnings) out += w + "\n";
    out += title.empty() ? "title\n" : "title " + title + "\n";
    out += "map\n";
    for (int r = 0; r <= lastRow; ++r) {
        std::string row = rows[r];
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out += row + "\n";
    }
    out += "end\n";
    for (const std::string& w : wallLines) out += w + "\n";
    return out;
}
