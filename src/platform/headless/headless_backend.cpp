/*
 * Records what a game asks of the display and audio instead of producing output, so tests can
 * inspect it. Each draw method appends a DrawCall to calls, and Flip moves that list to lastFrame,
 * advances clockMs by 16 and then runs the optional script with the frame count and input.
 * HeadlessAudio keeps one HeadlessChannel per channel number and counts non-looping sounds down by
 * one frame per Tick. UseHeadless installs a fresh backend and returns it for configuration.
 */
#include "platform/headless/headless_backend.h"

namespace plat {

// ---------------------------------------------------------------- audio
Channel HeadlessAudio::AllocChannel() {
    // Channel numbers are one more than the vector index, e.g. the first channel is 1, so 0 never
    // names a channel.
    channels.emplace_back();
    return static_cast<Channel>(channels.size());
}

HeadlessChannel* HeadlessAudio::Get(Channel channel) {
    if (channel <= 0 || channel > static_cast<Channel>(channels.size())) return nullptr;
    return &channels[channel - 1];
}

Channel HeadlessAudio::Cue(const Sound& sound, Channel channel) {
    // An unknown channel gets a fresh one. The sound is loaded paused and not started, so Playing
    // stays false until Resume or Play. Looping sounds get framesLeft -1, which Tick never counts
    // down.
    if (!Get(channel)) channel = AllocChannel();
    HeadlessChannel& c = *Get(channel);
    c.sound = sound;
    c.paused = true;
    c.started = false;
    c.framesLeft = sound->loop ? -1 : soundFrames_;
    return channel;
}

// Unlike Cue, this allocates nothing and ignores an unknown channel. Every successful call is
// logged in played and counted in timesPlayed.
void HeadlessAudio::Play(const Sound& sound, Channel channel) {
    HeadlessChannel* c = Get(channel);
    if (!c) return;
    c->sound = sound;
    c->paused = false;
    c->started = true;
    c->framesLeft = sound->loop ? -1 : soundFrames_;
    c->timesPlayed++;
    played.push_back(sound->path);
}

void HeadlessAudio::Pause(Channel channel) {
    if (HeadlessChannel* c = Get(channel)) c->paused = true;
}
void HeadlessAudio::Resume(Channel channel) {
    if (HeadlessChannel* c = Get(channel)) {
        c->paused = false;
        c->started = true;
    }
}
// The channel stays allocated; clearing the sound and frames makes Playing false until it is cued
// or played again.
void HeadlessAudio::Stop(Channel channel) {
    if (HeadlessChannel* c = Get(channel)) {
        c->framesLeft = 0;
        c->sound.reset();
    }
}
void HeadlessAudio::SetVolume(Channel channel, float volume) {
    if (HeadlessChannel* c = Get(channel)) c->volume = volume;
}
bool HeadlessAudio::Playing(Channel channel) {
    HeadlessChannel* c = Get(channel);
    return c && c->sound && !c->paused && c->framesLeft != 0;
}
void HeadlessAudio::Tick() {
    for (HeadlessChannel& c : channels) {
        // Only positive counts fall, so -1 loops forever and 0 stays finished.
        if (c.sound && !c.paused && c.framesLeft > 0) --c.framesLeft;
    }
}

// ---------------------------------------------------------------- back end
HeadlessBackend::HeadlessBackend() = default;

bool HeadlessBackend::OpenDisplay(int width, int height, int depth, int) {
    // openCount counts every attempt, failed ones included. A depth of 0 is kept and any other
    // depth is recorded as 32.
    ++openCount;
    if (failOpen || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    depth_ = depth == 0 ? 0 : 32;
    open_ = true;
    return true;
}

void HeadlessBackend::CloseDisplay() { open_ = false; }

void HeadlessBackend::Flip(bool vsync, int) {
    if (vsync) {
        ++vsyncFlips;
    } else {
        ++pacedFlips;
    }
    ++framesShown;
    clockMs += 16;
    // After the move, calls is cleared so the next frame starts from an empty list.
    lastFrame = std::move(calls);
    calls.clear();
    // The script runs after the frame is stored, so input it sets is seen by the next frame's
    // code.
    if (script) script(framesShown, input);
}

void HeadlessBackend::Cls(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    DrawCall c;
    c.kind = DrawCall::Kind::Cls;
    c.state.r = r;
    c.state.g = g;
    c.state.b = b;
    calls.push_back(c);
}

void HeadlessBackend::DrawImage(const ImageData& image, int frame, float x, float y,
                                const DrawState& state) {
    DrawCall c;
    c.kind = DrawCall::Kind::Image;
    c.image = image.path;
    c.frame = frame;
    c.x = x;
    c.y = y;
    c.w = static_cast<float>(image.width);
    c.h = static_cast<float>(image.height);
    c.handleX = image.handleX;
    c.handleY = image.handleY;
    c.state = state;
    calls.push_back(c);
}

void HeadlessBackend::DrawImageRect(const ImageData& image, int frame, float x, float y, float w,
                                    float h, const DrawState& state) {
    DrawCall c;
    c.kind = DrawCall::Kind::ImageRect;
    c.image = image.path;
    c.frame = frame;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.handleX = image.handleX;
    c.handleY = image.handleY;
    c.state = state;
    calls.push_back(c);
}

void HeadlessBackend::DrawRect(float x, float y, float w, float h, const DrawState& state) {
    DrawCall c;
    c.kind = DrawCall::Kind::Rect;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.state = state;
    calls.push_back(c);
}

void HeadlessBackend::DrawLine(float x1, float y1, float x2, float y2, const DrawState& state) {
    DrawCall c;
    c.kind = DrawCall::Kind::Line;
    c.x = x1;
    c.y = y1;
    // A line keeps its end point in w and h rather than a size.
    c.w = x2;
    c.h = y2;
    c.state = state;
    calls.push_back(c);
}

void HeadlessBackend::DrawText(const FontData&, const std::string& text, float x, float y,
                               const DrawState& state) {
    DrawCall c;
    c.kind = DrawCall::Kind::Text;
    // The text is stored in the image field, and the font is not recorded.
    c.image = text;
    c.x = x;
    c.y = y;
    c.state = state;
    calls.push_back(c);
}

std::unique_ptr<AudioOutput> HeadlessBackend::OpenAudioOutput(const std::string& name) {
    // Names listed in failingAudio fail, to imitate a missing device. Otherwise the returned
    // output is also kept in audio for inspection.
    if (failingAudio.count(name)) return nullptr;
    auto out = std::make_unique<HeadlessAudio>(name, soundFrames);
    audio = out.get();
    return out;
}

void HeadlessBackend::MessageBox(const std::string&, const std::string& text) {
    messages.push_back(text);
}

HeadlessBackend& UseHeadless() {
    // Ownership passes to SetBackend; the returned reference lets a test configure and inspect the
    // installed backend.
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& ref = *backend;
    SetBackend(std::move(backend));
    return ref;
}

}  // namespace plat
