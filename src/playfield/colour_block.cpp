/*
 * Implements the three colour-block kinds through shared helpers: Init counts each block into
 * BlocksLeft, Update clears its link colour and steps any move, and Draw finds the block's linked
 * group, explodes it when large enough and draws the block with a connector. Light blocks push a
 * row of light blocks ahead of them, heavy ones move only into a floor-only cell, locked ones
 * never move. Destroy emits particles and parks the block off the board.
 */
#include "playfield/colour_block.h"

#include "fx/emitters.h"
#include "platform/platform.h"
#include "screens/play_state.h"

namespace {

constexpr int StarDustAmount = 10;
constexpr float FlashAlpha = 0.3f;
constexpr float FlashScaleNear = 1.2f;
constexpr float FlashScaleFar = 1.3f;

// Shared by the three kinds, which derive from TGAMEOBJECT directly.
void InitBlock(TGAMEOBJECT& block, const char* kind, float x, float y, const std::string& colour) {
    block.Kind = kind;
    block.Colour = colour;
    block.X = x;
    block.Y = y;
    BlocksLeft += 1;
}

void UpdateBlock(TGAMEOBJECT& block) {
    // Clears the colour a joker took during the last Link, so each frame's search starts afresh.
    block.LinkColour = "Neutral";
    if (block.Moving == 1) block.StepMove();
}

void DrawBlock(TGAMEOBJECT& block) {
    if (block.X <= OffBoardLimit) return;
    GameObjectGroup group;
    // The group always holds this block, so n counts it: three touching blocks of one colour give
    // n = 3 and GroupScore 300.
    block.Link(group);
    const int n = static_cast<int>(group.size());
    if (n >= LinkMinimum) {
        TGAMEOBJECT::PlayEffect("Explosion");
        Score += GroupScore(n);
        // Every member is destroyed, this block included, each parking itself and lowering
        // BlocksLeft.
        for (TGAMEOBJECT* member : group) member->Destroy();
    }
    TGAMEOBJECT::DrawSprite(block.Kind + "_" + block.Colour, block.X, block.Y, 0);

    // The connector sits on the edge towards the last matching neighbour.
    const auto half = static_cast<float>(TileSize / 2);
    // LinkDirection 1 to 4 is up, right, down, left, the order Link checks sides in; horizontal
    // connectors are the same sprite turned 90 degrees, with rotation reset straight after.
    switch (block.LinkDirection) {
        case 1:
            TGAMEOBJECT::DrawSprite("ColorBlockConnector", block.X, block.Y - half, 0);
            break;
        case 2:
            plat::SetRotation(90.0f);
            TGAMEOBJECT::DrawSprite("ColorBlockConnector", block.X + half, block.Y, 0);
            plat::SetRotation(0.0f);
            break;
        case 3:
            TGAMEOBJECT::DrawSprite("ColorBlockConnector", block.X, block.Y + half, 0);
            break;
        case 4:
            plat::SetRotation(90.0f);
            TGAMEOBJECT::DrawSprite("ColorBlockConnector", block.X - half, block.Y, 0);
            plat::SetRotation(0.0f);
            break;
        default:
            break;
    }
}

// Star dust, the shrinking copy, and the block leaves play (kept for undo).
void ExplodeBlock(TGAMEOBJECT& block, const char* explosionKind) {
    // The emitters read these static fields when Emit runs, so each is set first.
    TSTARDUST_EMITTER::EmitColour = block.Colour;
    TSTARDUST_EMITTER::EmitX = block.X;
    TSTARDUST_EMITTER::EmitY = block.Y;
    TSTARDUST_EMITTER::Emit(StarDustAmount);
    TBLOCKEXPLOSION_EMITTER::EmitColour = block.Colour;
    TBLOCKEXPLOSION_EMITTER::EmitKind = explosionKind;
    TBLOCKEXPLOSION_EMITTER::EmitX = block.X;
    TBLOCKEXPLOSION_EMITTER::EmitY = block.Y;
    TBLOCKEXPLOSION_EMITTER::Emit(1);
}

void ParkBlock(TGAMEOBJECT& block) {
    // Moving it off the board keeps it out of the cells other blocks search.
    block.X = OffBoardPosition;
    block.Y = OffBoardPosition;
    BlocksLeft -= 1;
}

// A heavy block moves only into a cell holding nothing but floor tiles.
int HeavyTargetFree(const TGAMEOBJECT& block, int direction) {
    if (block.Moving == 1) return 0;
    float tx = 0.0f, ty = 0.0f;
    TGAMEOBJECT::TargetPoint(block.X, block.Y, direction, tx, ty);
    int free = 1;
    TGAMEOBJECT::ForEachAt(tx, ty, [&](const GameObjectRef& other) {
        if (other->Kind == "Floor") return true;
        free = 0;
        return false;
    });
    return free;
}

}  // namespace

int GroupScore(int n) {
    // Equal to 150 x (n - 1) because LinkMinimum is 3: four blocks score 450.
    return (2 * n - LinkMinimum + n) * 50;
}

// ---------------------------------------------------------------- light
void TLIGHT_COLORBLOCK::Init(float x, float y, const std::string& colour) {
    InitBlock(*this, "LightColorBlock", x, y, colour);
}
void TLIGHT_COLORBLOCK::Update() {
    UpdateBlock(*this);
}
void TLIGHT_COLORBLOCK::Draw() {
    DrawBlock(*this);
}

int TLIGHT_COLORBLOCK::CanMove(int direction) {
    if (Moving == 1) return 0;
    float tx = 0.0f, ty = 0.0f;
    TargetPoint(X, Y, direction, tx, ty);
    int result = 1;
    // A light block in the target cell passes only if it can move the same way itself, so a row of
    // light blocks moves when its far end is free.
    ForEachAt(tx, ty, [&](const GameObjectRef& other) {
        if (other->Kind == "Floor") return true;
        if (other->Kind == "LightColorBlock" && other->CanMove(direction) != 0) return true;
        result = 0;
        return false;
    });
    return result;
}

int TLIGHT_COLORBLOCK::Push(int direction) {
    if (Moving == 1) return 0;
    float tx = 0.0f, ty = 0.0f;
    TargetPoint(X, Y, direction, tx, ty);
    int result = 1;
    ForEachAt(tx, ty, [&](const GameObjectRef& other) {
        if (other->Kind == "Floor") return true;
        // Pushes from the far end back: each block further along has started its move before this
        // one returns 1, and the caller then starts this block's move.
        if (other->Kind == "LightColorBlock" && other->Push(direction) != 0) {
            other->StartMove(direction);
            return true;
        }
        result = 0;
        return false;
    });
    if (result == 0) return 0;
    TGAMEOBJECT::PlayEffect("Push");
    return 1;
}

void TLIGHT_COLORBLOCK::Destroy() {
    const std::string sprite = Kind + "_" + Colour;
    // A flash of two enlarged translucent copies, at 1.2 and 1.3 scale; alpha and scale go back to
    // 1 afterwards so later sprites draw normally.
    plat::SetAlpha(FlashAlpha);
    plat::SetScale(FlashScaleNear, FlashScaleNear);
    DrawSprite(sprite, X, Y, 0);
    plat::SetScale(FlashScaleFar, FlashScaleFar);
    DrawSprite(sprite, X, Y, 0);
    ExplodeBlock(*this, "Light");
    plat::SetAlpha(1.0f);
    plat::SetScale(1.0f, 1.0f);
    ParkBlock(*this);
}

// ---------------------------------------------------------------- heavy
void THEAVY_COLORBLOCK::Init(float x, float y, const std::string& colour) {
    InitBlock(*this, "HeavyColorBlock", x, y, colour);
}
void THEAVY_COLORBLOCK::Update() {
    UpdateBlock(*this);
}
void THEAVY_COLORBLOCK::Draw() {
    DrawBlock(*this);
}
int THEAVY_COLORBLOCK::CanMove(int direction) {
    return HeavyTargetFree(*this, direction);
}

int THEAVY_COLORBLOCK::Push(int direction) {
    // Unlike a light block, a heavy block never pushes what stands in its way.
    if (HeavyTargetFree(*this, direction) == 0) return 0;
    TGAMEOBJECT::PlayEffect("Push");
    return 1;
}

void THEAVY_COLORBLOCK::Destroy() {
    ExplodeBlock(*this, "Heavy");
    ParkBlock(*this);
}

// ---------------------------------------------------------------- locked
void TLOCKED_COLORBLOCK::Init(float x, float y, const std::string& colour) {
    InitBlock(*this, "LockedColorBlock", x, y, colour);
}
void TLOCKED_COLORBLOCK::Update() {
    UpdateBlock(*this);
}
void TLOCKED_COLORBLOCK::Draw() {
    DrawBlock(*this);
}

// Locked blocks still explode with their group even though they never move.
void TLOCKED_COLORBLOCK::Destroy() {
    ExplodeBlock(*this, "Locked");
    ParkBlock(*this);
}
