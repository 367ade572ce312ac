#include "music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace soundgen {

namespace {

// The end of the song is rendered again before its start, so the start already
// holds the ringing notes and echoes of the end and the loop has no seam.
constexpr int PreRollBars = 2;
constexpr int PreRollFrames = PreRollBars * StepsPerBar * StepFrames;
constexpr int SongSteps = SongBars * StepsPerBar;
constexpr double StepSeconds = double(StepFrames) / SampleRate;
constexpr int BarsPerSection = 8;
constexpr int PostRollBars = 1;
constexpr int PostRollFrames = PostRollBars * StepsPerBar * StepFrames;
// The music sits under the effects: a steady level, a little limiting of the
// loudest moments, peaks well below full scale.
constexpr double MusicRms = 0.119;  // -18.5 dBFS
constexpr double MusicPeak = 0.47;  // -6.5 dBFS, leaving room for the encoder

// ---------------------------------------------------------------- the score

struct ScoreBar {
    const char* chords;  // one chord, or two splitting the bar
    const char* melody;  // note/eighths, "r" is a rest
};

// Sections of eight bars: theme, theme answered, a gentler middle, theme with a
// second voice ending on the dominant that leads back to the start.
constexpr ScoreBar Score[SongBars] = {
    {"C", "E5/1 G5/1 C6/2 B5/1 G5/1 E5/2"},
    {"Am", "A5/2 G5/1 E5/1 C5/2 r/2"},
    {"F", "F5/1 A5/1 C6/2 A5/1 F5/1 D5/2"},
    {"G", "G5/3 F5/1 E5/1 D5/1 B4/2"},
    {"C", "E5/1 G5/1 C6/2 D6/1 C6/1 G5/2"},
    {"Am", "A5/1 C6/1 E6/2 D6/1 C6/1 A5/2"},
    {"F G", "A5/2 F5/2 G5/1 A5/1 B5/2"},
    {"C", "C6/4 r/2 G5/1 F5/1"},

    {"C", "E5/1 G5/1 C6/2 B5/1 G5/1 E5/2"},
    {"Am", "A5/2 G5/1 E5/1 C5/2 r/2"},
    {"F", "F5/1 A5/1 C6/2 A5/1 F5/1 D5/2"},
    {"G", "G5/3 A5/1 B5/1 D6/1 B5/2"},
    {"Em", "B5/2 G5/1 E5/1 G5/1 B5/1 E6/2"},
    {"Am", "C6/2 B5/1 A5/1 E5/2 A5/2"},
    {"Dm G", "F5/1 A5/1 D6/2 B5/1 A5/1 G5/1 F5/1"},
    {"C", "E5/1 D5/1 C5/4 r/2"},

    {"F", "C5/2 F5/2 A5/3 G5/1"},
    {"G", "G5/3 F5/1 E5/2 D5/2"},
    {"Em", "E5/2 G5/2 B5/3 A5/1"},
    {"Am", "A5/3 G5/1 E5/2 C5/2"},
    {"F", "F5/1 G5/1 A5/2 C6/2 A5/2"},
    {"G", "B5/1 A5/1 G5/2 D6/2 B5/2"},
    {"Am", "C6/3 B5/1 A5/2 E5/2"},
    {"G", "D5/1 E5/1 F5/1 G5/1 A5/1 B5/1 D6/2"},

    {"C", "E5/1 G5/1 C6/2 B5/1 G5/1 E5/2"},
    {"Am", "A5/2 G5/1 E5/1 C5/2 r/2"},
    {"F", "F5/1 A5/1 C6/2 A5/1 F5/1 D5/2"},
    {"G", "G5/3 F5/1 E5/1 D5/1 B4/2"},
    {"C", "E5/1 G5/1 C6/2 D6/1 C6/1 G5/2"},
    {"Am", "A5/1 C6/1 E6/2 D6/1 C6/1 A5/2"},
    {"F G", "A5/2 F5/2 G5/1 A5/1 B5/2"},
    {"G7", "D6/2 B5/1 G5/1 F5/2 D5/2"},
};

enum Section { Theme, Answer, Middle, Reprise };

int PitchClass(char letter) {
    static constexpr int Classes[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return Classes[letter - 'A'];
}

// "C#5" -> MIDI note number.
int ParsePitch(const std::string& name) {
    int pc = PitchClass(name[0]);
    std::size_t i = 1;
    if (name[i] == '#') ++pc, ++i;
    if (name[i] == 'b') --pc, ++i;
    return 12 * (std::stoi(name.substr(i)) + 1) + pc;
}

struct Chord {
    int root;  // pitch class
    std::vector<int> intervals;
    int start, steps;  // within the bar

    // Chord tones from `low` up to an octave above, lowest first.
    std::vector<int> TonesFrom(int low) const {
        std::vector<int> tones;
        for (int interval : intervals)
            tones.push_back(low + ((root + interval - low) % 12 + 12) % 12);
        std::sort(tones.begin(), tones.end());
        return tones;
    }
};

std::vector<Chord> ParseChords(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream in(text);
    for (std::string name; in >> name;) names.push_back(name);
    std::vector<Chord> chords;
    const int steps = StepsPerBar / static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        Chord c{PitchClass(n[0]), {0, 4, 7}, static_cast<int>(i) * steps, steps};
        if (n.find('m') != std::string::npos) c.intervals = {0, 3, 7};
        if (n.find('7') != std::string::npos) c.intervals.push_back(10);
        chords.push_back(c);
    }
    return chords;
}

const Chord& ChordAt(const std::vector<Chord>& chords, int step) {
    for (const Chord& c : chords)
        if (step >= c.start && step < c.start + c.steps) return c;
    return chords.front();
}

// Moves a note of C major up or down the scale by `degrees` steps.
int ScaleShift(int pitch, int degrees) {
    static constexpr int Major[] = {0, 2, 4, 5, 7, 9, 11};
    int octave = pitch / 12, pc = pitch % 12;
    int degree = int(std::find(std::begin(Major), std::end(Major), pc) - std::begin(Major));
    int d = octave * 7 + degree + degrees;
    return (d / 7) * 12 + Major[d % 7];
}

// ---------------------------------------------------------------- the band

enum class Instrument { Lead, Bass, Pluck, Mallet, Pad, Kick, Clap, Hat, Shaker };

struct Note {
    int step;  // sixteenths from the start of the song
    int steps;
    int pitch;
    double velocity;
    Instrument instrument;
    double pan;
    int nudgeFrames = 0;  // a strum spreads a chord's notes by a few milliseconds
};

std::vector<Note> Compose() {
    std::vector<Note> notes;
    for (int bar = 0; bar < SongBars; ++bar) {
        const Section section = static_cast<Section>(bar / BarsPerSection);
        const int at = bar * StepsPerBar;
        const std::vector<Chord> chords = ParseChords(Score[bar].chords);

        // Melody, and in the reprise a second voice a third below.
        std::istringstream melody(Score[bar].melody);
        int step = 0;
        for (std::string token; melody >> token;) {
            const auto slash = token.find('/');
            const int steps = 2 * std::stoi(token.substr(slash + 1));
            if (token[0] != 'r') {
                const int pitch = ParsePitch(token.substr(0, slash));
                const double velocity = section == Middle ? 0.42 : 0.5;
                notes.push_back({at + step, steps, pitch, velocity, Instrument::Lead, -0.1});
                if (section == Reprise)
                    notes.push_back(
                        {at + step, steps, ScaleShift(pitch, -2), 0.2, Instrument::Lead, 0.45});
            }
            step += steps;
        }

        // Bass: a bouncing root and fifth; long notes in the middle section.
        for (const Chord& c : chords) {
            const int root = 36 + c.root;
            const int s = at + c.start;
            if (section == Middle) {
                notes.push_back({s, 6, root, 0.5, Instrument::Bass, 0});
                notes.push_back({s + 6, 2, root, 0.4, Instrument::Bass, 0});
                notes.push_back({s + 8, 8, root + 7, 0.45, Instrument::Bass, 0});
            } else if (c.steps == StepsPerBar) {
                notes.push_back({s, 4, root, 0.5, Instrument::Bass, 0});
                notes.push_back({s + 6, 2, root, 0.4, Instrument::Bass, 0});
                notes.push_back({s + 8, 4, root + 7, 0.45, Instrument::Bass, 0});
                notes.push_back({s + 12, 2, root + 12, 0.4, Instrument::Bass, 0});
                notes.push_back({s + 14, 2, root + 7, 0.4, Instrument::Bass, 0});
            } else {
                notes.push_back({s, 4, root, 0.5, Instrument::Bass, 0});
                notes.push_back({s + 4, 2, root + 7, 0.45, Instrument::Bass, 0});
                notes.push_back({s + 6, 2, root + 12, 0.4, Instrument::Bass, 0});
            }
        }

        // Off-beat chords on a plucked string, strummed.
        if (section != Middle) {
            for (int s = 2; s < StepsPerBar; s += 4) {
                const auto tones = ChordAt(chords, s).TonesFrom(64);
                for (std::size_t k = 0; k < tones.size(); ++k)
                    notes.push_back(
                        {at + s, 1, tones[k], 0.16, Instrument::Pluck, 0.35, int(k) * 200});
            }
        }

        // Mallet arpeggio in sixteenths, from the second section on.
        if (section != Theme) {
            static constexpr int Pattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
            for (int s = 0; s < StepsPerBar; ++s) {
                auto tones = ChordAt(chords, s).TonesFrom(60);
                if (tones.size() < 4) tones.push_back(tones.front() + 12);
                const double accent = s % 4 == 0 ? 1.0 : 0.7;
                const double level = section == Middle ? 0.12 : 0.14;
                notes.push_back(
                    {at + s, 1, tones[Pattern[s % 8]], level * accent, Instrument::Mallet, -0.45});
            }
        }

        // A soft pad holds the chords of the middle section.
        if (section == Middle) {
            for (const Chord& c : chords)
                for (int tone : c.TonesFrom(55))
                    notes.push_back({at + c.start, c.steps, tone, 0.07, Instrument::Pad, 0});
        }

        // Light drums: a fuller beat around the theme, a shaker in the middle.
        const bool lastOfSection = bar % BarsPerSection == BarsPerSection - 1;
        if (section == Middle) {
            notes.push_back({at, 1, 0, 0.45, Instrument::Kick, 0});
            notes.push_back({at + 12, 1, 0, 0.16, Instrument::Clap, 0.1});
            for (int s = 0; s < StepsPerBar; ++s)
                notes.push_back({at + s, 1, 0, s % 2 ? 0.035 : 0.055, Instrument::Shaker, -0.3});
        } else {
            notes.push_back({at, 1, 0, 0.48, Instrument::Kick, 0});
            notes.push_back({at + 8, 1, 0, 0.42, Instrument::Kick, 0});
            notes.push_back({at + 4, 1, 0, 0.22, Instrument::Clap, 0.1});
            notes.push_back({at + 12, 1, 0, 0.22, Instrument::Clap, 0.1});
            for (int s = 0; s < StepsPerBar; s += 2)
                notes.push_back({at + s, 1, 0, s % 4 ? 0.07 : 0.045, Instrument::Hat, 0.3});
        }
        if (lastOfSection) {
            // A little fill into the next section.
            notes.push_back({at + 14, 1, 0, 0.14, Instrument::Clap, 0.1});
            notes.push_back({at + 15, 1, 0, 0.18, Instrument::Clap, 0.1});
        }
    }
    return notes;
}

// Everything the instruments write: the dry mix and two effect sends.
struct Bus {
    Stereo dry;
    Mono echo;
    Mono room;
    explicit Bus(std::size_t frames) : dry(frames), echo(frames, 0.0f), room(frames, 0.0f) {}
};

// Runs a voice for `length` frames from `frame`, panned, feeding the sends.
template <typename Voice>
void Place(Bus& bus, long frame, int length, double pan, double echoSend, double roomSend,
           Voice&& voice) {
    double gl, gr;
    PanGains(pan, gl, gr);
    const long size = static_cast<long>(bus.echo.size());
    for (int i = 0; i < length; ++i) {
        const double s = voice(i);
        const long at = frame + i;
        if (at < 0) continue;
        if (at >= size) break;
        bus.dry.left[at] += static_cast<float>(s * gl);
        bus.dry.right[at] += static_cast<float>(s * gr);
        bus.echo[at] += static_cast<float>(s * echoSend);
        bus.room[at] += static_cast<float>(s * roomSend);
    }
}

// Band-limited sawtooth (polyBLEP), phase in cycles.
double Saw(double& phase, double increment) {
    phase += increment;
    if (phase >= 1.0) phase -= 1.0;
    double y = 2.0 * phase - 1.0;
    double t = phase;
    if (t < increment) {
        t /= increment;
        y -= t + t - t * t - 1.0;
    } else if (t > 1.0 - increment) {
        t = (t - 1.0) / increment;
        y -= t * t + t + t + 1.0;
    }
    return y;
}

double Strike(double t, double attack, double decay) {
    double rise = t < attack ? 0.5 - 0.5 * std::cos(Pi * t / attack) : 1.0;
    return rise * std::exp(-t / decay);
}

std::uint64_t NoteSeed(const Note& n) {
    return 0x51ED27ull * 1000003ull + std::uint64_t(n.step) * 977ull +
           std::uint64_t(n.instrument) * 131ull + std::uint64_t(n.pitch);
}

// A soft electric-piano lead: phase modulation whose brightness fades after the
// strike, and a gentle vibrato on held notes.
void PlayLead(Bus& bus, long frame, const Note& n) {
    const double hz = NoteHz(n.pitch);
    const double gate = n.steps * StepSeconds - 0.03;
    const Adsr env{0.006, 0.35, 0.45, 0.09};
    double phase = 0;
    Place(bus, frame, Seconds(env.Length(gate)), n.pan, 0.35, 0.2, [&](int i) {
        const double t = double(i) / SampleRate;
        const double vibrato = 0.004 * std::clamp((t - 0.18) / 0.25, 0.0, 1.0) * Sine(5.2 * t);
        phase += hz * (1.0 + vibrato) / SampleRate;
        const double index = 0.5 + 2.0 * std::exp(-t / 0.12);
        const double tone = Sine(phase + index / TwoPi * Sine(phase)) +
                            0.12 * Sine(2 * phase) * std::exp(-t / 0.08);
        return n.velocity * env.At(t, gate) * tone;
    });
}

// A round bass: a sine with two harmonics that fade, like a soft pluck.
void PlayBass(Bus& bus, long frame, const Note& n) {
    const double hz = NoteHz(n.pitch);
    const double gate = n.steps * StepSeconds * 0.85;
    const Adsr env{0.005, 0.3, 0.55, 0.05};
    Place(bus, frame, Seconds(env.Length(gate)), n.pan, 0.0, 0.03, [&](int i) {
        const double t = double(i) / SampleRate;
        const double p = hz * t;
        const double tone = Sine(p) + 0.35 * std::exp(-t / 0.15) * Sine(2 * p) +
                            0.15 * std::exp(-t / 0.08) * Sine(3 * p);
        return n.velocity * env.At(t, gate) * tone;
    });
}

// A ukulele-like plucked string (Karplus-Strong with an allpass for exact tuning),
// damped soon after the pluck for short off-beat chords.
void PlayPluck(Bus& bus, long frame, const Note& n) {
    const double hz = NoteHz(n.pitch);
    const double period = SampleRate / hz;
    const int delay = static_cast<int>(std::floor(period - 0.6));
    const double fraction = period - 0.5 - delay;
    const double c = (1.0 - fraction) / (1.0 + fraction);
    const double loss = std::exp(-1.0 / (hz * 0.6));
    Rng rng(NoteSeed(n));
    // A soft pick: noise with its highs rolled off twice.
    OnePoleLowPass soft(1800.0), softer(1800.0);
    std::vector<double> line(delay);
    double mean = 0;
    for (double& v : line) mean += (v = softer.Process(soft.Process(rng.Bipolar())));
    mean /= delay;
    for (double& v : line) v -= mean;
    const double gate = 0.12, damp = 0.05;
    std::size_t pos = 0;
    double previous = 0, apIn = 0, apOut = 0;
    Place(bus, frame, Seconds(gate + damp * 9.2), n.pan, 0.0, 0.25, [&](int i) {
        const double t = double(i) / SampleRate;
        const double x = line[pos];
        const double averaged = 0.5 * (x + previous);
        previous = x;
        apOut = c * averaged + apIn - c * apOut;
        apIn = averaged;
        line[pos] = apOut * loss;
        if (++pos == line.size()) pos = 0;
        double level = t < 0.002 ? 0.5 - 0.5 * std::cos(Pi * t / 0.002) : 1.0;
        if (t > gate) level *= std::exp(-(t - gate) / damp);
        return n.velocity * 4.0 * level * x;
    });
}

// A wooden mallet: a sine with the bright fourth harmonic of a marimba bar.
void PlayMallet(Bus& bus, long frame, const Note& n) {
    const double hz = NoteHz(n.pitch);
    const double decay = 0.15;
    const double step = std::exp(-1.0 / (decay * SampleRate));
    const double overtoneStep = std::exp(-1.0 / (0.02 * SampleRate));
    double level = 1.0, overtone = 0.3;
    Place(bus, frame, Seconds(decay * 7.0), n.pan, 0.0, 0.2, [&](int i) {
        const double p = hz * i / SampleRate;
        const double attack = i < 130 ? 0.5 - 0.5 * std::cos(Pi * i / 130.0) : 1.0;
        const double y = attack * (level * Sine(p) + overtone * Sine(4 * p));
        level *= step;
        overtone *= overtoneStep;
        return n.velocity * y;
    });
}

// A warm pad: two slightly detuned saws, one on each side, through a low-pass.
void PlayPad(Bus& bus, long frame, const Note& n) {
    const double hz = NoteHz(n.pitch);
    const double gate = n.steps * StepSeconds;
    const Adsr env{0.25, 1.0, 0.8, 0.35};
    const int length = Seconds(env.Length(gate));
    for (int side = 0; side < 2; ++side) {
        const double detune = side ? 1.004 : 0.996;
        double phase = side * 0.37;
        Svf filter;
        filter.Set(1400.0, 0.7);
        Place(bus, frame, length, side ? 0.6 : -0.6, 0.0, 0.35, [&](int i) {
            const double t = double(i) / SampleRate;
            const double y = filter.Process(Saw(phase, hz * detune / SampleRate)).low;
            return n.velocity * env.At(t, gate) * y;
        });
    }
}

void PlayKick(Bus& bus, long frame, const Note& n) {
    double phase = 0;
    Place(bus, frame, Seconds(0.6), n.pan, 0.0, 0.0, [&](int i) {
        const double t = double(i) / SampleRate;
        phase += (48.0 + 100.0 * std::exp(-t / 0.03)) / SampleRate;
        return n.velocity * Strike(t, 0.0015, 0.13) * Sine(phase);
    });
}

// Noise voices: a filter shapes the colour, an envelope the length.
template <typename Shape>
void PlayNoise(Bus& bus, long frame, const Note& n, double seconds, double roomSend,
               Shape&& shape) {
    Rng rng(NoteSeed(n));
    Place(bus, frame, Seconds(seconds), n.pan, 0.0, roomSend,
          [&](int i) { return n.velocity * shape(double(i) / SampleRate, rng.Bipolar()); });
}

void PlayClap(Bus& bus, long frame, const Note& n) {
    Svf band;
    band.Set(1700.0, 0.8);
    PlayNoise(bus, frame, n, 0.4, 0.3, [&](double t, double noise) {
        return Strike(t, 0.001, 0.055) * band.Process(noise).band * 2.0 +
               0.3 * Strike(t, 0.001, 0.04) * Sine(200.0 * t);
    });
}

void PlayHat(Bus& bus, long frame, const Note& n) {
    Svf high;
    high.Set(7500.0, 0.7);
    OnePoleLowPass soft(12000.0);
    PlayNoise(bus, frame, n, 0.15, 0.1, [&](double t, double noise) {
        return Strike(t, 0.0007, 0.022) * soft.Process(high.Process(noise).high);
    });
}

void PlayShaker(Bus& bus, long frame, const Note& n) {
    Svf band;
    band.Set(5500.0, 1.2);
    PlayNoise(bus, frame, n, 0.2, 0.1, [&](double t, double noise) {
        return Strike(t, 0.008, 0.028) * band.Process(noise).band * 1.5;
    });
}

// The mixing desk: the balance of the band, apart from each note's dynamics.
double MixLevel(Instrument instrument) {
    switch (instrument) {
        case Instrument::Bass:
            return 0.8;
        case Instrument::Pluck:
            return 1.4;
        case Instrument::Mallet:
            return 1.2;
        case Instrument::Clap:
            return 1.6;
        case Instrument::Hat:
            return 2.4;
        case Instrument::Shaker:
            return 2.5;
        default:
            return 1.0;
    }
}

void Play(Bus& bus, long frame, Note n) {
    n.velocity *= MixLevel(n.instrument);
    switch (n.instrument) {
        case Instrument::Lead:
            return PlayLead(bus, frame, n);
        case Instrument::Bass:
            return PlayBass(bus, frame, n);
        case Instrument::Pluck:
            return PlayPluck(bus, frame, n);
        case Instrument::Mallet:
            return PlayMallet(bus, frame, n);
        case Instrument::Pad:
            return PlayPad(bus, frame, n);
        case Instrument::Kick:
            return PlayKick(bus, frame, n);
        case Instrument::Clap:
            return PlayClap(bus, frame, n);
        case Instrument::Hat:
            return PlayHat(bus, frame, n);
        case Instrument::Shaker:
            return PlayShaker(bus, frame, n);
    }
}

// A ping-pong echo of a dotted eighth with softened repeats.
void AddEcho(const Mono& send, Stereo& out, double gain) {
    constexpr int Delay = 3 * StepFrames;
    constexpr double Feedback = 0.35;
    const std::size_t n = send.size();
    Mono left(n, 0.0f), right(n, 0.0f);
    OnePoleLowPass soft(3500.0);
    for (std::size_t i = Delay; i < n; ++i) {
        left[i] = static_cast<float>(soft.Process(send[i - Delay]) + Feedback * right[i - Delay]);
        right[i] = static_cast<float>(Feedback * left[i - Delay]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        out.left[i] += static_cast<float>(gain * left[i]);
        out.right[i] += static_cast<float>(gain * right[i]);
    }
}

void AddRoom(const Mono& send, Stereo& out, double gain) {
    Room room(0.5, 0.45);
    for (std::size_t i = 0; i < send.size(); ++i) {
        double l, r;
        room.Process(send[i], l, r);
        out.left[i] += static_cast<float>(gain * l);
        out.right[i] += static_cast<float>(gain * r);
    }
}

}  // namespace

Stereo MakeMenuMusic() {
    // The start of the song is also rendered after its end, so the limiter sees
    // what follows the last frame, as it will when the loop repeats.
    Bus bus(PreRollFrames + LoopFrames + PostRollFrames);
    for (const Note& n : Compose()) {
        const long frame = PreRollFrames + long(n.step) * StepFrames + n.nudgeFrames;
        Play(bus, frame, n);
        if (n.step >= SongSteps - PreRollBars * StepsPerBar) Play(bus, frame - LoopFrames, n);
        if (n.step < PostRollBars * StepsPerBar) Play(bus, frame + LoopFrames, n);
    }
    Stereo mix = bus.dry;
    AddEcho(bus.echo, mix, 0.3);
    AddRoom(bus.room, mix, 0.5);

    DcBlocker dcLeft, dcRight;
    for (std::size_t i = 0; i < mix.Frames(); ++i) {
        mix.left[i] = static_cast<float>(dcLeft.Process(mix.left[i]));
        mix.right[i] = static_cast<float>(dcRight.Process(mix.right[i]));
    }
    auto loop = [&mix] {
        Stereo out(LoopFrames);
        std::copy_n(mix.left.begin() + PreRollFrames, LoopFrames, out.left.begin());
        std::copy_n(mix.right.begin() + PreRollFrames, LoopFrames, out.right.begin());
        return out;
    };
    const double gain = MusicRms / Rms(loop());
    for (float& v : mix.left) v = static_cast<float>(v * gain);
    for (float& v : mix.right) v = static_cast<float>(v * gain);
    LimitPeaks(mix, MusicPeak, 0.003, 0.08);
    Stereo out = loop();
    if (Peak(out) > MusicPeak) NormalizePeak(out, MusicPeak);
    return out;
}

}  // namespace soundgen
