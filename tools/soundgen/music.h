// The menu tune: a small score, a handful of instruments and a sequencer that
// renders it as a seamless stereo loop.
#pragma once

#include "dsp.h"

namespace soundgen {

// Sixteenth-note length in samples: a whole number, so every note starts on an
// exact sample and the loop length is exact (about 116 beats per minute).
constexpr int StepFrames = 5700;
constexpr int StepsPerBar = 16;
constexpr int SongBars = 32;
constexpr int LoopFrames = StepFrames * StepsPerBar * SongBars;

// Exactly LoopFrames frames; the last frame flows into the first, tails and
// echoes of the end already sounding at the start.
Stereo MakeMenuMusic();

}  // namespace soundgen
