/*
 * Defines the play-state globals; a new run starts fully faded in.
 */
#include "screens/play_state.h"

int CurrentLevel = 0;
int BestLevel = 0;
int Score = 0;
int BlocksLeft = 0;
int FinalScore = 0;
int GamePaused = 0;
int FadeState = 1;
float FadeAlpha = 1.0f;
int GameFrameCounter = 0;
std::string CurrentLadybird = "Pimsy";
