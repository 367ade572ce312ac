/*
 * Mixes 1-based channels into interleaved 16-bit stereo, walking each source with a 32.32
 * fixed-point position and nearest-sample lookup. Start and Stop swap a new voice into a channel
 * and hand back the old one whole, so the caller chooses when it is freed. Mix sums every active,
 * unpaused voice and clips; NextBlock supplies frames when a voice runs off its block.
 */
#include "platform/sdl/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
constexpr int FixedShift = 32;
constexpr int StreamBlockFrames = 2048;
}  // namespace

Channel SoundMixer::Add() {
    voices_.emplace_back();
    // Channels are numbered from 1, so the first Add returns 1 and channel 0 is never valid.
    return static_cast<Channel>(voices_.size());
}

bool SoundMixer::Valid(Channel channel) const {
    return channel > 0 && channel <= static_cast<Channel>(voices_.size());
}

SoundMixer::Voice SoundMixer::Start(Channel channel, const Sound& sound,
                                    std::unique_ptr<SoundStream> stream, bool paused) {
    Voice fresh;
    if (!Valid(channel) || !sound) return fresh;
    fresh.sound = sound;
    fresh.stream = std::move(stream);
    fresh.channels = fresh.stream ? fresh.stream->Channels() : sound->channels;
    const int rate = fresh.stream ? fresh.stream->Rate() : sound->rate;
    // Source frames per output frame in 32.32 fixed point: a 22050 Hz sound at 44100 gives 2^31,
    // half a frame, so each sample plays twice.
    fresh.step = (static_cast<std::uint64_t>(rate) << FixedShift) / outputRate_;
    if (fresh.stream) {
        // Frames stays 0, so the first Mix pulls the first decoded block in through NextBlock.
        fresh.chunk.resize(static_cast<size_t>(StreamBlockFrames) * fresh.channels);
    } else {
        fresh.data = sound->samples.data();
        fresh.frames = sound->samples.size() / std::max(1, fresh.channels);
    }
    Voice& v = voices_[channel - 1];
    fresh.volume = v.volume;  // the volume belongs to the channel, not the sound
    fresh.active = true;
    fresh.paused = paused;
    std::swap(fresh, v);
    return fresh;
}

SoundMixer::Voice SoundMixer::Stop(Channel channel) {
    Voice old;
    if (!Valid(channel)) return old;
    Voice& v = voices_[channel - 1];
    // The channel keeps its volume while the rest of its voice is cleared.
    old.volume = v.volume;
    std::swap(old, v);
    return old;
}

void SoundMixer::SetPaused(Channel channel, bool paused) {
    if (Valid(channel)) voices_[channel - 1].paused = paused;
}

void SoundMixer::SetVolume(Channel channel, float volume) {
    // Negative volumes become 0; there is no upper limit, and Mix clamps the sums.
    if (Valid(channel)) voices_[channel - 1].volume = std::max(0.0f, volume);
}

bool SoundMixer::Playing(Channel channel) const {
    return Valid(channel) && voices_[channel - 1].active && !voices_[channel - 1].paused;
}

// Moves on to the next block of source frames: the start again for a looping
// sound, the stream's next decoded block. False when the sound has ended.
bool SoundMixer::NextBlock(Voice& v) {
    const bool loop = v.sound->loop;
    if (!v.stream) {
        // An empty sound cannot loop, or the while in MixVoice would never leave.
        if (!loop || v.frames == 0) return false;
        // Subtracting the block length keeps the fractional part, so the loop carries on without a
        // jump in phase.
        v.position -= static_cast<std::uint64_t>(v.frames) << FixedShift;
        return true;
    }
    // The position is made relative to the next block before it is read; an empty read on a
    // looping sound rewinds once and reads again.
    v.position -= static_cast<std::uint64_t>(v.frames) << FixedShift;
    int got = v.stream->Read(v.chunk.data(), StreamBlockFrames);
    if (got == 0 && loop) {
        v.stream->Rewind();
        got = v.stream->Read(v.chunk.data(), StreamBlockFrames);
    }
    v.data = v.chunk.data();
    v.frames = static_cast<size_t>(std::max(0, got));
    return got > 0;
}

void SoundMixer::MixVoice(Voice& v, int frameCount) {
    for (int i = 0; i < frameCount; ++i) {
        // A while, not an if: a large step or a short block can need several blocks before the
        // position falls inside one.
        while ((v.position >> FixedShift) >= v.frames) {
            if (!NextBlock(v)) {
                // The voice ends mid-buffer; its remaining frames add nothing.
                v.active = false;
                return;
            }
        }
        // Nearest sample: the game's sounds are 22050 or 44100 Hz, so this only
        // ever holds each sample once more.
        const std::int16_t* s = v.data + (v.position >> FixedShift) * v.channels;
        const float left = s[0] * v.volume;
        const float right = (v.channels == 2 ? s[1] : s[0]) * v.volume;
        sum_[2 * i] += static_cast<std::int32_t>(std::lround(left));
        sum_[2 * i + 1] += static_cast<std::int32_t>(std::lround(right));
        v.position += v.step;
    }
}

void SoundMixer::Mix(std::int16_t* out, int frameCount) {
    // Totals are 32-bit so several loud voices can add up before being clipped to the 16-bit
    // range.
    sum_.assign(static_cast<size_t>(frameCount) * 2, 0);
    for (Voice& v : voices_) {
        if (v.active && !v.paused) MixVoice(v, frameCount);
    }
    for (size_t i = 0; i < sum_.size(); ++i) {
        out[i] = static_cast<std::int16_t>(
            std::clamp(sum_[i], std::int32_t{-32768}, std::int32_t{32767}));
    }
}

}  // namespace plat
