// Opens the real SDL2 back end, checks drawing by reading pixels back, checks
// reopening the display and frame pacing, then shows a scene until Escape.
// Run by run_sdl_smoke.sh under Xvfb; prints READY once the scene is up.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// Pure colours, so each one is easy to tell apart when the pixels are read back.
const plat::Rgba Red{255, 0, 0, 255};
const plat::Rgba Green{0, 255, 0, 255};
const plat::Rgba Blue{0, 0, 255, 255};
const plat::Rgba Yellow{255, 255, 0, 255};
const plat::Rgba Black{0, 0, 0, 255};
const plat::Rgba White{255, 255, 255, 255};
constexpr int PacedFlips = 120;
constexpr int PacedHertz = 60;
constexpr double MinPacedSeconds = 1.9;  // 120 flips at 60 Hz take 2 s
// The wait for Escape from the driving script, in milliseconds.
constexpr int EscapeTimeoutMs = 15000;
constexpr int DesktopWidth = 1280;  // the Xvfb screen of run_sdl_smoke.sh
constexpr int DesktopHeight = 1024;
const char* const DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Each failed Check adds one; main turns a nonzero count into exit code 1.
int failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    // Flushed at once so the driving script sees each result as it is printed.
    std::fflush(stdout);
    if (!ok) ++failures;
}

// An image made in code (the decoders are not needed for this test).
plat::Image MakeImage(int w, int h, float handleX, float handleY, plat::Rgba (*paint)(int, int)) {
    auto image = std::make_shared<plat::ImageData>();
    image->path = "generated";
    image->width = w;
    image->height = h;
    image->handleX = handleX;
    image->handleY = handleY;
    // Unfiltered, so scaled pixels keep the painted colours.
    image->filtered = false;
    plat::Pixels pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.data.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.At(x, y) = paint(x, y);
    image->frames.push_back(std::move(pixels));
    // Uploaded here so the picture can be drawn as soon as it is returned.
    plat::CurrentBackend().UploadImage(*image);
    return image;
}

// Red, green / blue, yellow quadrants: shows mirroring and rotation at a glance.
plat::Rgba Quadrant(int x, int y) {
    // The split at 32 assumes the 64 x 64 picture made in main.
    if (y < 32) return x < 32 ? Red : Green;
    return x < 32 ? Blue : Yellow;
}
plat::Rgba Solid(int, int) {
    return Red;
}

plat::Rgba ReadPixel(int x, int y) {
    SDL_Renderer* renderer =
        SDL_GetRenderer(SDL_GetWindowFromID(static_cast<Uint32>(plat::WindowHandle())));
    // Pixels are read in window pixels; in a window they equal game pixels.
    Uint8 p[4] = {};
    const SDL_Rect rect{x, y, 1, 1};
    // With no renderer or a failed read, a fixed marker colour is returned.
    if (!renderer || SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) {
        return plat::Rgba{1, 2, 3, 4};
    }
    // Alpha is fixed at 255; Near compares only red, green and blue.
    return plat::Rgba{p[0], p[1], p[2], 255};
}

bool Near(plat::Rgba a, plat::Rgba b, int tolerance = 8) {
    // Each channel may differ by up to the tolerance, 8 by default.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(plat::Rgba c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

void CheckPixel(int x, int y, plat::Rgba want, const std::string& what) {
    const plat::Rgba got = ReadPixel(x, y);
    Check(Near(got, want), what + " (pixel " + std::to_string(x) + "," + std::to_string(y) +
                               " is " + Describe(got) + ", want " + Describe(want) + ")");
}

// Restores colour, alpha, rotation, scale and blend and clears to black, so each check starts on
// black pixels.
void ResetDrawing() {
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1.0f);
    plat::SetRotation(0.0f);
    plat::SetScale(1.0f, 1.0f);
    plat::SetBlend(plat::Blend::Alpha);
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
}

void CheckDrawing(const plat::Image& bar, const plat::Image& quad) {
    // A 40 x 10 bar with its handle at the middle of its left end.
    ResetDrawing();
    plat::SetRotation(90.0f);
    plat::DrawImage(bar, 200, 200, 0);
    // The bar, with its handle at (0, 5), now runs from y 200 to 240, so (200, 230) lies on it.
    CheckPixel(200, 230, Red, "rotation 90 turns the bar clockwise, down from its handle");
    CheckPixel(230, 200, Black, "rotated bar no longer points right");

    ResetDrawing();
    plat::SetScale(-1.0f, -1.0f);
    plat::DrawImage(bar, 200, 200, 0);
    // Mirrored about its handle, the bar covers x 160 to 200.
    CheckPixel(170, 200, Red, "scale -1,-1 turns the bar about its handle to the left");
    CheckPixel(230, 200, Black, "mirrored bar leaves the right side empty");

    ResetDrawing();
    plat::SetScale(2.0f, 2.0f);
    plat::DrawImage(quad, 100, 100, 0);  // handle at the centre: covers 36..164
    CheckPixel(40, 40, Red, "scale 2 grows the picture about its centre handle");
    // (40, 40) lies in the red top-left quadrant and (160, 160) in the yellow bottom-right one.
    CheckPixel(160, 160, Yellow, "scale 2 reaches the far corner");

    ResetDrawing();
    plat::DrawImageRect(quad, 332, 332, 128, 128, 0);  // handle 32,32 becomes 64,64
    // 128 / 64 = 2 scales the handle to 64, 64, so the rectangle spans 268 to 396 on each axis.
    CheckPixel(275, 275, Red, "DrawImageRect stretches from handle-scaled corner");
    CheckPixel(390, 390, Yellow, "DrawImageRect stretches to the rectangle size");
    CheckPixel(400, 400, Black, "DrawImageRect stays inside the rectangle");

    ResetDrawing();
    plat::SetColor(255, 0, 0);
    plat::DrawLine(100, 100, 110, 100);
    CheckPixel(110, 100, Red, "a line includes its last pixel");
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(0.5f);
    plat::DrawLine(100, 120, 110, 120);
    // Half white over black gives about 128; drawing the end pixel twice would give about 191.
    CheckPixel(110, 120, plat::Rgba{128, 128, 128, 255},
               "a translucent line's end is blended once");

    ResetDrawing();
    plat::SetAlpha(0.5f);
    plat::DrawRect(10, 10, 20, 20);
    CheckPixel(20, 20, plat::Rgba{128, 128, 128, 255}, "alpha 0.5 blends half");
    plat::SetAlpha(-0.5f);
    plat::DrawRect(40, 10, 20, 20);
    // The pixel stays as black as the clear left it.
    CheckPixel(50, 20, Black, "negative alpha draws nothing");
    plat::SetAlpha(1.0f);
    plat::SetColor(0, 255, 0);
    plat::DrawImage(bar, 300, 20, 0);
    // Red 255 multiplied by a red tint of 0 gives black.
    CheckPixel(310, 20, Black, "colour modulation tints red to black under pure green");

    ResetDrawing();
    plat::SetColor(0, 255, 0);
    plat::DrawText("HH", 10, 10);
    // The built-in H has a full-height left stem on the baseline side.
    int lit = 0;
    // Counts green pixels in the box that "HH" takes up; more than 50 means the strokes were
    // drawn.
    for (int y = 10; y < 10 + plat::TextHeight("H"); ++y)
        for (int x = 10; x < 10 + plat::TextWidth("HH"); ++x) lit += Near(ReadPixel(x, y), Green);
    Check(lit > 50, "text is drawn in the current colour (" + std::to_string(lit) + " pixels)");
}

void DrawScene(const plat::Image& bar, const plat::Image& quad, const plat::Font& font, int frame) {
    ResetDrawing();
    plat::SetClsColor(130, 176, 228);
    plat::Cls();
    plat::DrawImage(quad, 100, 100, 0);
    plat::SetRotation(30.0f);
    plat::DrawImage(quad, 250, 100, 0);
    plat::SetRotation(0.0f);
    plat::SetScale(-1.0f, -1.0f);
    plat::DrawImage(quad, 400, 100, 0);
    plat::SetScale(1.0f, 1.0f);
    plat::SetRotation(90.0f);
    plat::DrawImage(bar, 550, 70, 0);
    // Three degrees per frame, so the bar turns once every 120 frames.
    plat::SetRotation(static_cast<float>(frame * 3));
    plat::DrawImage(bar, 700, 100, 0);
    plat::SetRotation(0.0f);
    plat::SetColor(255, 255, 255);
    plat::DrawLine(60, 200, 740, 200);
    plat::SetFont(font);
    plat::DrawText("Pimsy & Narla: rotation 30, mirrored, bar at 90", 60, 230);
    plat::SetColor(200, 30, 30);
    plat::SetScale(0.8f, 0.8f);
    plat::DrawText("A credit line at scale 0.8", 60, 270);
    plat::SetScale(1.0f, 1.0f);
    // Back to the built-in font, which the next three lines use.
    plat::SetFont(nullptr);
    plat::SetColor(0, 0, 0);
    plat::DrawText("Built-in font: Pimsy & Narla, jumpy {gq} 0123456789 !?", 60, 320);
    plat::DrawText("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", 60, 340);
    plat::DrawText("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", 60, 360);
    plat::SetAlpha(0.5f);
    // Alpha stays at 0.5 until the next DrawScene calls ResetDrawing.
    plat::DrawRect(60, 400, 300, 60);
}

struct InputCounts {
    // Indexed by key code and by mouse button number.
    int keys[plat::KeyCount] = {};
    int buttons[plat::MouseButtonCount] = {};
};

// What run_sdl_smoke.sh types: a shift+b Return KP_Enter space Left Up Right Down
// 0 9 z BackSpace Shift_R, then clicks the left and right buttons at 123,45.
void CheckInput(const InputCounts& counts) {
    struct Expected {
        int key;
        int hits;
    };
    // Return and KP_Enter both count as KeyEnter, hence 2; shift+b counts only as 'B'.
    const Expected expected[] = {
        {'A', 1},
        {'B', 1},
        {plat::KeyEnter, 2},
        {plat::KeySpace, 1},
        {plat::KeyArrowLeft, 1},
        {plat::KeyArrowUp, 1},
        {plat::KeyArrowRight, 1},
        {plat::KeyArrowDown, 1},
        {'0', 1},
        {'9', 1},
        {'Z', 1},
        {plat::KeyBackspace, 1},
        {plat::KeyRightShift, 1},
    };
    int total = 0;
    for (const Expected& e : expected) {
        Check(counts.keys[e.key] == e.hits, "key " + std::to_string(e.key) + " hit " +
                                                std::to_string(counts.keys[e.key]) +
                                                " times, want " + std::to_string(e.hits));
        total += e.hits;
    }
    int all = 0;
    for (int hits : counts.keys) all += hits;
    // Every key hit beyond the expected total counts as extra; the loop in main never counts
    // Escape.
    Check(all == total, "no other key counted (" + std::to_string(all - total) + " extra)");
    Check(!plat::KeyDown('A') && !plat::KeyDown(plat::KeyRightShift), "released keys are up");
    // Button 1 is the left button and button 2 the right one.
    Check(counts.buttons[plat::MouseLeft] == 1 && counts.buttons[plat::MouseRight] == 1 &&
              counts.buttons[plat::MouseMiddle] == 0,
          "left and right clicks counted as buttons 1 and 2");
    Check(plat::MouseX() == 123 && plat::MouseY() == 45, "mouse at 123,45 (is " +
                                                             std::to_string(plat::MouseX()) + "," +
                                                             std::to_string(plat::MouseY()) + ")");
}

// Full screen shows the 800 x 600 game letterboxed on the desktop; the mouse
// still reports game pixels. 1280 x 1024 shows 800 x 600 at scale 1.6 (a
// stretch would scale the height by 1.71), centred.
void CheckLetterboxedMouse() {
    SDL_Window* window = SDL_GetWindowFromID(static_cast<Uint32>(plat::WindowHandle()));
    int w = 0, h = 0;
    // Up to ten flips are allowed for the window to reach the desktop size.
    for (int i = 0; i < 10 && w != DesktopWidth; ++i) {
        plat::Flip(true);  // the desktop takes a few frames to resize the window
        SDL_GetWindowSize(window, &w, &h);
    }
    Check(w == DesktopWidth && h == DesktopHeight,
          "full screen covers the desktop (" + std::to_string(w) + " x " + std::to_string(h) + ")");
    // 160 and 96 desktop pixels divided by 1.6 are 100 and 60 game pixels, so from the centre at
    // 400, 300 the mouse lands at 500, 360.
    SDL_WarpMouseInWindow(window, w / 2 + 160, h / 2 + 96);
    plat::Flip(true);
    // A second flip gives the warped position time to reach the mouse state.
    plat::Flip(true);
    Check(plat::MouseX() == 500 && plat::MouseY() == 360,
          "mouse 160,96 right of and below the desktop's centre is at game pixel 500,360 (is " +
              std::to_string(plat::MouseX()) + "," + std::to_string(plat::MouseY()) + ")");
}

void CheckAudioOutputNames() {
    const std::vector<std::string> names = plat::AudioDrivers();
    const std::vector<std::string> last = {"OpenAL Default", "OpenAL Generic Software",
                                           "DirectSound"};
    // The last three names must be exactly these, in this order.
    bool ok = names.size() >= last.size() &&
              std::equal(last.begin(), last.end(), names.end() - last.size());
    for (size_t i = 0; ok && i + last.size() < names.size(); ++i) {
        // Every earlier name must start with "OpenAL "; rfind at position 0 tests for a prefix.
        ok = names[i].rfind("OpenAL ", 0) == 0;
    }
    Check(ok, "audio outputs: every OpenAL device, then the default, generic and DirectSound");
    Check(!plat::SetAudioDriver("No Such Output"), "an unknown audio output does not open");
}

// Seconds that PacedFlips cleared frames take, shown with vertical sync (the
// display was opened at PacedHertz).
double MeasureFlips() {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    for (int i = 0; i < PacedFlips; ++i) {
        ResetDrawing();
        plat::Flip(true);
    }
    // Counter ticks divided by ticks per second give seconds.
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int main() {
    auto backend = plat::MakeSdlBackend();
    // With no back end, the SDL error is printed and the program exits with 1.
    if (!backend) {
        std::printf("FAILED: SDL back end did not start: %s\n", SDL_GetError());
        return 1;
    }
    plat::SetBackend(std::move(backend));
    plat::SetWindowTitle("Pimsy & Narla");
    plat::HidePointer();
    Check(plat::OpenDisplay(800, 600, 0, PacedHertz), "an 800 x 600 window opens");
    // A window reports depth 0; full screen reports 32.
    Check(plat::DisplayDepth() == 0, "a window reports depth 0");
    // Kept to check at the end that every mode reuses this window.
    const std::int64_t handle = plat::WindowHandle();
    Check(handle != 0, "the window has a handle");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(static_cast<Uint32>(handle))), &info);
    std::printf("renderer: %s\n", info.name ? info.name : "?");

    const plat::Image bar = MakeImage(40, 10, 0.0f, 5.0f, Solid);
    const plat::Image quad = MakeImage(64, 64, 32.0f, 32.0f, Quadrant);
    const plat::Font font = plat::LoadFont(DejaVuSans, 24, true);
    Check(font != nullptr, "the TrueType font loads");

    CheckAudioOutputNames();
    CheckDrawing(bar, quad);
    plat::Flip(true);

    // Zero width is refused, and so is a size beyond the desktop.
    Check(!plat::OpenDisplay(0, 600, 0, 60), "a zero-width display is refused");
    Check(!plat::OpenDisplay(100000, 100000, 0, 60),
          "a display larger than the desktop is refused");
    Check(plat::DisplayWidth() == 800 && plat::DisplayDepth() == 0,
          "a refused open keeps the previous mode");

    // Full screen and back, then a bigger window: the uploaded picture still draws.
    plat::CloseDisplay();
    // Asking for depth 1 opens full screen on the desktop.
    Check(plat::OpenDisplay(800, 600, 1, 60), "desktop full screen opens");
    Check(plat::DisplayDepth() == 32, "full screen reports depth 32");
    CheckLetterboxedMouse();
    plat::CloseDisplay();
    Check(plat::OpenDisplay(1024, 768, 0, 60), "a 1024 x 768 window opens after closing");
    Check(plat::DisplayWidth() == 1024 && plat::DisplayHeight() == 768, "new size reported");
    ResetDrawing();
    plat::DrawImage(quad, 960, 700, 0);
    // Centred at (960, 700), the 64 x 64 picture spans 928 to 991 and 668 to 731, so (980, 720)
    // lies in the yellow quadrant.
    CheckPixel(980, 720, Yellow, "a picture uploaded before reopening still draws");
    plat::Flip(true);
    plat::Flip(true);
    Check(!plat::AppSuspended(), "reopening leaves the game active");

    // Pacing: with vertical sync asked for, never faster than the refresh rate.
    // Cleared frames measure the pacing itself, not the renderer's speed.
    const double paced = MeasureFlips();
    std::printf("paced: %d cleared frames at %d Hz: %.2f frames per second\n", PacedFlips,
                PacedHertz, PacedFlips / paced);
    // The limit sits a little under the 2 s that 120 flips take, to allow for timer slack.
    Check(paced >= MinPacedSeconds, "flips at 60 Hz are not faster than 60 per second");

    plat::CloseDisplay();
    Check(plat::OpenDisplay(800, 600, 0, PacedHertz), "back to an 800 x 600 window");
    Check(plat::WindowHandle() == handle, "the same window serves every mode");

    // The driving script presses the keys and buttons of ExpectedInput, then Escape.
    InputCounts counts;
    // Start of the Escape timeout.
    const std::int64_t shown = plat::Millisecs();
    bool ready = false;
    for (int frame = 0;; ++frame) {
        DrawScene(bar, quad, font, frame);
        plat::Flip(true);
        // READY is printed once, after the fourth frame is shown.
        if (!ready && frame >= 3) {
            std::printf("READY\n");
            std::fflush(stdout);
            ready = true;
        }
        for (int key = 0; key < plat::KeyCount; ++key) {
            // Escape is left out so it never counts as an extra key.
            if (key != plat::KeyEscape) counts.keys[key] += plat::KeyHit(key);
        }
        for (int b = 1; b < plat::MouseButtonCount; ++b) counts.buttons[b] += plat::MouseHit(b);
        // Escape checks the counted input and ends the loop.
        if (plat::KeyHit(plat::KeyEscape) > 0) {
            std::printf("escape pressed\n");
            CheckInput(counts);
            break;
        }
        // Closing the window or running past 15 s without Escape counts as one failure.
        if (plat::AppTerminate() || plat::Millisecs() - shown > EscapeTimeoutMs) {
            Check(false, "Escape arrives");
            break;
        }
    }
    std::printf("%d failure(s)\n", failures);
    // The exit code is 0 only when every Check passed.
    return failures == 0 ? 0 : 1;
}
