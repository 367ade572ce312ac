// Every picture of the game, loaded once and reached by its identifier.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "platform/platform.h"

// One picture and the arguments it was loaded with; Image stays empty when the load failed.
class TSPRITE {
public:
    // For animation strips this holds all the frames; Draw picks one by index.
    plat::Image Image;
    std::string Id;
    std::string Path;
    int Flags = 0;

    int Load(const std::string& id, const std::string& path, int flags);
    int LoadAnim(const std::string& id, const std::string& path, int cellWidth, int cellHeight,
                 int firstCell, int cellCount, int flags);
    void Draw(float x, float y, int frame);
};

// Owns every TSPRITE. Lookups by Id scan Items in load order, so the first of any duplicate ids
// wins.
class TSPRITEBANK {
public:
    std::list<std::shared_ptr<TSPRITE>> Items;
    // Screen shift added by DrawWithOffset, set from the level's walled extent.
    int OffsetX = 0;
    int OffsetY = 0;

    static std::shared_ptr<TSPRITEBANK> Create();
    int LoadImage(const std::string& id, const std::string& path, int flags);
    int LoadAnimImage(const std::string& id, const std::string& path, int cellWidth,
                      int cellHeight, int firstCell, int cellCount, int flags);
    std::shared_ptr<TSPRITE> Find(const std::string& id);
    void SetOffset(int x, int y);
    void DrawCentered(const std::string& id, int x, int y, int frame);
    void DrawWithOffset(const std::string& id, int x, int y, int frame);
};

extern std::shared_ptr<TSPRITEBANK> SpriteBank;
