// The two particle effects of the playfield: star dust bursting from a cleared
// block, and a shrinking, fading copy of the block itself. Emitters are never
// instantiated; each keeps one particle list and one set of settings for the
// whole program. Every step is counted in frames.
#pragma once

#include <list>
#include <string>

class TPARTICLE {
  public:
    float x = 0.0f;
    float y = 0.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    int age = 0;
    float scale = 1.0f;
    float alpha = 1.0f;
    std::string colour;
    int rotation = 0;  // degrees
    std::string kind;  // "Light", "Heavy" or "Locked"
};

// The common shape of the emitters: class operations Draw, Update, Configure and
// Emit, plus Clear, supplied by each concrete emitter as static members.
class TPARTICLE_EMITTER {
  protected:
    TPARTICLE_EMITTER() = default;
};

extern std::list<TPARTICLE> StarDustParticles;
extern std::list<TPARTICLE> ExplosionParticles;

class TSTARDUST_EMITTER : public TPARTICLE_EMITTER {
  public:
    static inline float EmitX = 0.0f;
    static inline float EmitY = 0.0f;
    static inline float SpeedXFrom = 0.0f;
    static inline float SpeedXTo = 0.0f;
    static inline float SpeedYFrom = 0.0f;
    static inline float SpeedYTo = 0.0f;
    static inline std::string EmitColour;

    static void Draw();
    static void Update();
    static void Configure(float x, float y, float speedXFrom, float speedXTo, float speedYFrom,
                          float speedYTo, const std::string& colour);
    static void Emit(int count);
    static void Clear();
};

class TBLOCKEXPLOSION_EMITTER : public TPARTICLE_EMITTER {
  public:
    static inline float EmitX = 0.0f;
    static inline float EmitY = 0.0f;
    static inline std::string EmitColour;
    static inline std::string EmitKind = "Light";

    static void Draw();
    static void Update();
    static void Configure(float x, float y, float speedXFrom, float speedXTo, float speedYFrom,
                          float speedYTo, const std::string& colour);
    static void Emit(int count);
    static void Clear();
};
