// Small synthesis toolkit: oscillators, envelopes, filters, noise and a room,
// all deterministic (fixed seeds, no clocks) so every build writes the same bytes.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int SampleRate = 44100;
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

using Mono = std::vector<float>;

struct Stereo {
    Mono left;
    Mono right;
    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t Frames() const { return left.size(); }
};

inline int Seconds(double s) {
    return static_cast<int>(s * SampleRate + 0.5);
}

// Equal-tempered pitch: MIDI note 69 is A4 = 440 Hz.
double NoteHz(double midiNote);

constexpr int SineTableSize = 4096;
// One cycle of a sine and its first sample again, for interpolation.
extern const std::array<double, SineTableSize + 1> SineTable;

// Table sine of a phase in cycles (any real value); fast and exact enough for
// audio, and called for nearly every sample synthesised.
inline double Sine(double cycles) {
    const double pos = (cycles - std::floor(cycles)) * SineTableSize;
    const int i = static_cast<int>(pos);
    return SineTable[i] + (SineTable[i + 1] - SineTable[i]) * (pos - i);
}

// xorshift64* noise: the seed fixes the sequence.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next();
    double Uniform();  // [0, 1)
    double Bipolar();  // [-1, 1)
  private:
    std::uint64_t state_;
};

// Attack / decay / sustain / release; times in seconds, decay and release are
// exponential (time constants), the attack a raised cosine so notes never click.
struct Adsr {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 0.0;
    double release = 0.05;
    // Level at time t after note-on for a note held `gate` seconds.
    double At(double t, double gate) const;
    // Time after note-on at which the level has fallen below -80 dB.
    double Length(double gate) const;
};

// Zero-delay state-variable filter: stable under fast cutoff sweeps.
class Svf {
  public:
    void Set(double cutoffHz, double q);
    struct Out {
        double low, band, high;
    };
    Out Process(double x);

  private:
    double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

class OnePoleLowPass {
  public:
    explicit OnePoleLowPass(double cutoffHz = 1000.0) { Set(cutoffHz); }
    void Set(double cutoffHz);
    double Process(double x) {
        y_ += a_ * (x - y_);
        return y_;
    }

  private:
    double a_ = 1, y_ = 0;
};

// Removes DC and sub-audio drift.
class DcBlocker {
  public:
    double Process(double x) {
        double y = x - x1_ + 0.9995 * y1_;
        x1_ = x;
        y1_ = y;
        return y;
    }

  private:
    double x1_ = 0, y1_ = 0;
};

// A small stereo room (parallel combs into allpasses), used as a send.
class Room {
  public:
    Room(double size, double damping);
    void Process(double in, double& outLeft, double& outRight);

  private:
    struct Comb {
        std::vector<float> buf;
        std::size_t pos = 0;
        double store = 0;
    };
    struct Allpass {
        std::vector<float> buf;
        std::size_t pos = 0;
    };
    static double Run(Comb& c, double x, double feedback, double damp);
    static double Run(Allpass& a, double x);
    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
    double feedback_, damp_;
};

// Equal-power pan: -1 left, 0 centre, +1 right.
void PanGains(double pan, double& left, double& right);

double Peak(const Mono& m);
double Peak(const Stereo& s);
double Rms(const Stereo& s);
double Db(double amplitude);
// Scales so the largest sample magnitude is `peak` (linear).
void NormalizePeak(Mono& m, double peak);
void NormalizePeak(Stereo& s, double peak);
// Scales so the root-mean-square level is `rms` (linear).
void NormalizeRms(Stereo& s, double rms);
// Look-ahead peak limiter: the gain falls ahead of each peak (over `lookahead`
// seconds) so no sample exceeds `ceiling`, and recovers over about `release`.
void LimitPeaks(Stereo& s, double ceiling, double lookahead, double release);
// Short raised-cosine fade-in and fade-out so a sound starts and ends at zero.
void FadeEdges(Mono& m, double fadeInSeconds, double fadeOutSeconds);
void RemoveDc(Mono& m);

}  // namespace soundgen
