#include "effects.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Output peaks (linear). The push is quiet because a row of blocks plays it
// several times at once.
constexpr double ExplosionPeak = 0.71;  // -3 dBFS
constexpr double DiamondPeak = 0.71;
constexpr double EnterPeak = 0.56;  // -5 dBFS
constexpr double PushPeak = 0.40;   // -8 dBFS

// Raised-cosine attack of `attack` seconds followed by an exponential decay.
double Strike(double t, double attack, double decay) {
    if (t < 0) return 0;
    double rise = t < attack ? 0.5 - 0.5 * std::cos(Pi * t / attack) : 1.0;
    return rise * std::exp(-t / decay);
}

struct Partial {
    double ratio, amplitude, decay;
};

// Adds a struck bell-like tone (a few decaying sine partials) starting at `start`.
void AddBell(Mono& out, double start, double hz, double gain, const Partial* partials, int count) {
    const int first = Seconds(start);
    for (int p = 0; p < count; ++p) {
        const Partial& partial = partials[p];
        const double f = hz * partial.ratio;
        if (f > SampleRate * 0.45) continue;
        const int length = std::min<int>(Seconds(partial.decay * 9.2), int(out.size()) - first);
        for (int i = 0; i < length; ++i) {
            double t = double(i) / SampleRate;
            out[first + i] += static_cast<float>(gain * partial.amplitude *
                                                 Strike(t, 0.0015, partial.decay) * Sine(f * t));
        }
    }
}

void Finish(Mono& m, double lowPassHz, double fadeOut, double peak) {
    OnePoleLowPass lp(lowPassHz);
    for (float& v : m) v = static_cast<float>(lp.Process(v));
    RemoveDc(m);
    FadeEdges(m, 0.0005, fadeOut);
    NormalizePeak(m, peak);
}

}  // namespace

Mono MakeExplosion() {
    Mono out(Seconds(0.85));
    Rng rng(0xB10B5);

    // The pop: a round tone whose pitch drops fast, like a cork or a bubble.
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        double hz = 105.0 + 420.0 * std::exp(-t / 0.035);
        phase += hz / SampleRate;
        double body = Sine(phase) + 0.25 * Sine(2 * phase) * std::exp(-t / 0.04);
        out[i] += static_cast<float>(0.9 * Strike(t, 0.002, 0.085) * body);
    }

    // The puff: noise through a low-pass that closes quickly, so it stays soft.
    Svf puff;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        puff.Set(300.0 + 4200.0 * std::exp(-t / 0.07), 0.8);
        out[i] +=
            static_cast<float>(0.55 * Strike(t, 0.003, 0.11) * puff.Process(rng.Bipolar()).low);
    }

    // The sparkles: little high bells on a major pentatonic scale, thinning out.
    static constexpr int SparkleNotes[] = {84, 86, 88, 91, 93, 96, 98, 100};
    static constexpr Partial Sparkle[] = {{1.0, 1.0, 0.07}, {2.76, 0.3, 0.025}};
    double when = 0.05;
    for (int k = 0; k < 12 && when < 0.7; ++k) {
        int note = SparkleNotes[rng.Next() % std::size(SparkleNotes)];
        double gain = 0.32 * std::exp(-when / 0.35) * (0.7 + 0.3 * rng.Uniform());
        AddBell(out, when, NoteHz(note), gain, Sparkle, 2);
        when += 0.03 + 0.035 * rng.Uniform();
    }

    Finish(out, 9000.0, 0.12, ExplosionPeak);
    return out;
}

Mono MakeDiamond() {
    Mono out(Seconds(0.55));
    // Fundamental, a slightly sharp twin for shimmer, the octave and two bell
    // overtones that die away first.
    static constexpr Partial Chime[] = {{1.0, 1.0, 0.22},
                                        {1.0025, 0.45, 0.22},
                                        {2.0, 0.28, 0.12},
                                        {2.76, 0.16, 0.07},
                                        {5.4, 0.06, 0.03}};
    AddBell(out, 0.0, NoteHz(88), 0.8, Chime, int(std::size(Chime)));    // E6
    AddBell(out, 0.075, NoteHz(95), 1.0, Chime, int(std::size(Chime)));  // B6
    Finish(out, 10000.0, 0.12, DiamondPeak);
    return out;
}

Mono MakeEnter() {
    Mono out(Seconds(0.08));
    Rng rng(0xC11C);
    Svf tick;
    tick.Set(3000.0, 1.5);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        phase += (1100.0 + 300.0 * std::exp(-t / 0.01)) / SampleRate;
        double tock = Strike(t, 0.0008, 0.012) * Sine(phase);
        double body = 0.5 * Strike(t, 0.0012, 0.02) * Sine(520.0 * t);
        double edge = 0.3 * Strike(t, 0.0003, 0.003) * tick.Process(rng.Bipolar()).band;
        out[i] = static_cast<float>(tock + body + edge);
    }
    Finish(out, 8000.0, 0.02, EnterPeak);
    return out;
}

Mono MakePush() {
    Mono out(Seconds(0.26));
    Rng rng(0x5C4A9E);
    Svf scrape;
    OnePoleLowPass grain(80.0);
    double roughness = 0;
    double thudPhase = 0;
    const int grainStep = SampleRate / 60;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        // Friction: band-passed noise whose level wobbles a little, like a
        // block catching on the floor.
        if (i % grainStep == 0) roughness = rng.Uniform();
        double wobble = 0.7 + 0.3 * grain.Process(roughness);
        scrape.Set(600.0 + 300.0 * std::exp(-t / 0.1), 0.9);
        double noise = scrape.Process(rng.Bipolar()).band;
        double scrapeLevel = Strike(t, 0.012, 0.075);
        // The bump of the block setting off.
        thudPhase += (70.0 + 60.0 * std::exp(-t / 0.02)) / SampleRate;
        double thud = 0.6 * Strike(t, 0.003, 0.045) * Sine(thudPhase);
        out[i] = static_cast<float>(3.0 * scrapeLevel * wobble * noise + thud);
    }
    Finish(out, 3000.0, 0.04, PushPeak);
    return out;
}

}  // namespace soundgen
