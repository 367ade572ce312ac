/*
 * Floor, wall and diamond objects. All three refuse CanMove and Push and have empty save and undo
 * hooks; floor and wall are scenery set up by InitScenery, while a diamond keeps the colour it is
 * given. Collecting a diamond takes two steps: Destroy marks it and plays its sound, then its next
 * Draw shows an enlarged pick-up, moves it off the board and adds its points to Score.
 */
#include "playfield/still_objects.h"

#include "platform/platform.h"
#include "screens/play_state.h"

namespace {
constexpr float FloorAlpha = 0.7f;
constexpr float DiamondAlpha = 0.8f;
constexpr float PickUpAlpha = 0.7f;
constexpr float PickUpScale = 1.2f;
}  // namespace

namespace {
// Floors and walls never move, link or take part in undo; their colour
// argument is ignored.
void InitScenery(TGAMEOBJECT& object, const char* kind, float x, float y) {
    object.Kind = kind;
    object.Colour = "Neutral";
    object.Undoable = 0;
    object.Linkable = 0;
    object.X = x;
    object.Y = y;
}
}  // namespace

int DiamondPoints(const std::string& colour) {
    if (colour == "Teal") return 50;
    if (colour == "Orange") return 75;
    if (colour == "White") return 100;
    return 0;
}

// ---------------------------------------------------------------- floor
void TFLOOR::Init(float x, float y, const std::string&) {
    InitScenery(*this, "Floor", x, y);
}

void TFLOOR::Draw() {
    plat::SetAlpha(FloorAlpha);
    DrawSprite("Floor", X, Y, 0);
    plat::SetAlpha(1.0f);
}

// ---------------------------------------------------------------- wall
void TWALL::Init(float x, float y, const std::string&) {
    InitScenery(*this, "Wall", x, y);
}

void TWALL::Draw() {
    DrawSprite(Kind, X, Y, 0);
}

// ---------------------------------------------------------------- diamond
void TDIAMOND::Init(float x, float y, const std::string& colour) {
    Kind = "Diamond";
    Colour = colour;
    Linkable = 0;
    X = x;
    Y = y;
}

void TDIAMOND::Draw() {
    const std::string sprite = "Diamond_" + Colour;
    plat::SetAlpha(DiamondAlpha);
    DrawSprite(sprite, X, Y, 0);
    plat::SetAlpha(1.0f);
    // The pick-up is drawn once, because Collected is cleared here. Writing OffBoardPosition
    // through X and Y counts in PlayfieldChanges, so cell queries stop finding the diamond at its
    // old place.
    if (Collected == 0) return;
    plat::SetAlpha(PickUpAlpha);
    plat::SetScale(PickUpScale, PickUpScale);
    DrawSprite(sprite, X, Y, 0);
    plat::SetScale(1.0f, 1.0f);
    plat::SetAlpha(1.0f);
    Collected = 0;
    X = OffBoardPosition;
    Y = OffBoardPosition;
    Score += DiamondPoints(Colour);
}

void TDIAMOND::Destroy() {
    Collected = 1;
    PlayEffect("Diamond");
}
