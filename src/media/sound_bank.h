// Every sound of the game, loaded once and played by its identifier.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "platform/platform.h"

class TSOUNDFX {
public:
    plat::Sound Sound;
    std::string Id;
    std::string Path;
    int Flags = 0;  // 1 = repeats until stopped

    int Load(const std::string& id, const std::string& path, int flags);
    void Play();
};

class TSOUNDBANK {
public:
    std::list<std::shared_ptr<TSOUNDFX>> Items;

    static std::shared_ptr<TSOUNDBANK> Create();
    int Load(const std::string& id, const std::string& path, int flags);
    std::shared_ptr<TSOUNDFX> Find(const std::string& id);
};

extern std::shared_ptr<TSOUNDBANK> SoundBank;
