// Keeps the frame loop from running faster than the refresh rate, whether or not
// the vertical-sync flip blocks (it does not under Xvfb, without a compositor, or
// on a screen faster than the game's rate).
#pragma once

#include <cstdint>

namespace plat {

class FramePacer {
  public:
    // Sleeps until one period of 1/hertz seconds has passed since the previous
    // frame's due time. Due times follow a fixed timeline, so an occasional late
    // frame does not lower the average rate, and a frame that is more than a
    // whole period late starts a new timeline instead of a catch-up burst.
    void Wait(int hertz);

  private:
    std::uint64_t due_ = 0;  // performance-counter time the next frame may start
};

}  // namespace plat
