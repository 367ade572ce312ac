/*
 * Tests the software mixer and the two real audio outputs. The SoundMixer tests call Mix directly
 * into interleaved stereo 16-bit buffers and compare exact samples, covering rate holding, mono
 * upmixing, summing with volume and clipping, pause position, and looping of both buffered and
 * streamed sounds. The OpenAL tests run on OpenAL Soft's null device, chosen through the
 * environment, and skip when it cannot open. The SDL test uses the dummy driver. Each output test
 * takes one channel through cue, resume, pause, stop and play, checking Playing after each step.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "media_fixtures.h"
#include "platform/decode.h"
#include "platform/sdl/audio_outputs.h"
#include "platform/sdl/sound_mixer.h"

namespace {

using plat::Sound;
using plat::SoundMixer;

// The samples are interleaved when channels is 2. The result is not streamed and carries no
// encoded bytes.
Sound MakeSound(std::vector<std::int16_t> samples, int channels, int rate, bool loop) {
    auto s = std::make_shared<plat::SoundData>();
    s->samples = std::move(samples);
    s->channels = channels;
    s->rate = rate;
    s->loop = loop;
    return s;
}

// A stream over fixed frames, handed out a few at a time like a decoder does.
class CountingStream : public plat::SoundStream {
  public:
    explicit CountingStream(std::vector<std::int16_t> frames) : frames_(std::move(frames)) {}
    int Channels() const override { return 1; }
    int Rate() const override { return 44100; }
    // Hands out at most two frames per call, whatever frameCount asks for. The mixer therefore has
    // to call Read again to fill a block. A return of 0 marks the end.
    int Read(std::int16_t* out, int frameCount) override {
        int n = 0;
        while (n < frameCount && n < 2 && at_ < frames_.size()) out[n++] = frames_[at_++];
        return n;
    }
    // The looping music case depends on the mixer calling this when the stream runs out.
    void Rewind() override { at_ = 0; }

  private:
    std::vector<std::int16_t> frames_;
    size_t at_ = 0;
};

// The buffer is filled with 123 first, so any sample Mix fails to write would show as 123 and not
// as silence. There are two samples per frame.
std::vector<std::int16_t> MixFrames(SoundMixer& mixer, int frames) {
    std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2, 123);
    mixer.Mix(out.data(), frames);
    return out;
}

// Takes the even-index samples, which form the left side.
std::vector<std::int16_t> Left(const std::vector<std::int16_t>& stereo) {
    std::vector<std::int16_t> left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

// A 22050 Hz sound in a 44100 Hz mixer holds each source frame for two output frames and copies it
// to both sides. Three frames therefore fill six output frames, and the last two are silent.
TEST(SoundMixer, HalfRateMonoIsHeldAndUpmixedThenEnds) {
    SoundMixer mixer(44100);
    const plat::Channel ch = mixer.Add();
    mixer.Start(ch, MakeSound({100, -200, 300}, 1, 22050, false), nullptr, false);
    EXPECT_TRUE(mixer.Playing(ch));
    const auto out = MixFrames(mixer, 8);
    EXPECT_EQ(out, (std::vector<std::int16_t>{100, 100, 100, 100, -200, -200, -200, -200, 300, 300,
                                              300, 300, 0, 0, 0, 0}));
    EXPECT_FALSE(mixer.Playing(ch));
}

// Frame 0 left is a's 30000 plus half of b's 30000, which is 45000 and clips to 32767; right is
// 30000 − 15000 = 15000. Frame 1 left is −45000, which clips to −32768. Frame 2 is 1000 + 2 and
// 1000 + 3.
TEST(SoundMixer, ChannelsAddUpWithVolumeAndClipInsteadOfWrapping) {
    SoundMixer mixer(44100);
    const plat::Channel a = mixer.Add(), b = mixer.Add(), c = mixer.Add();
    mixer.Start(a, MakeSound({30000, -30000, 1000}, 1, 44100, false), nullptr, false);
    mixer.Start(b, MakeSound({30000, -30000, -30000, 2, 4, 6}, 2, 44100, false), nullptr, false);
    mixer.SetVolume(b, 0.5f);
    // The final true cues the channel paused, so it adds nothing until SetPaused(c, false).
    mixer.Start(c, MakeSound({5000, 5000, 5000}, 1, 44100, false), nullptr, true);  // cued
    EXPECT_FALSE(mixer.Playing(c));
    EXPECT_EQ(MixFrames(mixer, 3),
              (std::vector<std::int16_t>{32767, 15000, -32768, -29999, 1002, 1003}));
    mixer.SetPaused(c, false);
    EXPECT_EQ(MixFrames(mixer, 1), (std::vector<std::int16_t>{5000, 5000}));
    // Pausing keeps the position; resuming goes on from it.
    mixer.SetPaused(c, true);
    EXPECT_EQ(MixFrames(mixer, 1), (std::vector<std::int16_t>{0, 0}));
    mixer.SetPaused(c, false);
    // One of c's three frames played before the pause, so two remain before silence.
    EXPECT_EQ(MixFrames(mixer, 3), (std::vector<std::int16_t>{5000, 5000, 5000, 5000, 0, 0}));
    // Stopping silences at once; the volume stays with the channel.
    mixer.Start(b, MakeSound({1000}, 1, 44100, true), nullptr, false);
    EXPECT_EQ(MixFrames(mixer, 1), (std::vector<std::int16_t>{500, 500}));
    mixer.Stop(b);
    EXPECT_FALSE(mixer.Playing(b));
    EXPECT_EQ(MixFrames(mixer, 1), (std::vector<std::int16_t>{0, 0}));
}

TEST(SoundMixer, LoopsWrapWithoutAGap) {
    SoundMixer mixer(44100);
    const plat::Channel buffered = mixer.Add();
    mixer.Start(buffered, MakeSound({1, 2, 3}, 1, 44100, true), nullptr, false);
    EXPECT_EQ(Left(MixFrames(mixer, 7)), (std::vector<std::int16_t>{1, 2, 3, 1, 2, 3, 1}));
    mixer.Stop(buffered);

    // Streamed music: blocks end at odd places and the end wraps to the start.
    const plat::Channel music = mixer.Add();
    auto sound = MakeSound({}, 1, 44100, true);
    sound->streamed = true;
    mixer.Start(music, sound,
                std::make_unique<CountingStream>(std::vector<std::int16_t>{10, 20, 30, 40, 50}),
                false);
    // Reads of at most two frames from a five-frame stream end unevenly. The wrap from 50 back to
    // 10 happens in the middle of a mix block with no gap.
    EXPECT_EQ(Left(MixFrames(mixer, 12)),
              (std::vector<std::int16_t>{10, 20, 30, 40, 50, 10, 20, 30, 40, 50, 10, 20}));
    EXPECT_TRUE(mixer.Playing(music));
    // Once it no longer loops, the stream's end ends the channel.
    sound->loop = false;
    MixFrames(mixer, 10);
    EXPECT_FALSE(mixer.Playing(music));
}

// OpenAL Soft's null device stands in for a sound card, which CI lacks. OpenAL
// Soft reads its driver list once per process, so the variable is set before
// any OpenAL call.
class OpenALNullDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        // Setting the variable in SetUp places it before the first OpenAL call in the process, as
        // the comment above requires.
        setenv("ALSOFT_DRIVERS", "null", 1);
        output = plat::OpenOpenALOutput("");
        // GTEST_SKIP in SetUp skips the test body as well.
        if (!output) GTEST_SKIP() << "OpenAL Soft's null device cannot be opened here";
    }
    std::unique_ptr<plat::AudioOutput> output;
};

// The name starts with "OpenAL ", which the rfind at position 0 checks. Channel handles start at
// 1, and neither 0 nor the unallocated ch + 1 reports playing. Resume after Stop does nothing,
// while Play restarts the sound.
TEST_F(OpenALNullDevice, ChannelPlaysPausesResumesAndStops) {
    EXPECT_FALSE(plat::OpenALDeviceNames().empty());
    EXPECT_EQ(output->Name().rfind("OpenAL ", 0), 0u);

    // Two seconds: far longer than the test takes, so it is still sounding.
    auto sound = std::make_shared<plat::SoundData>(
        *plat::DecodeSound(fixtures::Wav(fixtures::Tone(1, 88200), 1, 44100, 16)));
    // The sound must be prepared on the output before it is cued or played.
    ASSERT_TRUE(output->Prepare(*sound));
    const plat::Channel ch = output->AllocChannel();
    ASSERT_GE(ch, 1);
    EXPECT_EQ(output->Cue(sound, ch), ch);
    EXPECT_FALSE(output->Playing(ch)) << "a cued sound waits";
    output->Resume(ch);
    EXPECT_TRUE(output->Playing(ch));
    output->Pause(ch);
    EXPECT_FALSE(output->Playing(ch)) << "paused is not playing";
    output->Resume(ch);
    EXPECT_TRUE(output->Playing(ch));
    output->SetVolume(ch, 0.25f);
    output->Stop(ch);
    EXPECT_FALSE(output->Playing(ch));
    output->Resume(ch);
    EXPECT_FALSE(output->Playing(ch)) << "a stopped sound does not resume";
    output->Play(sound, ch);
    EXPECT_TRUE(output->Playing(ch));
    EXPECT_FALSE(output->Playing(ch + 1));
    EXPECT_FALSE(output->Playing(0));
}

TEST_F(OpenALNullDevice, StreamedLoopingMusicKeepsPlaying) {
    const std::string ogg = fixtures::Ogg(fixtures::Tone(2, 4000), 2, 44100);
    auto music = std::make_shared<plat::SoundData>();
    music->channels = 2;
    music->rate = 44100;
    music->loop = true;
    music->streamed = true;
    music->encoded.assign(ogg.begin(), ogg.end());
    ASSERT_TRUE(output->Prepare(*music));
    // Cue with channel 0 still returns a channel of at least 1.
    const plat::Channel ch = output->Cue(music, 0);
    ASSERT_GE(ch, 1);
    EXPECT_FALSE(output->Playing(ch));
    output->Resume(ch);
    // The music is shorter than the queued buffers, so they hold it wrapped
    // round several times.
    for (int frame = 0; frame < 5; ++frame) {
        // Each Tick keeps the queued buffers topped up, and the channel keeps playing through all
        // five calls.
        output->Tick();
        EXPECT_TRUE(output->Playing(ch));
    }
    output->Pause(ch);
    EXPECT_FALSE(output->Playing(ch));
    output->Resume(ch);
    EXPECT_TRUE(output->Playing(ch));
    output->Stop(ch);
    output->Tick();
    output->Resume(ch);
    EXPECT_FALSE(output->Playing(ch)) << "a stopped stream does not resume";
    output->Play(music, ch);
    EXPECT_TRUE(output->Playing(ch)) << "but plays again from the start";
}

// SDL's "dummy" audio driver consumes audio like a sound card would, without one.
TEST(SdlMixerOutput, OpensOnAWorkingDriverAndFailsCleanlyWithout) {
    // An unknown driver makes opening fail with nullptr. The variable is unset after the dummy
    // output opens so later tests see the default.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(plat::OpenSdlMixerOutput(), nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto output = plat::OpenSdlMixerOutput();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->Name(), "DirectSound");
    auto sound = MakeSound(fixtures::Tone(1, 88200), 1, 44100, false);
    ASSERT_TRUE(output->Prepare(*sound));
    std::vector<plat::Channel> channels;
    // Allocated channels are numbered from 1 up in order, so nine allocations end at 9.
    for (int i = 0; i < 9; ++i) channels.push_back(output->AllocChannel());
    EXPECT_EQ(channels.front(), 1);
    EXPECT_EQ(channels.back(), 9);
    const plat::Channel ch = output->Cue(sound, channels[3]);
    EXPECT_FALSE(output->Playing(ch));
    output->Resume(ch);
    EXPECT_TRUE(output->Playing(ch));
    output->Pause(ch);
    EXPECT_FALSE(output->Playing(ch));
    output->Play(sound, ch);
    EXPECT_TRUE(output->Playing(ch));
    output->Stop(ch);
    EXPECT_FALSE(output->Playing(ch));
}

}  // namespace
