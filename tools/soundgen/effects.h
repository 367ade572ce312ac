// The game's sound effects, each synthesised from scratch as a mono buffer.
#pragma once

#include "dsp.h"

namespace soundgen {

// A soft cartoon pop with a puff of air and a tail of sparkles: a group of
// blocks bursting.
Mono MakeExplosion();
// A bright two-note chime rising a fifth: a diamond picked up.
Mono MakeDiamond();
// A soft, short wooden click: a button pressed.
Mono MakeEnter();
// A short, quiet scrape with a soft bump: a block sliding one cell. Several can
// start together, so it stays low.
Mono MakePush();

}  // namespace soundgen
