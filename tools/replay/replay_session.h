// Plays a move string on a level through the real playfield, headless, frame by
// frame as the game screen does (without its completion logic, background and
// buttons), and reports the result. Used by pimsy-replay and the tests.
//
// Moves: U R D L hold that arrow key for one frame, S presses Enter, Z presses
// Backspace, each followed by frames without input until nothing moves (at most
// 64); the lower-case letters give the single input frame without settling;
// '.' runs one frame without input.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

inline constexpr int ReplayDisplayWidth = 800;
inline constexpr int ReplayDisplayHeight = 600;
inline constexpr int ReplaySettleLimit = 64;

class ReplaySession {
  public:
    // Installs a fresh headless back end with an 800 x 600 display, stand-in
    // media, every sound recorded, and empty particle lists.
    ReplaySession();

    // Builds the level as the game screen does. False when the file cannot be
    // opened (the message box text is then in Message()).
    bool LoadFile(const std::string& path);
    // The same from the bytes of a level file.
    void LoadBytes(const std::string& bytes);

    // The first character of moves that is not a move, if any.
    static std::optional<char> UnknownMove(const std::string& moves);
    // Plays a valid move string.
    void Play(const std::string& moves);
    // One frame with the given input (the rest of the input is clean).
    void Frame(const plat::InputState& input);
    // Frames without input until no game object moves, at most the settle limit.
    void Settle();

    int Frames() const { return frames_; }
    std::vector<std::string> Sounds() const;
    std::string Message() const;
    std::string StateLines() const;
    std::string ObjectLines() const;
    plat::HeadlessBackend& Backend() { return *backend_; }

  private:
    plat::HeadlessBackend* backend_;
    int frames_ = 0;
};

// The command: pimsy-replay LEVEL_FILE MOVES. Returns the exit status.
int RunReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
