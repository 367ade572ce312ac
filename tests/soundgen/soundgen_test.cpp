// The generated sound files in the game folder: they decode, last as long as
// they should, stay below full scale, the music loops without a seam, and the
// generator always writes the same bytes.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "music.h"
#include "platform/decode.h"

namespace {

namespace fs = std::filesystem;

// Every file must decode at this sample rate, and durations in seconds are frame counts divided by
// it: 0.06 s is 2646 frames.
constexpr int Rate = 44100;

// A missing or unreadable file yields an empty string. Callers then see a header mismatch or an
// empty decode.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Assembles an unsigned little-endian integer of 1 to 4 bytes starting at offset at. For example,
// bytes 0x10 0x27 with bytes = 2 give 0x2710 = 10000. There is no bounds check, so callers keep at
// + bytes within b.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(std::uint8_t(b[at + i])) << (8 * i);
    return v;
}

// One vector per channel, all of the same length. Rate 0 with no channels is what a failed decode
// returns.
struct Decoded {
    int rate = 0;
    std::vector<std::vector<float>> channels;
    // The frame count comes from the first channel, and is 0 when there are no channels.
    std::size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

Decoded DecodeOgg(const fs::path& path) {
    Decoded d;
    OggVorbis_File vf;
    // ov_fopen returns 0 on success. On failure the empty result makes the caller's channel-count
    // assertion fail.
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    const vorbis_info* info = ov_info(&vf, -1);
    d.rate = int(info->rate);
    d.channels.resize(info->channels);
    // This is the length the stream's granule positions claim. It is compared with the frames
    // actually read once decoding ends.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    float** pcm;
    int section;
    // Each call hands back up to 4096 frames per channel in pcm[c]. The loop stops at 0 (end of
    // stream) or at a negative error, and each channel's slice is appended in order.
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
        for (std::size_t c = 0; c < d.channels.size(); ++c)
            d.channels[c].insert(d.channels[c].end(), pcm[c], pcm[c] + n);
    ov_clear(&vf);
    // The granule positions must say exactly as much as the decoder delivers.
    EXPECT_EQ(std::size_t(total), d.Frames()) << path;
    return d;
}

// Mono 16-bit PCM; anything else is a failure.
Decoded DecodeWav(const fs::path& path) {
    Decoded d;
    const std::string b = ReadAll(path);
    // Only the fixed 44-byte layout is accepted: "fmt " followed directly by "data" at 36, format
    // 1 (PCM), one channel and 16 bits. A file with any extra chunk returns an empty result.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 ||
        Le(b, 20, 2) != 1 || Le(b, 22, 2) != 1 || Le(b, 34, 2) != 16 ||
        b.compare(36, 4, "data") != 0)
        return d;
    // The data size at 40 is clipped to the bytes really present after the header, then divided by
    // 2 bytes per sample. A size of 1000 with only 800 bytes present gives 400 frames.
    const std::size_t frames = std::min<std::size_t>(Le(b, 40, 4), b.size() - 44) / 2;
    // The RIFF size field must count the whole file except its own 8-byte lead.
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8) << path;
    d.rate = int(Le(b, 24, 4));
    d.channels.assign(1, std::vector<float>(frames));
    // Each word is read as signed and scaled by 1/32768, so -32768 maps to -1.0 and 32767 to just
    // under 1.0.
    for (std::size_t i = 0; i < frames; ++i)
        d.channels[0][i] = float(std::int16_t(Le(b, 44 + 2 * i, 2))) / 32768.0f;
    return d;
}

// Gives the largest absolute sample over all channels in dB full scale: 0.5 gives about -6.02 dB.
// A silent sound gives negative infinity, which fails any minimum.
double PeakDb(const Decoded& d) {
    double peak = 0;
    for (const auto& c : d.channels)
        for (float v : c) peak = std::max(peak, double(std::fabs(v)));
    return 20.0 * std::log10(peak);
}

// Computes mean power over [from, from + count) in dB. The 1e-20 keeps pure silence finite at -200
// dB. Callers keep the range inside c and count above zero.
double RmsDb(const std::vector<float>& c, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(c[i]) * c[i];
    return 10.0 * std::log10(sum / count + 1e-20);
}

double Mean(const std::vector<float>& c) {
    double sum = 0;
    for (float v : c) sum += v;
    return sum / c.size();
}

// Describes one generated file: its container, its channel count and inclusive bounds for its
// duration and peak.
struct SoundCase {
    const char* path;
    bool wav;
    int channels;
    double minSeconds, maxSeconds;
    double minPeakDb, maxPeakDb;  // effects loud and clear, the music under them
};

// The first entry must stay the stereo music. MenuMusic decodes Sounds[0], and the effect tests
// skip it by its channel count.
const SoundCase Sounds[] = {
    {"Media/Music/Menupop.dat", false, 2, 30.0, 120.0, -7.5, -5.0},
    {"Media/Sounds/Explosion.dat", false, 1, 0.6, 0.9, -4.0, -1.0},
    {"Media/Sounds/Diamond.dat", false, 1, 0.4, 0.6, -4.0, -1.0},
    {"Media/Sounds/Enter.dat", true, 1, 0.06, 0.1, -9.0, -1.0},
    {"Media/Sounds/Push.dat", false, 1, 0.2, 0.3, -12.0, -6.0},
};

Decoded Decode(const SoundCase& s) {
    const fs::path path = fs::path(PN_GAME_DIR) / s.path;
    return s.wav ? DecodeWav(path) : DecodeOgg(path);
}

TEST(SoundFiles, DecodeWithTheirLengthLevelAndFormat) {
    for (const SoundCase& s : Sounds) {
        SCOPED_TRACE(s.path);
        // The first four bytes must name the declared container, whatever the .dat name says.
        const std::string head = ReadAll(fs::path(PN_GAME_DIR) / s.path).substr(0, 4);
        EXPECT_EQ(head, s.wav ? "RIFF" : "OggS");
        const Decoded d = Decode(s);
        // An assertion, because the checks below index the channels.
        ASSERT_EQ(int(d.channels.size()), s.channels);
        EXPECT_EQ(d.rate, Rate);
        const double seconds = double(d.Frames()) / Rate;
        EXPECT_GE(seconds, s.minSeconds);
        EXPECT_LE(seconds, s.maxSeconds);
        const double peak = PeakDb(d);
        EXPECT_GE(peak, s.minPeakDb);
        EXPECT_LE(peak, s.maxPeakDb);
        // The mean of each channel must stay within 1e-3 of zero.
        for (const auto& c : d.channels) EXPECT_LT(std::fabs(Mean(c)), 1e-3) << "DC offset";

        // The game's own decoder, which goes by content, reads the same sound.
        const auto game = plat::DecodeSound(ReadAll(fs::path(PN_GAME_DIR) / s.path));
        ASSERT_TRUE(game.has_value());
        EXPECT_EQ(game->channels, s.channels);
        EXPECT_EQ(game->samples.size(), d.Frames() * s.channels);
    }
}

// Only mono entries are effects here; the stereo music is skipped.
TEST(SoundFiles, EffectsStartAndEndInSilence) {
    for (const SoundCase& s : Sounds) {
        if (s.channels != 1) continue;
        SCOPED_TRACE(s.path);
        const Decoded d = Decode(s);
        ASSERT_FALSE(d.channels.empty());
        const auto& c = d.channels[0];
        ASSERT_GT(c.size(), 2u);
        // A first or last sample far from zero is a click on every play.
        EXPECT_LT(std::fabs(c.front()), 0.02);
        // The end threshold is stricter than the start.
        EXPECT_LT(std::fabs(c.back()), 0.01);
        // The last 64 samples (about 1.5 ms) must average below -50 dB, so the tail fades out
        // rather than one sample merely landing near zero.
        EXPECT_LT(RmsDb(c, c.size() - 64, 64), -50.0);
    }
}

// The music is played on repeat: its end must run into its start like any other
// pair of neighbouring samples, without a gap of silence.
TEST(MenuMusic, LoopsWithoutClickOrGap) {
    const Decoded d = Decode(Sounds[0]);
    // The file must hold exactly one loop of the generator's length, with no padding that would
    // move the seam.
    ASSERT_EQ(d.Frames(), std::size_t(soundgen::LoopFrames));
    const std::size_t n = d.Frames();
    constexpr std::size_t Near = 4096;
    constexpr std::size_t FiftyMs = Rate / 20;
    for (const auto& c : d.channels) {
        // Wraps any index into [0, n): at(-1) is the last sample and at(n) the first. Adding n
        // before the second % corrects the negative remainder, since -1 % n is -1.
        auto at = [&](long i) { return double(c[(i % long(n) + n) % n]); };
        // The absolute second difference; a jump or a kink shows as a large value.
        auto curvature = [&](long i) { return std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)); };
        double usual = 0;
        // The sharpest curvature within 4096 samples after the start (i = 1 ...) and before the
        // end (-2 down to -4097) sets the allowed limit.
        for (long i = 1; i < long(Near); ++i)
            usual = std::max({usual, curvature(i), curvature(-i - 1)});
        // curvature(0) spans last, first and second sample, and curvature(-1) spans
        // second-to-last, last and first. Both straddle the seam.
        EXPECT_LE(curvature(0), usual);
        EXPECT_LE(curvature(-1), usual);
        // A 50 ms window is 2205 frames. Sound above -40 dB at both ends rules out a silent gap at
        // the seam.
        EXPECT_GT(RmsDb(c, 0, FiftyMs), -40.0);
        EXPECT_GT(RmsDb(c, n - FiftyMs, FiftyMs), -40.0);
    }
}

TEST(SoundGenerator, WritesTheSameBytesOnEveryRun) {
    // The scratch folder is cleared before and after, so files left from an earlier run cannot
    // make the comparison pass.
    const fs::path again = fs::path(PN_BINARY_DIR) / "soundgen_rerun";
    fs::remove_all(again);
    // Both paths are quoted against spaces. The redirect to /dev/null assumes a POSIX shell.
    const std::string command =
        std::string("\"") + PN_SOUNDGEN_TOOL + "\" \"" + again.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const SoundCase& s : Sounds) {
        SCOPED_TRACE(s.path);
        const std::string built = ReadAll(fs::path(PN_GAME_DIR) / s.path);
        // This keeps two missing files from passing as equal empty strings.
        EXPECT_FALSE(built.empty());
        EXPECT_TRUE(built == ReadAll(again / s.path));
    }
    fs::remove_all(again);
}

}  // namespace
