// Our own small mixer behind the "DirectSound" output: any number of channels,
// each with a sound, a position, a paused flag and a volume, mixed to 16-bit
// stereo with clipping. It knows nothing of SDL; the output calls Mix from the
// audio callback and guards every other call with the device lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/decode.h"
#include "platform/platform.h"

namespace plat {

class SoundMixer {
  public:
    // What a channel plays. Handing one back from Start/Stop lets the caller
    // free the old sound and stream after letting go of the device lock.
    struct Voice {
        Sound sound;
        std::unique_ptr<SoundStream> stream;  // set for streamed music
        std::vector<std::int16_t> chunk;      // the stream's current decoded block
        const std::int16_t* data = nullptr;   // the current block
        size_t frames = 0;                    // frames in the current block
        std::uint64_t position = 0;           // source frames, 32.32 fixed point
        std::uint64_t step = 0;               // source frames per output frame
        int channels = 1;
        bool active = false;
        bool paused = false;
        float volume = 1.0f;
    };

    explicit SoundMixer(int outputRate) : outputRate_(outputRate) {}

    Channel Add();
    bool Valid(Channel channel) const;
    // Puts a sound on the channel from its start (stream: opened by the caller).
    // Returns what the channel held before.
    Voice Start(Channel channel, const Sound& sound, std::unique_ptr<SoundStream> stream,
                bool paused);
    Voice Stop(Channel channel);
    void SetPaused(Channel channel, bool paused);
    void SetVolume(Channel channel, float volume);
    bool Playing(Channel channel) const;

    // Adds every sounding channel into frameCount frames of interleaved stereo.
    void Mix(std::int16_t* out, int frameCount);

  private:
    bool NextBlock(Voice& voice);
    void MixVoice(Voice& voice, int frameCount);

    int outputRate_;
    std::vector<Voice> voices_;  // channel n is voices_[n - 1]
    std::vector<std::int32_t> sum_;
};

}  // namespace plat
