// OpenAL Soft output: one source per channel, one buffer per decoded sound, and
// a queue of buffers refilled from a stream for long music.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <unordered_set>

#include "platform/decode.h"
#include "platform/sdl/audio_outputs.h"

namespace plat {

namespace {

constexpr int StreamBufferCount = 4;
constexpr int StreamBufferFrames = 8192;  // four of them hold about 0.7 s at 44.1 kHz

std::vector<std::string> SplitNameList(const ALCchar* list) {
    std::vector<std::string> names;
    if (!list) return names;
    // A list of zero-terminated names, ended by an empty one.
    while (*list) {
        names.emplace_back(list);
        list += names.back().size() + 1;
    }
    return names;
}

bool EnumerateAll() {
    return alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
}

ALenum FormatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

bool Playable(const SoundData& sound) {
    return (sound.channels == 1 || sound.channels == 2) && sound.rate > 0;
}

// The device and context, shared with the buffers made on them so a sound that
// outlives its output does not touch a closed device.
struct AlDevice {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_set<const void*> buffers;  // our buffers, as held in SoundData::native

    void Use() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    ~AlDevice() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

// A decoded sound's buffer, kept in SoundData::native.
struct AlBuffer {
    ALuint id = 0;
    std::weak_ptr<AlDevice> owner;
    ~AlBuffer() {
        if (auto device = owner.lock()) {
            device->Use();
            alDeleteBuffers(1, &id);
            device->buffers.erase(this);
        }
    }
};

struct AlChannel {
    ALuint source = 0;
    Sound sound;
    std::unique_ptr<SoundStream> stream;
    std::array<ALuint, StreamBufferCount> streamBuffers{};
    std::vector<std::int16_t> block;
    bool streamEnded = false;
    bool wanted = false;  // played or resumed, and not paused or stopped since
};

class OpenALOutput : public AudioOutput {
  public:
    explicit OpenALOutput(std::shared_ptr<AlDevice> device, std::string name)
        : device_(std::move(device)), name_(std::move(name)) {}

    ~OpenALOutput() override {
        device_->Use();
        for (AlChannel& c : channels_) {
            alSourceStop(c.source);
            alSourcei(c.source, AL_BUFFER, 0);
            alDeleteSources(1, &c.source);
            if (c.streamBuffers[0] != 0) alDeleteBuffers(StreamBufferCount, c.streamBuffers.data());
        }
        channels_.clear();  // frees sounds' buffers while the device is still open
    }

    std::string Name() const override { return name_; }

    bool Prepare(SoundData& sound) override {
        if (!Playable(sound)) return false;
        if (sound.streamed || device_->buffers.count(sound.native.get()) != 0) return true;
        device_->Use();
        alGetError();
        auto buffer = std::make_shared<AlBuffer>();
        alGenBuffers(1, &buffer->id);
        if (alGetError() != AL_NO_ERROR) return false;
        buffer->owner = device_;
        alBufferData(buffer->id, FormatOf(sound.channels), sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.rate);
        device_->buffers.insert(buffer.get());
        if (alGetError() != AL_NO_ERROR) return false;
        // Replacing another output's buffer may have made that output's context current.
        sound.native = buffer;
        device_->Use();
        return true;
    }

    Channel AllocChannel() override {
        device_->Use();
        alGetError();
        AlChannel c;
        alGenSources(1, &c.source);
        if (alGetError() != AL_NO_ERROR) return 0;
        // Effects play at the listener, centred.
        alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(c.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        channels_.push_back(std::move(c));
        return static_cast<Channel>(channels_.size());
    }

    Channel Cue(const Sound& sound, Channel channel) override {
        if (!Get(channel)) channel = AllocChannel();
        AlChannel* c = Get(channel);
        if (c && sound) Load(*c, sound);
        return channel;
    }

    void Play(const Sound& sound, Channel channel) override {
        AlChannel* c = Get(channel);
        if (!c || !sound || !Load(*c, sound)) return;
        alSourcePlay(c->source);
        c->wanted = true;
    }

    void Pause(Channel channel) override {
        if (AlChannel* c = Get(channel)) {
            if (State(*c) == AL_PLAYING) alSourcePause(c->source);
            c->wanted = false;
        }
    }

    void Resume(Channel channel) override {
        AlChannel* c = Get(channel);
        if (!c || !c->sound) return;
        const ALint state = State(*c);
        if (c->stream) {
            // Music that ran dry while paused or between frames goes on from
            // where its queue stands.
            Refill(*c);
            ALint queued = 0;
            alGetSourcei(c->source, AL_BUFFERS_QUEUED, &queued);
            if (state != AL_PLAYING && queued > 0) {
                alSourcePlay(c->source);
                c->wanted = true;
            }
            return;
        }
        // Only a paused or freshly cued sound resumes; a finished one stays finished.
        if (state == AL_PAUSED || state == AL_INITIAL) {
            alSourcePlay(c->source);
            c->wanted = true;
        }
    }

    void Stop(Channel channel) override {
        if (AlChannel* c = Get(channel)) {
            alSourceStop(c->source);
            if (c->stream) {
                // A stopped stream is finished: nothing left to resume or refill.
                alSourcei(c->source, AL_BUFFER, 0);
                c->stream.reset();
            }
            c->wanted = false;
        }
    }

    void SetVolume(Channel channel, float volume) override {
        if (AlChannel* c = Get(channel)) alSourcef(c->source, AL_GAIN, std::max(0.0f, volume));
    }

    bool Playing(Channel channel) override {
        AlChannel* c = Get(channel);
        return c && State(*c) == AL_PLAYING;
    }

    void Tick() override {
        for (AlChannel& c : channels_) {
            if (c.stream) Refill(c);
        }
    }

  private:
    AlChannel* Get(Channel channel) {
        if (channel <= 0 || channel > static_cast<Channel>(channels_.size())) return nullptr;
        device_->Use();
        return &channels_[channel - 1];
    }

    static ALint State(const AlChannel& c) {
        ALint state = AL_INITIAL;
        alGetSourcei(c.source, AL_SOURCE_STATE, &state);
        return state;
    }

    // Puts the sound on the channel at its start, not playing.
    bool Load(AlChannel& c, const Sound& sound) {
        alSourceStop(c.source);
        alSourcei(c.source, AL_BUFFER, 0);  // also empties a stream's queue
        alSourceRewind(c.source);
        c.stream.reset();
        c.sound = nullptr;
        c.wanted = false;
        c.streamEnded = false;
        if (!Playable(*sound)) return false;
        if (sound->streamed) {
            c.stream = OpenSoundStream(std::string(sound->encoded.begin(), sound->encoded.end()));
            if (!c.stream) return false;
            if (c.streamBuffers[0] == 0) {
                alGenBuffers(StreamBufferCount, c.streamBuffers.data());
            }
            c.block.resize(static_cast<size_t>(StreamBufferFrames) * c.stream->Channels());
            alSourcei(c.source, AL_LOOPING, AL_FALSE);  // the stream loops itself
            c.sound = sound;
            for (ALuint buffer : c.streamBuffers) {
                if (!FillAndQueue(c, buffer)) break;
            }
            return true;
        }
        if (!Prepare(*sound)) return false;
        const auto* buffer = static_cast<const AlBuffer*>(sound->native.get());
        alSourcei(c.source, AL_BUFFER, static_cast<ALint>(buffer->id));
        alSourcei(c.source, AL_LOOPING, sound->loop ? AL_TRUE : AL_FALSE);
        c.sound = sound;
        return true;
    }

    // Decodes the next block into buffer and queues it; a looping stream wraps
    // to its start inside the block, so the loop has no gap.
    bool FillAndQueue(AlChannel& c, ALuint buffer) {
        if (c.streamEnded) return false;
        const int channels = c.stream->Channels();
        int frames = 0;
        bool rewound = false;
        while (frames < StreamBufferFrames) {
            const int got = c.stream->Read(c.block.data() + static_cast<size_t>(frames) * channels,
                                           StreamBufferFrames - frames);
            if (got > 0) {
                frames += got;
                rewound = false;
                continue;
            }
            // A stream that gives nothing right after a rewind would spin forever.
            if (!c.sound->loop || rewound) break;
            c.stream->Rewind();
            rewound = true;
        }
        if (frames < StreamBufferFrames) c.streamEnded = true;
        if (frames == 0) return false;
        alBufferData(
            buffer, FormatOf(channels), c.block.data(),
            static_cast<ALsizei>(static_cast<size_t>(frames) * channels * sizeof(std::int16_t)),
            c.stream->Rate());
        alSourceQueueBuffers(c.source, 1, &buffer);
        return true;
    }

    void Refill(AlChannel& c) {
        ALint processed = 0;
        alGetSourcei(c.source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(c.source, 1, &buffer);
            FillAndQueue(c, buffer);
        }
        // A source that ran dry before this refill stops; start it again.
        ALint queued = 0;
        alGetSourcei(c.source, AL_BUFFERS_QUEUED, &queued);
        if (c.wanted && queued > 0 && State(c) == AL_STOPPED) alSourcePlay(c.source);
    }

    std::shared_ptr<AlDevice> device_;
    std::string name_;
    std::vector<AlChannel> channels_;  // channel n is channels_[n - 1]
};

}  // namespace

std::vector<std::string> OpenALDeviceNames() {
    if (EnumerateAll()) return SplitNameList(alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER));
    return SplitNameList(alcGetString(nullptr, ALC_DEVICE_SPECIFIER));
}

std::string OpenALDefaultDeviceName() {
    const ALCchar* name = EnumerateAll() ? alcGetString(nullptr, ALC_DEFAULT_ALL_DEVICES_SPECIFIER)
                                         : alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    return name ? name : "";
}

std::unique_ptr<AudioOutput> OpenOpenALOutput(const std::string& device) {
    auto al = std::make_shared<AlDevice>();
    al->device = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!al->device) return nullptr;
    al->context = alcCreateContext(al->device, nullptr);
    if (!al->context || alcMakeContextCurrent(al->context) != ALC_TRUE) return nullptr;
    const ALCchar* opened =
        alcGetString(al->device, EnumerateAll() ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    return std::make_unique<OpenALOutput>(al, std::string("OpenAL ") + (opened ? opened : ""));
}

}  // namespace plat
