// The "DirectSound" output: SDL's own audio device fed by our mixer.
#include <SDL.h>

#include <string>

#include "platform/sdl/audio_outputs.h"
#include "platform/sdl/sound_mixer.h"

namespace plat {

namespace {

// The device is asked for 44100 Hz 16-bit stereo, the format SoundMixer writes, and the mixer is
// built with the same rate so its step values match the device.
constexpr int MixRate = 44100;
constexpr int MixChannels = 2;
constexpr int MixBufferFrames = 1024;  // about 23 ms per callback

// Only mono or stereo sounds with a positive rate can start; Prepare reports the same test.
bool Playable(const SoundData& sound) {
    return (sound.channels == 1 || sound.channels == 2) && sound.rate > 0;
}

class SdlMixerOutput : public AudioOutput {
  public:
    SdlMixerOutput() : mixer_(MixRate) {}
    // The device is closed before the audio subsystem is shut down, and each is undone only if
    // Open got that far.
    ~SdlMixerOutput() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Set before the device opens, so a failed open still quits the subsystem in the
        // destructor.
        started_ = true;
        SDL_AudioSpec want{};
        want.freq = MixRate;
        want.format = AUDIO_S16SYS;
        want.channels = MixChannels;
        want.samples = MixBufferFrames;
        want.callback = &SdlMixerOutput::Callback;
        want.userdata = this;
        // No changes allowed: SDL converts to whatever the hardware wants.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0) return false;
        // Unpauses the device; from here the callback may run at any time on SDL's audio thread.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    std::string Name() const override { return "DirectSound"; }

    bool Prepare(SoundData& sound) override { return Playable(sound); }

    Channel AllocChannel() override {
        Locked lock(device_);
        return mixer_.Add();
    }

    Channel Cue(const Sound& sound, Channel channel) override {
        // An invalid channel is replaced by a new one, which is returned so the caller keeps using
        // it.
        if (!Valid(channel)) channel = AllocChannel();
        Start(sound, channel, true);
        return channel;
    }

    void Play(const Sound& sound, Channel channel) override { Start(sound, channel, false); }

    void Pause(Channel channel) override {
        Locked lock(device_);
        mixer_.SetPaused(channel, true);
    }
    void Resume(Channel channel) override {
        Locked lock(device_);
        mixer_.SetPaused(channel, false);
    }
    void Stop(Channel channel) override {
        // Declared before the lock, so it is destroyed after the lock is released and the old
        // sound and stream are freed without holding up the callback.
        SoundMixer::Voice old;
        Locked lock(device_);
        old = mixer_.Stop(channel);
    }
    void SetVolume(Channel channel, float volume) override {
        Locked lock(device_);
        mixer_.SetVolume(channel, volume);
    }
    bool Playing(Channel channel) override {
        Locked lock(device_);
        return mixer_.Playing(channel);
    }

  private:
    // Holds the device lock so the callback never sees a channel half changed.
    class Locked {
      public:
        explicit Locked(SDL_AudioDeviceID device) : device_(device) {
            SDL_LockAudioDevice(device_);
        }
        ~Locked() { SDL_UnlockAudioDevice(device_); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

      private:
        SDL_AudioDeviceID device_;
    };

    // SDL calls this with the device lock held. The byte length becomes frames of two 16-bit
    // samples: 4096 bytes is 1024 frames.
    static void Callback(void* self, Uint8* stream, int length) {
        auto* output = static_cast<SdlMixerOutput*>(self);
        const int frames = length / static_cast<int>(sizeof(std::int16_t) * MixChannels);
        output->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), frames);
    }

    bool Valid(Channel channel) {
        Locked lock(device_);
        return mixer_.Valid(channel);
    }

    void Start(const Sound& sound, Channel channel, bool paused) {
        // A null or unplayable sound leaves the channel as it was.
        if (!sound || !Playable(*sound)) return;
        // Opening the stream and freeing the old voice happen outside the lock,
        // so the callback is never kept waiting on them.
        std::unique_ptr<SoundStream> stream;
        if (sound->streamed) {
            stream = OpenSoundStream(std::string(sound->encoded.begin(), sound->encoded.end()));
            if (!stream) {
                // A stream that fails to open silences the channel rather than leaving its old
                // sound playing.
                Stop(channel);
                return;
            }
        }
        // As in Stop, the returned old voice outlives the lock.
        SoundMixer::Voice old;
        Locked lock(device_);
        old = mixer_.Start(channel, sound, std::move(stream), paused);
    }

    SoundMixer mixer_;
    // Zero means no device is open.
    SDL_AudioDeviceID device_ = 0;
    bool started_ = false;
};

}  // namespace

// Nullptr when SDL audio cannot start or no device opens; the destructor undoes whatever Open had
// done.
std::unique_ptr<AudioOutput> OpenSdlMixerOutput() {
    auto output = std::make_unique<SdlMixerOutput>();
    if (!output->Open()) return nullptr;
    return output;
}

}  // namespace plat
