// The null front end: never opens a window, records every draw call, plays no
// sound and takes its input from a script, so tests and tools can drive the real
// game frame by frame.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat {

struct DrawCall {
    enum class Kind { Image, ImageRect, Rect, Line, Text, Cls };
    Kind kind = Kind::Image;
    std::string image;  // path of the image drawn, or the text drawn
    int frame = 0;
    float x = 0, y = 0;    // handle position, rectangle corner or line start
    float w = 0, h = 0;    // rectangle size, or line end (x2, y2)
    float handleX = 0, handleY = 0;
    DrawState state;
};

struct HeadlessChannel {
    Sound sound;
    bool paused = false;
    bool started = false;
    int framesLeft = 0;
    float volume = 1.0f;
    int timesPlayed = 0;
};

class HeadlessAudio : public AudioOutput {
public:
    HeadlessAudio(std::string name, int soundFrames) : name_(std::move(name)), soundFrames_(soundFrames) {}
    std::string Name() const override { return name_; }
    bool Prepare(SoundData&) override { return true; }
    Channel AllocChannel() override;
    Channel Cue(const Sound& sound, Channel channel) override;
    void Play(const Sound& sound, Channel channel) override;
    void Pause(Channel channel) override;
    void Resume(Channel channel) override;
    void Stop(Channel channel) override;
    void SetVolume(Channel channel, float volume) override;
    bool Playing(Channel channel) override;
    void Tick() override;

    HeadlessChannel* Get(Channel channel);
    std::vector<HeadlessChannel> channels;  // channel n is channels[n - 1]
    std::vector<std::string> played;        // paths, in order of Play calls

private:
    std::string name_;
    int soundFrames_;
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();

    bool OpenDisplay(int width, int height, int depth, int hertz) override;
    void CloseDisplay() override;
    int DisplayWidth() const override { return width_; }
    int DisplayHeight() const override { return height_; }
    int DisplayDepth() const override { return depth_; }
    void SetTitle(const std::string& title) override { title_ = title; }
    std::int64_t WindowHandle() const override { return open_ ? 1 : 0; }
    void EnableMinimizeButton(std::int64_t) override { minimizeEnabled = true; }
    void Flip(bool vsync, int hertz) override;
    void Cls(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void UploadImage(ImageData&) override {}
    void UploadFont(FontData&) override {}
    void DrawImage(const ImageData& image, int frame, float x, float y,
                   const DrawState& state) override;
    void DrawImageRect(const ImageData& image, int frame, float x, float y, float w, float h,
                       const DrawState& state) override;
    void DrawRect(float x, float y, float w, float h, const DrawState& state) override;
    void DrawLine(float x1, float y1, float x2, float y2, const DrawState& state) override;
    void DrawText(const FontData& font, const std::string& text, float x, float y,
                  const DrawState& state) override;
    InputState& Input() override { return input; }
    void HidePointer() override { pointerHidden = true; }
    std::vector<std::string> AudioOutputNames() override { return audioNames; }
    std::unique_ptr<AudioOutput> OpenAudioOutput(const std::string& name) override;
    void MessageBox(const std::string& caption, const std::string& text) override;
    std::int64_t Millisecs() override { return clockMs; }
    void Delay(int milliseconds) override { clockMs += milliseconds; }

    // Test controls and records.
    InputState input;
    // Called after every Flip with the number of frames shown so far; sets the
    // input of the next frame.
    std::function<void(int framesShown, InputState& input)> script;
    std::vector<DrawCall> calls;      // since the last Flip
    std::vector<DrawCall> lastFrame;  // the calls of the frame shown last
    int framesShown = 0;
    int vsyncFlips = 0;
    int pacedFlips = 0;
    std::vector<std::string> messages;  // message-box texts
    std::vector<std::string> audioNames{"OpenAL Generic Software", "OpenAL Default",
                                        "DirectSound"};
    std::set<std::string> failingAudio;  // names that refuse to open
    int soundFrames = 30;                // frames a started effect reports playing
    HeadlessAudio* audio = nullptr;      // the output last opened
    int openCount = 0;
    bool failOpen = false;  // next OpenDisplay calls fail
    bool minimizeEnabled = false;
    bool pointerHidden = false;
    std::int64_t clockMs = 0;
    const std::string& Title() const { return title_; }
    bool IsOpen() const { return open_; }

private:
    int width_ = 0, height_ = 0, depth_ = 0;
    bool open_ = false;
    std::string title_;
};

// Installs a fresh headless back end and returns it.
HeadlessBackend& UseHeadless();

}  // namespace plat
