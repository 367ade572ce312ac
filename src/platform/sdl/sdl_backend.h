// The real game's back end: one SDL2 window and renderer, SDL input, OpenAL Soft
// and SDL audio outputs, SDL message boxes.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace plat {

// Starts SDL's video, events and timer; nullptr when SDL cannot start.
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace plat
