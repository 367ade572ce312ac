/*
 * Signal-processing helpers for generated sounds: a sine table, note-to-frequency conversion, an
 * xorshift random source, an envelope, filters, a small stereo reverb, panning, and in-place level
 * tools for whole Mono and Stereo float buffers. The per-sample objects (Rng, Adsr, Svf,
 * OnePoleLowPass, Room, DcBlocker) keep their own state between calls and take one sample at a
 * time. The buffer functions measure with Peak and Rms and then scale, limit, fade or filter every
 * sample.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace soundgen {

// SineTableSize + 1 entries over one full period, so the last entry repeats the first (sin 2π,
// zero up to rounding).
const std::array<double, SineTableSize + 1> SineTable = [] {
    std::array<double, SineTableSize + 1> t{};
    for (int i = 0; i <= SineTableSize; ++i) t[i] = std::sin(TwoPi * i / SineTableSize);
    return t;
}();

namespace {

// Level below which an exponential tail counts as silent (-80 dB).
constexpr double SilentTailTimeConstants = 9.21;

}  // namespace

// Note 69 is 440 Hz with 12 notes per octave: note 81 gives 880 Hz and note 60 about 261.6 Hz.
double NoteHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// xorshift64* step; a state of zero would stay zero forever.
std::uint64_t Rng::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

double Rng::Uniform() {
    // The top 53 bits scaled by 2^-53 give a uniform double in [0, 1).
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Bipolar() {
    return 2.0 * Uniform() - 1.0;
}

// Raised-cosine rise from 0 to 1 over `attack`, then an exponential fall toward `sustain` with
// time constant `decay`. After `gate`, the level reached at the gate falls with time constant
// `release`, and a release of zero cuts it off at the gate.
double Adsr::At(double t, double gate) const {
    auto held = [this](double u) {
        if (u <= 0) return 0.0;
        if (u < attack) return 0.5 - 0.5 * std::cos(Pi * u / attack);
        if (decay <= 0) return sustain;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < gate) return held(t);
    if (release <= 0) return 0.0;
    return held(gate) * std::exp(-(t - gate) / release);
}

// Time to fall to -80 dB: 9.21 release time constants after the gate, or earlier when sustain is
// zero. E.g. attack 0.01, decay 0.1, release 0.2, gate 1 gives min(2.842, 0.931) = 0.931 s.
double Adsr::Length(double gate) const {
    double released = gate + release * SilentTailTimeConstants;
    if (sustain > 0 || decay <= 0) return released;
    return std::min(released, attack + decay * SilentTailTimeConstants);
}

// Clamping the cutoff to 10 Hz up to 0.45 of the sample rate keeps tan finite and the filter
// stable; q must not be zero, since k = 1 / q.
void Svf::Set(double cutoffHz, double q) {
    double fc = std::clamp(cutoffHz, 10.0, SampleRate * 0.45);
    g_ = std::tan(Pi * fc / SampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

// Two integrator states updated by the trapezoidal rule; returns v2 (low-pass), v1 (band-pass),
// then the input minus the damped band and low parts (high-pass).
Svf::Out Svf::Process(double x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

void OnePoleLowPass::Set(double cutoffHz) {
    // a = 1 - e^(-2π fc / SampleRate), with fc capped at 0.45 of the sample rate like the Svf.
    a_ = 1.0 - std::exp(-TwoPi * std::min(cutoffHz, SampleRate * 0.45) / SampleRate);
}

// Feedback runs from 0.7 at size 0 up to 0.98 at size 1.
Room::Room(double size, double damping) : feedback_(0.7 + 0.28 * size), damp_(damping) {
    // Mutually prime delays (in samples) keep the echoes from piling up into tones;
    // the right side is a little longer for width.
    static constexpr int CombLengths[] = {1116, 1277, 1422, 1557};
    static constexpr int AllpassLengths[] = {556, 341};
    static constexpr int StereoSpread = 23;
    for (int side = 0; side < 2; ++side) {
        for (int n : CombLengths) combs_[side].push_back({Mono(n + side * StereoSpread), 0, 0.0});
        for (int n : AllpassLengths) allpasses_[side].push_back({Mono(n + side * StereoSpread), 0});
    }
}

double Room::Run(Comb& c, double x, double feedback, double damp) {
    double y = c.buf[c.pos];
    // One-pole low-pass inside the feedback loop: damping near 1 makes `store` follow slowly, so
    // high frequencies die away sooner.
    c.store = y * (1.0 - damp) + c.store * damp;
    c.buf[c.pos] = static_cast<float>(x + c.store * feedback);
    if (++c.pos == c.buf.size()) c.pos = 0;
    return y;
}

double Room::Run(Allpass& a, double x) {
    double b = a.buf[a.pos];
    // Diffuser with gain 0.5; the output is the delayed sample minus the input.
    a.buf[a.pos] = static_cast<float>(x + b * 0.5);
    if (++a.pos == a.buf.size()) a.pos = 0;
    return b - x;
}

void Room::Process(double in, double& outLeft, double& outRight) {
    double out[2];
    for (int side = 0; side < 2; ++side) {
        double sum = 0;
        for (auto& c : combs_[side]) sum += Run(c, in, feedback_, damp_);
        // Averages the four parallel combs before the allpasses run in series.
        sum *= 0.25;
        for (auto& a : allpasses_[side]) sum = Run(a, sum);
        out[side] = sum;
    }
    outLeft = out[0];
    outRight = out[1];
}

void PanGains(double pan, double& left, double& right) {
    // Scaled so a centred voice keeps unit gain on each side.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * Pi / 4.0;
    left = std::cos(angle) * std::sqrt(2.0);
    right = std::sin(angle) * std::sqrt(2.0);
}

double Peak(const Mono& m) {
    double p = 0;
    for (float v : m) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

double Peak(const Stereo& s) {
    return std::max(Peak(s.left), Peak(s.right));
}

double Rms(const Stereo& s) {
    double sum = 0;
    for (std::size_t i = 0; i < s.Frames(); ++i)
        sum += double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i];
    // The mean square covers both channels; an empty buffer returns 0.
    return s.Frames() ? std::sqrt(sum / (2.0 * s.Frames())) : 0.0;
}

double Db(double amplitude) {
    // Silence maps to -200 dB instead of minus infinity.
    return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200.0;
}

void NormalizePeak(Mono& m, double peak) {
    double p = Peak(m);
    // A silent buffer is left as it is, which avoids dividing by zero.
    if (p <= 0) return;
    double g = peak / p;
    for (float& v : m) v = static_cast<float>(v * g);
}

void NormalizePeak(Stereo& s, double peak) {
    double p = Peak(s);
    if (p <= 0) return;
    double g = peak / p;
    for (float& v : s.left) v = static_cast<float>(v * g);
    for (float& v : s.right) v = static_cast<float>(v * g);
}

void NormalizeRms(Stereo& s, double rms) {
    const double current = Rms(s);
    if (current <= 0) return;
    const double g = rms / current;
    for (float& v : s.left) v = static_cast<float>(v * g);
    for (float& v : s.right) v = static_cast<float>(v * g);
}

void LimitPeaks(Stereo& s, double ceiling, double lookahead, double release) {
    const std::size_t n = s.Frames();
    const std::size_t window = std::max(1, Seconds(lookahead));
    // Gain each frame needs on its own.
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double level = std::max(std::fabs(s.left[i]), std::fabs(s.right[i]));
        need[i] = level > ceiling ? ceiling / level : 1.0;
    }
    // Smallest need over the next `window` frames (sliding minimum, one pass).
    std::vector<double> ahead(n);
    std::deque<std::size_t> minima;
    // Backward pass with a monotonic deque: its front is the smallest `need` in [j, j + window).
    // Each index is pushed and popped at most once, so the pass is linear.
    for (std::size_t j = n; j-- > 0;) {
        while (!minima.empty() && need[minima.back()] >= need[j]) minima.pop_back();
        minima.push_back(j);
        while (minima.front() >= j + window) minima.pop_front();
        ahead[j] = need[minima.front()];
    }
    // Slow recovery, then a moving average over the look-ahead so the gain
    // glides down and is already low enough when the peak arrives.
    const double recover = 1.0 - std::exp(-1.0 / (release * SampleRate));
    double held = 1.0;
    // The gain may drop at once but climbs back toward 1 by the `recover` fraction each frame.
    for (double& g : ahead) g = held = std::min(g, held + (1.0 - held) * recover);
    double sum = 0;
    std::vector<double> gain(n);
    for (std::size_t i = 0; i < n; ++i) {
        sum += ahead[i];
        if (i >= window) sum -= ahead[i - window];
        // The first frames average over fewer than `window` values.
        gain[i] = sum / double(std::min(i + 1, window));
    }
    for (std::size_t i = 0; i < n; ++i) {
        s.left[i] = static_cast<float>(s.left[i] * gain[i]);
        s.right[i] = static_cast<float>(s.right[i] * gain[i]);
    }
}

void FadeEdges(Mono& m, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t n = m.size();
    // Both fade lengths are capped at the buffer length. Raised-cosine ramps leave the first and
    // last samples at zero.
    const std::size_t in = std::min<std::size_t>(Seconds(fadeInSeconds), n);
    const std::size_t out = std::min<std::size_t>(Seconds(fadeOutSeconds), n);
    for (std::size_t i = 0; i < in; ++i)
        m[i] *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * i / in));
    for (std::size_t i = 0; i < out; ++i)
        m[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * i / out));
}

void RemoveDc(Mono& m) {
    DcBlocker dc;
    for (float& v : m) v = static_cast<float>(dc.Process(v));
}

}  // namespace soundgen
