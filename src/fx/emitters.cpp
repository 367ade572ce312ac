/*
 * Runs the two particle lists declared in the header. Emit appends particles built from the
 * emitter's static settings; Update moves, ages and fades them and erases those whose lifetime is
 * over; Draw paints what is left with each particle's alpha and rotation or scale. Update should
 * run once per frame, since every fade and lifetime is counted in calls. The star emitter takes
 * its settings through Configure, but the explosion emitter's Configure does nothing, so callers
 * set EmitX, EmitY, EmitColour and EmitKind directly before Emit.
 */
#include "fx/emitters.h"

#include "media/sprite_bank.h"
#include "platform/platform.h"

// std::list lets Update erase a particle mid-walk and carry on from the iterator that erase
// returns.
std::list<TPARTICLE> StarDustParticles;
std::list<TPARTICLE> ExplosionParticles;

namespace {
// A star is erased on the update that brings its age to 80; before that its alpha drops by 0.15 at
// ages 10, 20 and so on up to 70, seven steps in all.
constexpr int StarLifetime = 80;
constexpr int StarFadeEvery = 10;
constexpr float StarFadeStep = 0.15f;
constexpr int StarSpinMin = 2;
constexpr int StarSpinMax = 8;
constexpr float StarAlphaFrom = 0.8f;
constexpr float StarAlphaTo = 1.0f;

// An explosion copy is erased when its age reaches 40; at age 39 its alpha has dropped seven
// times, to 0.3, and its scale is 1 - 39 x 0.05 = -0.95.
constexpr int ExplosionLifetime = 40;
constexpr int ExplosionFadeEvery = 5;
constexpr float ExplosionFadeStep = 0.1f;
constexpr float ExplosionShrinkStep = 0.05f;
}  // namespace

// ---------------------------------------------------------------- star dust
void TSTARDUST_EMITTER::Draw() {
    for (const TPARTICLE& star : StarDustParticles) {
        // Alpha and rotation are global drawing state, so each is set for one star and put back
        // after its draw, leaving later drawing untouched.
        plat::SetAlpha(star.alpha);
        plat::SetRotation(static_cast<float>(star.rotation));
        SpriteBank->DrawWithOffset("Star_" + star.colour, static_cast<int>(star.x),
                                   static_cast<int>(star.y), 0);
        plat::SetRotation(0.0f);
        plat::SetAlpha(1.0f);
    }
}

void TSTARDUST_EMITTER::Update() {
    for (auto it = StarDustParticles.begin(); it != StarDustParticles.end();) {
        TPARTICLE& star = *it;
        star.x += star.speedX;
        star.y += star.speedY;
        star.age += 1;
        const bool expired = star.age >= StarLifetime;
        // The spin is drawn even for an expiring star: it keeps the random sequence
        // the same whatever the ages of the stars.
        star.rotation += plat::Rand(StarSpinMin, StarSpinMax);
        if (star.age % StarFadeEvery == 0) star.alpha -= StarFadeStep;
        it = expired ? StarDustParticles.erase(it) : std::next(it);
    }
}

void TSTARDUST_EMITTER::Configure(float x, float y, float speedXFrom, float speedXTo,
                                  float speedYFrom, float speedYTo, const std::string& colour) {
    EmitX = x;
    EmitY = y;
    SpeedXFrom = speedXFrom;
    SpeedXTo = speedXTo;
    SpeedYFrom = speedYFrom;
    SpeedYTo = speedYTo;
    EmitColour = colour;
}

void TSTARDUST_EMITTER::Emit(int count) {
    for (int i = 0; i <= count; ++i) {
        TPARTICLE star;
        star.x = EmitX;
        star.y = EmitY;
        star.speedX = plat::Rnd(SpeedXFrom, SpeedXTo);
        star.speedY = plat::Rnd(SpeedYFrom, SpeedYTo);
        star.alpha = plat::Rnd(StarAlphaFrom, StarAlphaTo);
        star.colour = EmitColour;
        StarDustParticles.push_back(std::move(star));
    }
}

void TSTARDUST_EMITTER::Clear() {
    StarDustParticles.clear();
}

// ---------------------------------------------------------------- block explosion
void TBLOCKEXPLOSION_EMITTER::Draw() {
    for (const TPARTICLE& explosion : ExplosionParticles) {
        plat::SetAlpha(explosion.alpha);
        // Scale is put back together with alpha after each draw, as for the stars.
        plat::SetScale(explosion.scale, explosion.scale);
        SpriteBank->DrawWithOffset(explosion.kind + "ColorBlock_" + explosion.colour,
                                   static_cast<int>(explosion.x), static_cast<int>(explosion.y), 0);
        plat::SetScale(1.0f, 1.0f);
        plat::SetAlpha(1.0f);
    }
}

void TBLOCKEXPLOSION_EMITTER::Update() {
    for (auto it = ExplosionParticles.begin(); it != ExplosionParticles.end();) {
        TPARTICLE& explosion = *it;
        explosion.age += 1;
        const bool expired = explosion.age >= ExplosionLifetime;
        if (explosion.age % ExplosionFadeEvery == 0) explosion.alpha -= ExplosionFadeStep;
        // Not clamped: past zero the copy grows back upside down.
        explosion.scale -= ExplosionShrinkStep;
        it = expired ? ExplosionParticles.erase(it) : std::next(it);
    }
}

// Every argument is ignored; the explosion takes its position, colour and kind from the static
// fields instead.
void TBLOCKEXPLOSION_EMITTER::Configure(float, float, float, float, float, float,
                                        const std::string&) {}

// Adds one copy per call whatever the count, built from the static settings as they stand at that
// moment.
void TBLOCKEXPLOSION_EMITTER::Emit(int) {
    TPARTICLE explosion;
    explosion.x = EmitX;
    explosion.y = EmitY;
    explosion.alpha = 1.0f;
    explosion.scale = 1.0f;
    explosion.colour = EmitColour;
    explosion.kind = EmitKind;
    ExplosionParticles.push_back(std::move(explosion));
}

void TBLOCKEXPLOSION_EMITTER::Clear() {
    ExplosionParticles.clear();
}
