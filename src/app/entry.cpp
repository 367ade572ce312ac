#include "app/entry.h"

#include "platform/platform.h"

// Placeholder until the application shell lands.
int RunGame() {
    plat::SetWindowTitle("Pimsy & Narla");
    return 0;
}
