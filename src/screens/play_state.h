// The play state of the game in progress. The game screen owns its life cycle;
// the playfield changes Score, BlocksLeft and CurrentLadybird.
#pragma once

#include <string>

inline constexpr int LevelCount = 25;

extern int CurrentLevel;   // level index 0..24; the player sees it plus one
extern int BestLevel;      // highest level index the current profile may play
extern int Score;          // points of the current attempt, may be negative
extern int BlocksLeft;     // colour blocks still in play; 0 completes the level
extern int FinalScore;     // Score at the moment of completion
extern int GamePaused;     // pause overlay shown
extern int FadeState;      // 1 fading in, 0 none, -1 fading out
extern float FadeAlpha;    // alpha of the black fade overlay
extern int GameFrameCounter;
extern std::string CurrentLadybird;  // "Pimsy" or "Narla"
