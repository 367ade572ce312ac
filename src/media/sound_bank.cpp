/*
 * Keeps every loaded sound in a list owned by the global SoundBank. Load appends a TSOUNDFX only
 * when its file loads, Find returns the first sound with a matching id, and Play hands a sound to
 * the first idle channel.
 */
#include "media/sound_bank.h"

#include "app/application.h"

// Replaced by a fresh bank in TGAME::Init.
std::shared_ptr<TSOUNDBANK> SoundBank = TSOUNDBANK::Create();

int TSOUNDFX::Load(const std::string& id, const std::string& path, int flags) {
    Id = id;
    Path = path;
    Flags = flags;
    Sound = plat::LoadSound(path, flags);
    if (!Sound) {
        plat::DebugLog("Failed to load sound from: " + path);
        return 0;
    }
    return 1;
}

void TSOUNDFX::Play() {
    // With sounds off, or with every channel busy, the sound is skipped.
    if (App.SoundsOn == 0) return;
    // Only idle channels are taken, so nothing audible is ever cut off.
    for (int i = 0; i < App.SoundChannelCount && i < static_cast<int>(App.SoundChannels.size());
         ++i) {
        if (!plat::ChannelPlaying(App.SoundChannels[i])) {
            plat::PlaySound(Sound, App.SoundChannels[i]);
            return;
        }
    }
}

std::shared_ptr<TSOUNDBANK> TSOUNDBANK::Create() {
    return std::make_shared<TSOUNDBANK>();
}

int TSOUNDBANK::Load(const std::string& id, const std::string& path, int flags) {
    auto sound = std::make_shared<TSOUNDFX>();
    if (!sound->Load(id, path, flags)) return 0;
    Items.push_back(sound);
    return 1;
}

std::shared_ptr<TSOUNDFX> TSOUNDBANK::Find(const std::string& id) {
    for (const auto& sound : Items) {
        if (sound->Id == id) return sound;
    }
    // Returns null on a miss; the log names the id.
    plat::DebugLog("Couldnt find requierd ID from SoundList: " + id);
    return nullptr;
}
