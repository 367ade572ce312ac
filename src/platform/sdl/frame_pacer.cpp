#include "platform/sdl/frame_pacer.h"

#include <SDL.h>

namespace plat {

namespace {
// SDL_Delay may oversleep by a scheduler tick; the last stretch is spun instead.
constexpr double SpinSeconds = 0.002;
}  // namespace

void FramePacer::Wait(int hertz) {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t period = frequency / static_cast<std::uint64_t>(hertz > 0 ? hertz : 60);
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (due_ == 0 || now > due_ + period) {
        // First frame, or far behind: pace from here.
        due_ = now + period;
        return;
    }
    const auto spin = static_cast<std::uint64_t>(SpinSeconds * static_cast<double>(frequency));
    while (now < due_) {
        const std::uint64_t left = due_ - now;
        if (left > spin) {
            SDL_Delay(static_cast<Uint32>((left - spin) * 1000 / frequency));
        }
        now = SDL_GetPerformanceCounter();
    }
    due_ += period;
}

}  // namespace plat
