// The one door between the game and the machine: display, drawing, input, audio,
// files, clock, randomness and the debug log. Game code includes only this header
// (never SDL, OpenAL or decoder headers). A back end (SDL2 for the real game,
// headless for tests and tools) is installed with SetBackend().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// ---------------------------------------------------------------- key codes
// Virtual-key codes the game uses.
inline constexpr int KeyBackspace = 8;
inline constexpr int KeyEnter = 13;
inline constexpr int KeyEscape = 27;
inline constexpr int KeySpace = 32;
inline constexpr int KeyArrowLeft = 37;
inline constexpr int KeyArrowUp = 38;
inline constexpr int KeyArrowRight = 39;
inline constexpr int KeyArrowDown = 40;
inline constexpr int Key0 = 48;  // digits 48..57
inline constexpr int KeyA = 65;  // letters 65..90
inline constexpr int KeyRightShift = 161;
inline constexpr int KeyCount = 256;

inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;
inline constexpr int MouseMiddle = 3;
inline constexpr int MouseButtonCount = 4;  // index 0 unused

// Image flags as the game passes them: -1 means the defaults (masked and filtered).
inline constexpr int ImageFlagsDefault = -1;
inline constexpr int ImageMasked = 1;
inline constexpr int ImageFiltered = 2;

inline constexpr int SoundLoop = 1;

enum class Blend { Solid, Alpha };

// ---------------------------------------------------------------- pictures
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// A decoded picture, row-major RGBA.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Rgba> data;
    Rgba& At(int x, int y) { return data[static_cast<size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};

// A loaded image: one or more frames of equal size and a handle fixed at load.
struct ImageData {
    std::string path;
    int width = 0;   // of one frame
    int height = 0;  // of one frame
    float handleX = 0.0f;
    float handleY = 0.0f;
    bool filtered = true;
    std::vector<Pixels> frames;
    // Back-end resources (textures), one per frame; opaque to the game.
    std::vector<std::shared_ptr<void>> native;
};
using Image = std::shared_ptr<ImageData>;

// ---------------------------------------------------------------- fonts
struct Glyph {
    int width = 0, height = 0;  // bitmap size
    int bearingX = 0, bearingY = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;  // width*height alpha values
    std::shared_ptr<void> native;        // back-end texture
};

struct FontData {
    std::string path;
    int size = 0;
    bool smooth = true;
    int ascent = 0;
    int lineHeight = 0;
    std::vector<Glyph> glyphs;  // indexed by byte value 0..255
};
using Font = std::shared_ptr<FontData>;

// ---------------------------------------------------------------- sounds
// Decoded or streamable audio, interleaved signed 16-bit.
struct SoundData {
    std::string path;
    bool loop = false;
    int channels = 1;
    int rate = 44100;
    std::vector<std::int16_t> samples;  // whole sound when decoded up front
    std::vector<std::uint8_t> encoded;  // kept for streaming (long Ogg music)
    bool streamed = false;
    std::shared_ptr<void> native;  // output-specific buffer
};
using Sound = std::shared_ptr<SoundData>;

// Channel handle; 0 means none.
using Channel = int;

// ---------------------------------------------------------------- drawing state
struct DrawState {
    std::uint8_t r = 255, g = 255, b = 255;
    float alpha = 1.0f;
    float rotation = 0.0f;  // degrees, clockwise on screen
    float scaleX = 1.0f, scaleY = 1.0f;
    Blend blend = Blend::Alpha;
};

// ---------------------------------------------------------------- input state
// Filled by the back end (events or a test script), read by the game.
struct InputState {
    int keyHits[KeyCount] = {};
    bool keyDown[KeyCount] = {};
    int mouseHits[MouseButtonCount] = {};
    bool mouseDown[MouseButtonCount] = {};
    int mouseX = 0, mouseY = 0;
    bool closeRequested = false;
    bool suspended = false;
};

// ---------------------------------------------------------------- audio output
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual std::string Name() const = 0;
    // Prepares a sound for this output (uploads buffers); false when it cannot.
    virtual bool Prepare(SoundData& sound) = 0;
    virtual Channel AllocChannel() = 0;
    // Puts the sound on the channel, paused; returns the channel.
    virtual Channel Cue(const Sound& sound, Channel channel) = 0;
    // Starts the sound on the channel from the beginning.
    virtual void Play(const Sound& sound, Channel channel) = 0;
    virtual void Pause(Channel channel) = 0;
    virtual void Resume(Channel channel) = 0;
    virtual void Stop(Channel channel) = 0;
    virtual void SetVolume(Channel channel, float volume) = 0;
    virtual bool Playing(Channel channel) = 0;
    // Called once per shown frame (streaming refill, headless frame counting).
    virtual void Tick() {}
};

// ---------------------------------------------------------------- back end
class Backend {
  public:
    virtual ~Backend() = default;

    // Display. depth 0 = window, otherwise full screen.
    virtual bool OpenDisplay(int width, int height, int depth, int hertz) = 0;
    virtual void CloseDisplay() = 0;
    virtual int DisplayWidth() const = 0;
    virtual int DisplayHeight() const = 0;
    virtual int DisplayDepth() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual std::int64_t WindowHandle() const = 0;
    virtual void EnableMinimizeButton(std::int64_t handle) = 0;

    // Frame. Flip presents the back buffer and then gathers input into Input().
    // vsync = true: vertical sync, never faster than hertz; false: paced to hertz.
    virtual void Flip(bool vsync, int hertz) = 0;
    virtual void Cls(std::uint8_t r, std::uint8_t g, std::uint8_t b) = 0;

    // Resources.
    virtual void UploadImage(ImageData& image) = 0;
    virtual void UploadFont(FontData& font) = 0;

    // Drawing. x, y is where the image's handle goes.
    virtual void DrawImage(const ImageData& image, int frame, float x, float y,
                           const DrawState& state) = 0;
    virtual void DrawImageRect(const ImageData& image, int frame, float x, float y, float w,
                               float h, const DrawState& state) = 0;
    virtual void DrawRect(float x, float y, float w, float h, const DrawState& state) = 0;
    virtual void DrawLine(float x1, float y1, float x2, float y2, const DrawState& state) = 0;
    virtual void DrawText(const FontData& font, const std::string& text, float x, float y,
                          const DrawState& state) = 0;

    // Input. PollEvents gathers pending events without presenting a frame.
    virtual InputState& Input() = 0;
    virtual void PollEvents() {}
    virtual void HidePointer() = 0;

    // Audio outputs offered by this back end, in order, and opening one by name.
    virtual std::vector<std::string> AudioOutputNames() = 0;
    virtual std::unique_ptr<AudioOutput> OpenAudioOutput(const std::string& name) = 0;

    // Other.
    virtual void MessageBox(const std::string& caption, const std::string& text) = 0;
    virtual std::int64_t Millisecs() = 0;
    virtual void Delay(int milliseconds) = 0;
};

// Installs the back end used by every call below (takes ownership).
void SetBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();
bool HasBackend();
// Returns the installed back end as T, or nullptr when it is another kind.
template <typename T>
T* BackendAs() {
    return HasBackend() ? dynamic_cast<T*>(&CurrentBackend()) : nullptr;
}
// Forgets all drawing state, fonts and the audio output (tests start clean).
void ResetState();

// ---------------------------------------------------------------- display
bool OpenDisplay(int width, int height, int depth, int hertz);
void CloseDisplay();
int DisplayWidth();
int DisplayHeight();
int DisplayDepth();
void SetWindowTitle(const std::string& title);
const std::string& WindowTitle();
std::int64_t WindowHandle();
void EnableMinimizeButton(std::int64_t handle);
void Flip(bool vsync);  // paced by the refresh rate given to OpenDisplay
void Cls();
void SetClsColor(int r, int g, int b);

// ---------------------------------------------------------------- drawing
void SetColor(int r, int g, int b);
void SetAlpha(float alpha);
float GetAlpha();
void SetRotation(float degrees);
void SetScale(float sx, float sy);
void SetBlend(Blend blend);
const DrawState& GetDrawState();
void SetMaskColor(int r, int g, int b);
void AutoMidHandle(bool on);
bool AutoMidHandleOn();

Image LoadImage(const std::string& path, int flags);
Image LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                    int cellCount, int flags);
int ImageWidth(const Image& image);
int ImageHeight(const Image& image);
void DrawImage(const Image& image, float x, float y, int frame);
void DrawImageRect(const Image& image, float x, float y, float w, float h, int frame);
void DrawRect(float x, float y, float w, float h);
void DrawLine(float x1, float y1, float x2, float y2);

// Text in the current font (a built-in font when none was loaded).
Font LoadFont(const std::string& path, int size, bool smooth);
void SetFont(const Font& font);
Font GetFont();
void DrawText(const std::string& text, float x, float y);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// ---------------------------------------------------------------- input
int KeyHit(int key);  // presses since last read; reading resets it
bool KeyDown(int key);
int MouseHit(int button);
bool MouseDown(int button);
int MouseX();
int MouseY();
void FlushKeys();   // pending presses and held states
void FlushMouse();  // pending clicks
void HidePointer();
bool AppTerminate();  // window-close request; reading clears it
bool AppSuspended();

// ---------------------------------------------------------------- audio
std::vector<std::string> AudioDrivers();
bool SetAudioDriver(const std::string& name);  // names compare without case
bool HasAudioOutput();
Sound LoadSound(const std::string& path, int flags);
Channel AllocChannel();
Channel CueSound(const Sound& sound, Channel channel);
void PlaySound(const Sound& sound, Channel channel);
void PauseChannel(Channel channel);
void ResumeChannel(Channel channel);
void StopChannel(Channel channel);
void SetChannelVolume(Channel channel, float volume);
bool ChannelPlaying(Channel channel);

// ---------------------------------------------------------------- other
void Notify(const std::string& text);
std::int64_t Millisecs();
void Delay(int milliseconds);

// The one random generator.
void SeedRnd(std::uint64_t seed);
float Rnd(float a, float b);  // uniform in [min, max)
int Rand(int a, int b);       // uniform in [min, max], inclusive

// Developer messages: printed in debug builds, silent in release builds; tests
// can record them.
void DebugLog(const std::string& text);
void RecordDebugLog(bool on);
std::vector<std::string>& RecordedDebugLog();

// Files. Reading a whole file; writing one atomically (temporary file, flush,
// rename over the old one), so a crash never leaves it half written.
std::optional<std::string> ReadWholeFile(const std::string& path);
bool WriteFileAtomic(const std::string& path, const std::string& contents);

}  // namespace plat
