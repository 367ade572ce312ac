// The SDL2 back end: one window and one renderer that live as long as the back
// end, so closing and reopening the display (a new size, window or full screen)
// never invalidates a texture and the game reloads nothing.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/audio_outputs.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_keys.h"

namespace plat {

namespace {

constexpr int FullScreenDepth = 32;
constexpr const char* OpenALPrefix = "OpenAL ";
constexpr const char* OpenALDefault = "OpenAL Default";
constexpr const char* OpenALGenericSoftware = "OpenAL Generic Software";
constexpr const char* SdlMixerOutputName = "DirectSound";

std::uint8_t AlphaByte(float alpha) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

SDL_BlendMode SdlBlend(Blend blend) {
    return blend == Blend::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
}

class SdlBackend : public Backend {
  public:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer)
        : window_(window), renderer_(renderer), alive_(std::make_shared<bool>(true)) {}

    ~SdlBackend() override {
        // Images and fonts may outlive the back end (they sit in static banks);
        // their textures die with the renderer, so their deleters must not run.
        *alive_ = false;
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool OpenDisplay(int width, int height, int depth, int hertz) override;
    void CloseDisplay() override;
    int DisplayWidth() const override { return width_; }
    int DisplayHeight() const override { return height_; }
    int DisplayDepth() const override { return depth_; }
    void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }
    std::int64_t WindowHandle() const override { return open_ ? SDL_GetWindowID(window_) : 0; }
    void EnableMinimizeButton(std::int64_t handle) override;

    void Flip(bool vsync, int hertz) override;
    void Cls(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;

    void UploadImage(ImageData& image) override;
    void UploadFont(FontData& font) override;

    void DrawImage(const ImageData& image, int frame, float x, float y,
                   const DrawState& state) override;
    void DrawImageRect(const ImageData& image, int frame, float x, float y, float w, float h,
                       const DrawState& state) override;
    void DrawRect(float x, float y, float w, float h, const DrawState& state) override;
    void DrawLine(float x1, float y1, float x2, float y2, const DrawState& state) override;
    void DrawText(const FontData& font, const std::string& text, float x, float y,
                  const DrawState& state) override;

    InputState& Input() override { return input_; }
    void PollEvents() override { PumpEvents(false); }
    void HidePointer() override { SDL_ShowCursor(SDL_DISABLE); }

    std::vector<std::string> AudioOutputNames() override;
    std::unique_ptr<AudioOutput> OpenAudioOutput(const std::string& name) override;

    void MessageBox(const std::string& caption, const std::string& text) override {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                                 open_ ? window_ : nullptr);
    }
    std::int64_t Millisecs() override { return static_cast<std::int64_t>(SDL_GetTicks64()); }
    void Delay(int milliseconds) override {
        if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
    }

  private:
    std::shared_ptr<void> MakeTexture(int width, int height, const void* rgba, bool linear);
    // Sets the colour, alpha and blend mode of a texture; false when nothing would show.
    bool Tint(SDL_Texture* texture, const DrawState& state);
    // Draws a texture stretched to w x h with its handle (hx, hy, in texture pixels
    // of a texW x texH texture) at (x, y), rotated about the handle; a negative
    // size mirrors about the handle.
    void DrawTexture(SDL_Texture* texture, int texW, int texH, float hx, float hy, float x, float y,
                     float w, float h, float rotation);
    void SetDrawColour(const DrawState& state);
    // frameBoundary: called by Flip, between two frames; otherwise mid-frame.
    void PumpEvents(bool frameBoundary);
    // A key or button pressed and released within one pump stays held for one
    // more update, so the game sees a quick tap as a press that was held.
    struct DeferredRelease {
        bool mouse;
        int code;
        int boundaries;  // frame boundaries to wait before releasing
    };
    void ReleaseLater(bool mouse, int code, bool frameBoundary);
    void ForgetDeferred(bool mouse, int code);
    void ApplyDeferred();
    std::vector<DeferredRelease> deferred_;
    void UpdateSuspended() { input_.suspended = !focused_ || minimized_; }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::shared_ptr<bool> alive_;
    int width_ = 0, height_ = 0, depth_ = 0;
    bool open_ = false;
    bool focused_ = true, minimized_ = false;
    InputState input_;
    FramePacer pacer_;
};

// ---------------------------------------------------------------- display
bool SdlBackend::OpenDisplay(int width, int height, int depth, int) {
    // A mode larger than the desktop cannot be shown; refusing it lets the
    // caller fall back to a mode that can.
    SDL_DisplayMode desktop;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (width <= 0 || height <= 0) return false;
    if (SDL_GetDesktopDisplayMode(display, &desktop) == 0 &&
        (width > desktop.w || height > desktop.h)) {
        return false;
    }

    const bool fullScreen = depth != 0;
    const Uint32 oldFlags = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    int oldW = 0, oldH = 0;
    SDL_GetWindowSize(window_, &oldW, &oldH);

    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        SDL_SetWindowFullscreen(window_, oldFlags);
        return false;
    }
    if (!fullScreen) {
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    // The logical size letterboxes full screen and maps the mouse to game pixels.
    if (SDL_RenderSetLogicalSize(renderer_, width, height) != 0) {
        SDL_SetWindowFullscreen(window_, oldFlags);
        SDL_SetWindowSize(window_, oldW, oldH);
        if (width_ > 0) SDL_RenderSetLogicalSize(renderer_, width_, height_);
        return false;
    }

    // Focus events of the hide in CloseDisplay may still be queued; a desktop
    // without a window manager would never send the matching focus-gained.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    focused_ = true;
    minimized_ = false;
    UpdateSuspended();

    width_ = width;
    height_ = height;
    depth_ = fullScreen ? FullScreenDepth : 0;
    open_ = true;
    return true;
}

void SdlBackend::CloseDisplay() {
    // The window and renderer stay alive (hidden) so every texture survives.
    SDL_HideWindow(window_);
    open_ = false;
}

void SdlBackend::EnableMinimizeButton(std::int64_t) {
    // Decorated windows on this desktop always carry a minimise button; what is
    // left to do is to make sure the game's window is decorated and keeps the
    // fixed size of the mode it was opened in.
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_FALSE);
}

// ---------------------------------------------------------------- frame
void SdlBackend::Flip(bool, int hertz) {
    // The renderer presents with vertical sync when the driver offers it; the
    // pacer caps the rate where the flip does not block, for both kinds of flip.
    SDL_RenderPresent(renderer_);
    pacer_.Wait(hertz);
    ApplyDeferred();
    PumpEvents(true);
}

void SdlBackend::ReleaseLater(bool mouse, int code, bool frameBoundary) {
    deferred_.push_back({mouse, code, frameBoundary ? 1 : 2});
}

void SdlBackend::ForgetDeferred(bool mouse, int code) {
    std::erase_if(deferred_,
                  [&](const DeferredRelease& d) { return d.mouse == mouse && d.code == code; });
}

void SdlBackend::ApplyDeferred() {
    for (DeferredRelease& d : deferred_) {
        if (--d.boundaries > 0) continue;
        if (d.mouse) {
            input_.mouseDown[d.code] = false;
        } else {
            input_.keyDown[d.code] = false;
        }
    }
    std::erase_if(deferred_, [](const DeferredRelease& d) { return d.boundaries <= 0; });
}

void SdlBackend::Cls(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
}

void SdlBackend::PumpEvents(bool frameBoundary) {
    bool keyPressedNow[KeyCount] = {};
    bool buttonPressedNow[MouseButtonCount] = {};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_KEYDOWN: {
                const int vk = VirtualKey(e.key.keysym.sym);
                if (vk < 0 || e.key.repeat) break;
                ++input_.keyHits[vk];
                input_.keyDown[vk] = true;
                keyPressedNow[vk] = true;
                ForgetDeferred(false, vk);
                break;
            }
            case SDL_KEYUP: {
                const int vk = VirtualKey(e.key.keysym.sym);
                if (vk < 0) break;
                if (keyPressedNow[vk]) {
                    ReleaseLater(false, vk, frameBoundary);
                } else {
                    input_.keyDown[vk] = false;
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = GameMouseButton(e.button.button);
                input_.mouseX = e.button.x;
                input_.mouseY = e.button.y;
                if (button == 0) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    ++input_.mouseHits[button];
                    input_.mouseDown[button] = true;
                    buttonPressedNow[button] = true;
                    ForgetDeferred(true, button);
                } else if (buttonPressedNow[button]) {
                    ReleaseLater(true, button, frameBoundary);
                } else {
                    input_.mouseDown[button] = false;
                }
                break;
            }
            case SDL_MOUSEMOTION:
                input_.mouseX = e.motion.x;
                input_.mouseY = e.motion.y;
                break;
            case SDL_QUIT:
                input_.closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        input_.closeRequested = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimized_ = false;
                        break;
                    default:
                        break;
                }
                UpdateSuspended();
                break;
            default:
                break;
        }
    }
}

// ---------------------------------------------------------------- resources
std::shared_ptr<void> SdlBackend::MakeTexture(int width, int height, const void* rgba,
                                              bool linear) {
    if (width <= 0 || height <= 0) return nullptr;
    // ARGB8888 is what both the OpenGL and the software renderer blend fastest.
    std::vector<Uint32> argb(static_cast<size_t>(width) * height);
    const int pitch = width * static_cast<int>(sizeof(Uint32));
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, pitch,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch) != 0) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb.data(), pitch);
    SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return std::shared_ptr<void>(texture, [alive = alive_](void* t) {
        if (*alive) SDL_DestroyTexture(static_cast<SDL_Texture*>(t));
    });
}

void SdlBackend::UploadImage(ImageData& image) {
    image.native.clear();
    for (const Pixels& frame : image.frames) {
        image.native.push_back(
            MakeTexture(frame.width, frame.height, frame.data.data(), image.filtered));
    }
}

void SdlBackend::UploadFont(FontData& font) {
    // White glyphs with the coverage as alpha, so the drawing colour tints text.
    std::vector<Rgba> rgba;
    for (Glyph& glyph : font.glyphs) {
        rgba.clear();
        for (std::uint8_t c : glyph.coverage) rgba.push_back(Rgba{255, 255, 255, c});
        glyph.native = rgba.size() == static_cast<size_t>(glyph.width) * glyph.height
                           ? MakeTexture(glyph.width, glyph.height, rgba.data(), font.smooth)
                           : nullptr;
    }
}

// ---------------------------------------------------------------- drawing
bool SdlBackend::Tint(SDL_Texture* texture, const DrawState& state) {
    if (!texture || state.alpha < 0.0f) return false;
    SDL_SetTextureColorMod(texture, state.r, state.g, state.b);
    SDL_SetTextureAlphaMod(texture, AlphaByte(state.alpha));
    SDL_SetTextureBlendMode(texture, SdlBlend(state.blend));
    return true;
}

void SdlBackend::DrawTexture(SDL_Texture* texture, int texW, int texH, float hx, float hy, float x,
                             float y, float w, float h, float rotation) {
    if (w == 0.0f || h == 0.0f || texW <= 0 || texH <= 0) return;
    int flip = SDL_FLIP_NONE;
    // Handle position inside the drawn rectangle; mirroring moves it to the other side.
    float px = hx * std::fabs(w) / static_cast<float>(texW);
    float py = hy * std::fabs(h) / static_cast<float>(texH);
    if (w < 0.0f) {
        flip |= SDL_FLIP_HORIZONTAL;
        w = -w;
        px = w - px;
    }
    if (h < 0.0f) {
        flip |= SDL_FLIP_VERTICAL;
        h = -h;
        py = h - py;
    }
    const SDL_FRect dst{x - px, y - py, w, h};
    const SDL_FPoint centre{px, py};
    // SDL rotates clockwise on screen, as the game's angles are meant.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, rotation, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlBackend::DrawImage(const ImageData& image, int frame, float x, float y,
                           const DrawState& state) {
    if (frame < 0 || frame >= static_cast<int>(image.native.size())) return;
    auto* texture = static_cast<SDL_Texture*>(image.native[frame].get());
    if (!Tint(texture, state)) return;
    DrawTexture(texture, image.width, image.height, image.handleX, image.handleY, x, y,
                image.width * state.scaleX, image.height * state.scaleY, state.rotation);
}

void SdlBackend::DrawImageRect(const ImageData& image, int frame, float x, float y, float w,
                               float h, const DrawState& state) {
    if (frame < 0 || frame >= static_cast<int>(image.native.size())) return;
    auto* texture = static_cast<SDL_Texture*>(image.native[frame].get());
    if (!Tint(texture, state)) return;
    DrawTexture(texture, image.width, image.height, image.handleX, image.handleY, x, y, w, h,
                state.rotation);
}

void SdlBackend::SetDrawColour(const DrawState& state) {
    SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(state.blend));
    SDL_SetRenderDrawColor(renderer_, state.r, state.g, state.b, AlphaByte(state.alpha));
}

void SdlBackend::DrawRect(float x, float y, float w, float h, const DrawState& state) {
    if (state.alpha < 0.0f) return;
    SetDrawColour(state);
    const SDL_FRect rect{std::min(x, x + w), std::min(y, y + h), std::fabs(w), std::fabs(h)};
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlBackend::DrawLine(float x1, float y1, float x2, float y2, const DrawState& state) {
    if (state.alpha < 0.0f) return;
    SetDrawColour(state);
    // SDL draws lines point by point, both end points included, and the end point
    // once only, so a translucent line has no darker tip.
    SDL_RenderDrawLineF(renderer_, x1, y1, x2, y2);
}

void SdlBackend::DrawText(const FontData& font, const std::string& text, float x, float y,
                          const DrawState& state) {
    const float sx = std::fabs(state.scaleX), sy = std::fabs(state.scaleY);
    const float baseline = y + font.ascent * sy;
    // A glyph is its coverage: drawn unblended it would show as a box.
    DrawState textState = state;
    textState.blend = Blend::Alpha;
    float pen = x;
    for (unsigned char c : text) {
        if (c >= font.glyphs.size()) continue;
        const Glyph& glyph = font.glyphs[c];
        auto* texture = static_cast<SDL_Texture*>(glyph.native.get());
        if (texture && Tint(texture, textState)) {
            const SDL_FRect dst{pen + glyph.bearingX * sx, baseline - glyph.bearingY * sy,
                                glyph.width * sx, glyph.height * sy};
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        }
        pen += glyph.advance * sx;
    }
}

// ---------------------------------------------------------------- audio
std::vector<std::string> SdlBackend::AudioOutputNames() {
    std::vector<std::string> names;
    for (const std::string& device : OpenALDeviceNames()) names.push_back(OpenALPrefix + device);
    names.push_back(OpenALDefault);
    names.push_back(OpenALGenericSoftware);
    names.push_back(SdlMixerOutputName);
    return names;
}

std::unique_ptr<AudioOutput> SdlBackend::OpenAudioOutput(const std::string& name) {
    if (name == OpenALDefault || name == OpenALGenericSoftware) return OpenOpenALOutput("");
    if (name == SdlMixerOutputName) return OpenSdlMixerOutput();
    const std::string prefix = OpenALPrefix;
    if (name.rfind(prefix, 0) == 0) return OpenOpenALOutput(name.substr(prefix.size()));
    return nullptr;
}

}  // namespace

namespace {

// Mesa's software rasterisers (llvmpipe under Xvfb or in a virtual machine)
// count as accelerated to SDL, yet draw the game's many small textures far
// slower than SDL's own software renderer.
bool IsSoftwareOpenGL(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    if (!name) return false;
    const std::string gl(reinterpret_cast<const char*>(name));
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("Software Rasterizer") != std::string::npos;
}

SDL_Window* CreateHiddenWindow() {
    return SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                            SDL_WINDOW_HIDDEN);
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return nullptr;
    // One window for the whole run, hidden until the display is opened.
    SDL_Window* window = CreateHiddenWindow();
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (renderer && IsSoftwareOpenGL(renderer)) {
        // A fresh window, so nothing of the OpenGL set-up stays attached to it.
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        renderer = nullptr;
        window = CreateHiddenWindow();
    }
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<SdlBackend>(window, renderer);
}

}  // namespace plat
