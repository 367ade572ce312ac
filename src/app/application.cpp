#include "app/application.h"

// Placeholder until the application shell lands.
void TAPPLICATION::Run() {}
void TAPPLICATION::EnableMinimizeButton(std::int64_t windowHandle) {
    plat::EnableMinimizeButton(windowHandle);
}
