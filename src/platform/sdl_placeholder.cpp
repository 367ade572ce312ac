// Stands in until the SDL back end lands.
#include "platform/sdl/sdl_backend.h"

namespace plat {
std::unique_ptr<Backend> MakeSdlBackend() { return nullptr; }
}  // namespace plat
