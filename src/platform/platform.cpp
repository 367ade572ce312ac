// The back-end independent half of the platform layer: drawing state, image and
// font loading on top of the decoders, input reading, the audio output, the
// random generator, the debug log and files.
#include "platform/platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "platform/decode.h"

namespace plat {

namespace {

// Every setting the free functions below share lives in this one struct, reached only through S(),
// so ResetState can put it back to its starting values in one place.
struct State {
    std::unique_ptr<Backend> backend;
    std::unique_ptr<AudioOutput> audio;
    DrawState draw;
    std::uint8_t clsR = 0, clsG = 0, clsB = 0;
    // Default mask colour: pixels whose RGB equals it become transparent when an image is loaded
    // with masking on.
    Rgba mask{255, 0, 255, 255};
    bool autoMidHandle = false;
    Font font;
    Font builtinFont;
    std::string title;
    int hertz = 60;
    // A fixed starting seed makes Rnd and Rand give the same sequence on every run until SeedRnd
    // is called.
    std::mt19937_64 rng{0x5eed};
    bool recordLog = false;
    std::vector<std::string> log;
};

// A function-local static is built on first use, so any function may call S() at any time without
// depending on the order in which globals are initialised.
State& S() {
    static State state;
    return state;
}

// Out-of-range rates fall back to 60; for example 0 gives 60, 75 stays 75, and 1000 gives 60.
int SaneHertz(int hertz) {
    return (hertz <= 0 || hertz > 500) ? 60 : hertz;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Only RGB is compared and the source alpha is ignored; a matching pixel keeps its colour but gets
// alpha 0.
void ApplyMask(Pixels& pixels, const Rgba& mask) {
    for (Rgba& p : pixels.data) {
        if (p.r == mask.r && p.g == mask.g && p.b == mask.b) p.a = 0;
    }
}

// Precondition: the w by h rectangle at x0, y0 lies inside src, because At does no bounds checks;
// MakeImage only asks for whole cells.
Pixels Cut(const Pixels& src, int x0, int y0, int w, int h) {
    Pixels out;
    out.width = w;
    out.height = h;
    out.data.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.At(x, y) = src.At(x0 + x, y0 + y);
    return out;
}

// flags of -1 turns on both masking and filtering; any other value is read bit by bit, so 2
// filters without masking and 0 does neither. Masking runs before cutting, so every frame is
// masked.
Image MakeImage(const std::string& path, Pixels pixels, int cellW, int cellH, int first, int count,
                int flags) {
    const bool masked = flags == ImageFlagsDefault || (flags & ImageMasked) != 0;
    const bool filtered = flags == ImageFlagsDefault || (flags & ImageFiltered) != 0;
    if (masked) ApplyMask(pixels, S().mask);
    auto image = std::make_shared<ImageData>();
    image->path = path;
    image->filtered = filtered;
    // A non-positive cell size keeps the whole picture as a single frame; LoadImage relies on this
    // by passing 0, 0.
    if (cellW <= 0 || cellH <= 0) {
        image->width = pixels.width;
        image->height = pixels.height;
        image->frames.push_back(std::move(pixels));
    } else {
        // Cells are numbered row by row, and partial cells at the right and bottom edges are
        // dropped. For example, a 128x64 sheet with 32x32 cells has 4 across and 2 down, and cell
        // 5 is cut at 32, 32. Asking for cells 6 to 8 returns null.
        const int across = pixels.width / cellW;
        const int down = pixels.height / cellH;
        if (first < 0 || count <= 0 || across <= 0 || first + count > across * down) {
            return nullptr;
        }
        image->width = cellW;
        image->height = cellH;
        for (int i = first; i < first + count; ++i) {
            image->frames.push_back(
                Cut(pixels, (i % across) * cellW, (i / across) * cellH, cellW, cellH));
        }
    }
    // The handle is fixed when the image is made, so turning AutoMidHandle on or off later leaves
    // images that are already loaded unchanged.
    if (S().autoMidHandle) {
        image->handleX = image->width / 2.0f;
        image->handleY = image->height / 2.0f;
    }
    // The upload happens after all frames are filled, so the back end sees the final, masked
    // pixels.
    if (HasBackend()) CurrentBackend().UploadImage(*image);
    return image;
}

// The built-in font is made and uploaded only on first need. ResetState clears it, so after a back
// end change it is rebuilt and uploaded to the new one.
const Font& CurrentFont() {
    State& s = S();
    if (s.font) return s.font;
    if (!s.builtinFont) {
        s.builtinFont = std::make_shared<FontData>();
        MakeBuiltinFont(*s.builtinFont);
        if (HasBackend()) CurrentBackend().UploadFont(*s.builtinFont);
    }
    return s.builtinFont;
}

}  // namespace

// ---------------------------------------------------------------- back end
void SetBackend(std::unique_ptr<Backend> backend) {
    // ResetState releases the audio output before the old back end is destroyed by the assignment
    // below.
    ResetState();
    S().backend = std::move(backend);
}
Backend& CurrentBackend() {
    return *S().backend;
}
bool HasBackend() {
    return S().backend != nullptr;
}

// The window title, the random generator, the debug log and the back end itself survive a reset.
void ResetState() {
    State& s = S();
    s.audio.reset();
    s.draw = DrawState{};
    s.clsR = s.clsG = s.clsB = 0;
    s.mask = Rgba{255, 0, 255, 255};
    s.autoMidHandle = false;
    s.font.reset();
    s.builtinFont.reset();
    s.hertz = 60;
}

// ---------------------------------------------------------------- display
bool OpenDisplay(int width, int height, int depth, int hertz) {
    // The rate is stored for Flip even when there is no back end or opening fails.
    S().hertz = SaneHertz(hertz);
    return HasBackend() && CurrentBackend().OpenDisplay(width, height, depth, hertz);
}
void CloseDisplay() {
    if (HasBackend()) CurrentBackend().CloseDisplay();
}
int DisplayWidth() {
    return HasBackend() ? CurrentBackend().DisplayWidth() : 0;
}
int DisplayHeight() {
    return HasBackend() ? CurrentBackend().DisplayHeight() : 0;
}
int DisplayDepth() {
    return HasBackend() ? CurrentBackend().DisplayDepth() : 0;
}
void SetWindowTitle(const std::string& title) {
    S().title = title;
    if (HasBackend()) CurrentBackend().SetTitle(title);
}
const std::string& WindowTitle() {
    return S().title;
}
std::int64_t WindowHandle() {
    return HasBackend() ? CurrentBackend().WindowHandle() : 0;
}
void EnableMinimizeButton(std::int64_t handle) {
    if (HasBackend()) CurrentBackend().EnableMinimizeButton(handle);
}
// Audio gets one Tick per shown frame, after the present, which is when the headless output counts
// frames and when streams are refilled.
void Flip(bool vsync) {
    if (HasBackend()) CurrentBackend().Flip(vsync, S().hertz);
    if (S().audio) S().audio->Tick();
}
void Cls() {
    if (HasBackend()) CurrentBackend().Cls(S().clsR, S().clsG, S().clsB);
}
void SetClsColor(int r, int g, int b) {
    // These values are cast without clamping, so 300 wraps to 44.
    S().clsR = static_cast<std::uint8_t>(r);
    S().clsG = static_cast<std::uint8_t>(g);
    S().clsB = static_cast<std::uint8_t>(b);
}

// ---------------------------------------------------------------- drawing
void SetColor(int r, int g, int b) {
    // These values are clamped, so 300 gives 255 and -5 gives 0.
    S().draw.r = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
    S().draw.g = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
    S().draw.b = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
}
void SetAlpha(float alpha) {
    S().draw.alpha = alpha;
}
float GetAlpha() {
    return S().draw.alpha;
}
void SetRotation(float degrees) {
    S().draw.rotation = degrees;
}
void SetScale(float sx, float sy) {
    S().draw.scaleX = sx;
    S().draw.scaleY = sy;
}
void SetBlend(Blend blend) {
    S().draw.blend = blend;
}
const DrawState& GetDrawState() {
    return S().draw;
}
void SetMaskColor(int r, int g, int b) {
    // The mask only affects images loaded after this call.
    S().mask = Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                    static_cast<std::uint8_t>(b), 255};
}
void AutoMidHandle(bool on) {
    S().autoMidHandle = on;
}
bool AutoMidHandleOn() {
    return S().autoMidHandle;
}

// Returns null when the file cannot be read or decoded; the result always has exactly one frame.
Image LoadImage(const std::string& path, int flags) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) return nullptr;
    auto pixels = DecodeImage(*bytes);
    if (!pixels) return nullptr;
    return MakeImage(path, std::move(*pixels), 0, 0, 0, 1, flags);
}

Image LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                    int cellCount, int flags) {
    // Non-positive cells are rejected here because MakeImage would otherwise quietly take them to
    // mean the whole picture.
    if (cellWidth <= 0 || cellHeight <= 0) return nullptr;
    auto bytes = ReadWholeFile(path);
    if (!bytes) return nullptr;
    auto pixels = DecodeImage(*bytes);
    if (!pixels) return nullptr;
    return MakeImage(path, std::move(*pixels), cellWidth, cellHeight, firstCell, cellCount, flags);
}

int ImageWidth(const Image& image) {
    return image ? image->width : 0;
}
int ImageHeight(const Image& image) {
    return image ? image->height : 0;
}

void DrawImage(const Image& image, float x, float y, int frame) {
    // An empty image or an out-of-range frame is skipped silently, so back ends never see a bad
    // frame index.
    if (!image || frame < 0 || frame >= static_cast<int>(image->frames.size())) return;
    if (HasBackend()) CurrentBackend().DrawImage(*image, frame, x, y, S().draw);
}
void DrawImageRect(const Image& image, float x, float y, float w, float h, int frame) {
    if (!image || frame < 0 || frame >= static_cast<int>(image->frames.size())) return;
    if (HasBackend()) CurrentBackend().DrawImageRect(*image, frame, x, y, w, h, S().draw);
}
void DrawRect(float x, float y, float w, float h) {
    if (HasBackend()) CurrentBackend().DrawRect(x, y, w, h, S().draw);
}
void DrawLine(float x1, float y1, float x2, float y2) {
    if (HasBackend()) CurrentBackend().DrawLine(x1, y1, x2, y2, S().draw);
}

// The path is set only after rasterising succeeds; a failed font is never uploaded.
Font LoadFont(const std::string& path, int size, bool smooth) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) return nullptr;
    auto font = std::make_shared<FontData>();
    if (!RasterizeFont(*bytes, size, smooth, *font)) return nullptr;
    font->path = path;
    if (HasBackend()) CurrentBackend().UploadFont(*font);
    return font;
}
void SetFont(const Font& font) {
    S().font = font;
}
Font GetFont() {
    return CurrentFont();
}
void DrawText(const std::string& text, float x, float y) {
    if (HasBackend()) CurrentBackend().DrawText(*CurrentFont(), text, x, y, S().draw);
}
// Width is the sum of per-byte advances, so "AB" with advances 7 and 8 measures 15. Bytes past the
// end of the glyph table count 0, and each byte of a multi-byte character is measured on its own.
int TextWidth(const std::string& text) {
    const FontData& f = *CurrentFont();
    int w = 0;
    for (unsigned char c : text) {
        if (c < f.glyphs.size()) w += f.glyphs[c].advance;
    }
    return w;
}
// The text is ignored: the result is one line height whatever the text contains.
int TextHeight(const std::string&) {
    return CurrentFont()->lineHeight;
}

// ---------------------------------------------------------------- input
namespace {
// Keys 0 to 255 are valid; for buttons, index 0 is left out.
bool ValidKey(int key) {
    return key >= 0 && key < KeyCount;
}
bool ValidButton(int b) {
    return b > 0 && b < MouseButtonCount;
}
}  // namespace

// Reading clears the count, so a second call in the same frame returns 0.
int KeyHit(int key) {
    if (!HasBackend() || !ValidKey(key)) return 0;
    int& hits = CurrentBackend().Input().keyHits[key];
    const int n = hits;
    hits = 0;
    return n;
}
bool KeyDown(int key) {
    return HasBackend() && ValidKey(key) && CurrentBackend().Input().keyDown[key];
}
int MouseHit(int button) {
    if (!HasBackend() || !ValidButton(button)) return 0;
    // A tap shorter than a frame is released before the next update ends and
    // would be forgotten there; taking the newest events here still counts it.
    CurrentBackend().PollEvents();
    int& hits = CurrentBackend().Input().mouseHits[button];
    const int n = hits;
    hits = 0;
    return n;
}
bool MouseDown(int button) {
    return HasBackend() && ValidButton(button) && CurrentBackend().Input().mouseDown[button];
}
int MouseX() {
    return HasBackend() ? CurrentBackend().Input().mouseX : 0;
}
int MouseY() {
    return HasBackend() ? CurrentBackend().Input().mouseY : 0;
}
// Held states are cleared too, so a key still held reads as up until the back end reports it
// again. FlushMouse below leaves mouseDown alone.
void FlushKeys() {
    if (!HasBackend()) return;
    InputState& in = CurrentBackend().Input();
    std::fill(std::begin(in.keyHits), std::end(in.keyHits), 0);
    std::fill(std::begin(in.keyDown), std::end(in.keyDown), false);
}
void FlushMouse() {
    if (!HasBackend()) return;
    InputState& in = CurrentBackend().Input();
    std::fill(std::begin(in.mouseHits), std::end(in.mouseHits), 0);
}
void HidePointer() {
    if (HasBackend()) CurrentBackend().HidePointer();
}
// The request is read and cleared, so only the first call after a close request returns true.
bool AppTerminate() {
    if (!HasBackend()) return false;
    bool& req = CurrentBackend().Input().closeRequested;
    const bool was = req;
    req = false;
    return was;
}
bool AppSuspended() {
    return HasBackend() && CurrentBackend().Input().suspended;
}

// ---------------------------------------------------------------- audio
std::vector<std::string> AudioDrivers() {
    return HasBackend() ? CurrentBackend().AudioOutputNames() : std::vector<std::string>{};
}

// Only the first name that matches without regard to case is tried, and it is opened with the back
// end's own spelling. If opening fails, false is returned and the previous output is kept.
bool SetAudioDriver(const std::string& name) {
    if (!HasBackend()) return false;
    for (const std::string& candidate : CurrentBackend().AudioOutputNames()) {
        if (Lower(candidate) != Lower(name)) continue;
        auto output = CurrentBackend().OpenAudioOutput(candidate);
        if (!output) return false;
        S().audio = std::move(output);
        return true;
    }
    return false;
}
bool HasAudioOutput() {
    return S().audio != nullptr;
}

// Prepare runs only against the output present at load time; sounds loaded before SetAudioDriver
// are never prepared.
Sound LoadSound(const std::string& path, int flags) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) return nullptr;
    Sound sound;
    // Long Ogg music is kept encoded and streamed, so start-up stays quick.
    constexpr size_t StreamAbove = 256 * 1024;
    // For example, a 300 KiB Ogg file is streamed and a 100 KiB one is decoded in full, and other
    // formats are always decoded.
    if (SniffSound(*bytes) == SoundFormat::OggVorbis && bytes->size() > StreamAbove) {
        // The stream is opened only to read the channel count and rate; playback works from the
        // copied encoded bytes.
        auto stream = OpenSoundStream(*bytes);
        if (!stream) return nullptr;
        sound = std::make_shared<SoundData>();
        sound->channels = stream->Channels();
        sound->rate = stream->Rate();
        sound->streamed = true;
        sound->encoded.assign(bytes->begin(), bytes->end());
    } else {
        auto decoded = DecodeSound(*bytes);
        if (!decoded) return nullptr;
        sound = std::make_shared<SoundData>(std::move(*decoded));
    }
    sound->path = path;
    sound->loop = (flags & SoundLoop) != 0;
    // Without an output the sound stays silent but the load still succeeds.
    if (S().audio && !S().audio->Prepare(*sound)) return nullptr;
    return sound;
}

// Without an output this returns 0, the "no channel" handle.
Channel AllocChannel() {
    return S().audio ? S().audio->AllocChannel() : 0;
}
Channel CueSound(const Sound& sound, Channel channel) {
    // Without an output or a sound, the given channel comes back unchanged.
    return (S().audio && sound) ? S().audio->Cue(sound, channel) : channel;
}
void PlaySound(const Sound& sound, Channel channel) {
    if (S().audio && sound) S().audio->Play(sound, channel);
}
void PauseChannel(Channel channel) {
    if (S().audio) S().audio->Pause(channel);
}
void ResumeChannel(Channel channel) {
    if (S().audio) S().audio->Resume(channel);
}
void StopChannel(Channel channel) {
    if (S().audio) S().audio->Stop(channel);
}
void SetChannelVolume(Channel channel, float volume) {
    if (S().audio) S().audio->SetVolume(channel, volume);
}
bool ChannelPlaying(Channel channel) {
    return S().audio && S().audio->Playing(channel);
}

// ---------------------------------------------------------------- other
void Notify(const std::string& text) {
    if (HasBackend()) CurrentBackend().MessageBox(S().title, text);
}
std::int64_t Millisecs() {
    return HasBackend() ? CurrentBackend().Millisecs() : 0;
}
void Delay(int milliseconds) {
    if (HasBackend()) CurrentBackend().Delay(milliseconds);
}

void SeedRnd(std::uint64_t seed) {
    S().rng.seed(seed);
}

// Swapped bounds work, so Rnd(5, 2) equals Rnd(2, 5), and equal bounds return that value. The 53
// bits left after the shift are divided by 2 to the 53rd, giving a unit value in [0, 1).
float Rnd(float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    const double unit = static_cast<double>(S().rng() >> 11) * (1.0 / 9007199254740992.0);
    float v = static_cast<float>(lo + unit * (static_cast<double>(hi) - lo));
    // Rounding to float can land exactly on hi, so the result is stepped just below it to keep the
    // range half-open.
    if (v >= hi && hi > lo) v = std::nextafter(hi, lo);
    return v;
}

int Rand(int a, int b) {
    // The 64-bit arithmetic keeps the span from overflowing: Rand(INT_MIN, INT_MAX) has a span of
    // 2 to the 32nd. Rand(1, 6) has a span of 6 and returns 1 plus the draw modulo 6.
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(S().rng() % span));
}

// Recording works in every build; only printing depends on NDEBUG.
void DebugLog(const std::string& text) {
    if (S().recordLog) S().log.push_back(text);
#ifndef NDEBUG
    std::cerr << text << '\n';
#endif
}
// The recorded log is emptied both when recording starts and when it stops.
void RecordDebugLog(bool on) {
    S().recordLog = on;
    S().log.clear();
}
std::vector<std::string>& RecordedDebugLog() {
    return S().log;
}

// An empty file gives an empty string, not nullopt; nullopt means the file could not be opened or
// a read error occurred.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool WriteFileAtomic(const std::string& path, const std::string& contents) {
    // The temporary file sits beside the target, so the rename stays on one filesystem.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than asked, so the loop carries on from done; a zero or negative
    // return is treated as failure.
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The data is synced before the rename, so the new name never points at unflushed contents.
    // close runs even after a failure so the descriptor is not leaked.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    // On any failure the temporary file is removed and the existing file at path is left
    // untouched.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace plat
