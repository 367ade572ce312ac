// The game executable: the SDL back end and the entry routine, nothing else.
#include "app/entry.h"
#include "platform/sdl/sdl_backend.h"

int main() {
    auto backend = plat::MakeSdlBackend();
    if (!backend) return 1;
    plat::SetBackend(std::move(backend));
    return RunGame();
}
