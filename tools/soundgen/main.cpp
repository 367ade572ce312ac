// pimsy-soundgen OUTPUT_GAME_DIR
// Synthesises every sound effect and the menu music of the game and writes them
// into the game folder's Media tree. Same bytes on every run.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "dsp.h"
#include "effects.h"
#include "music.h"
#include "sound_file_writers.h"

using namespace soundgen;

namespace {

// Fixed Ogg stream serial numbers, one per file, so the output never changes.
constexpr int MusicSerial = 0x504E0001;
constexpr int ExplosionSerial = 0x504E0002;
constexpr int DiamondSerial = 0x504E0003;
constexpr int PushSerial = 0x504E0004;

constexpr float MusicQuality = 0.4f;
constexpr float EffectQuality = 0.6f;

bool Write(const std::string& dir, const std::string& path, const std::string& bytes,
           double seconds, double peak) {
    if (bytes.empty() || !WriteFileReplacing(dir + "/" + path, bytes)) {
        std::fprintf(stderr, "pimsy-soundgen: could not write %s/%s\n", dir.c_str(), path.c_str());
        return false;
    }
    std::printf("  %-26s %6.3f s  peak %5.1f dBFS  %7zu bytes\n", path.c_str(), seconds, Db(peak),
                bytes.size());
    return true;
}

bool WriteEffect(const std::string& dir, const std::string& path, const Mono& sound, int serial,
                 const char* title) {
    return Write(dir, path, EncodeOggVorbis({&sound}, EffectQuality, serial, title),
                 double(sound.size()) / SampleRate, Peak(sound));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pimsy-soundgen OUTPUT_GAME_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const auto started = std::chrono::steady_clock::now();

    bool ok = true;
    const Stereo music = MakeMenuMusic();
    ok &= Write(dir, "Media/Music/Menupop.dat",
                EncodeOggVorbis({&music.left, &music.right}, MusicQuality, MusicSerial, "Menupop"),
                double(music.Frames()) / SampleRate, Peak(music));
    std::printf("  music: %zu frames per loop, rms %.1f dBFS\n", music.Frames(), Db(Rms(music)));
    ok &= WriteEffect(dir, "Media/Sounds/Explosion.dat", MakeExplosion(), ExplosionSerial,
                      "Explosion");
    ok &= WriteEffect(dir, "Media/Sounds/Diamond.dat", MakeDiamond(), DiamondSerial, "Diamond");
    // The click is a plain PCM WAV file: small, and no encoder delay on a UI click.
    const Mono enter = MakeEnter();
    ok &= Write(dir, "Media/Sounds/Enter.dat", EncodeWav16(enter),
                double(enter.size()) / SampleRate, Peak(enter));
    ok &= WriteEffect(dir, "Media/Sounds/Push.dat", MakePush(), PushSerial, "Push");

    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("pimsy-soundgen: %s in %.2f s\n", ok ? "done" : "FAILED", took);
    return ok ? 0 : 1;
}
