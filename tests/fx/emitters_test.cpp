// The particle emitters: how many particles an emission makes, how they move,
// fade and die, and the drawing state they leave behind.
#include <gtest/gtest.h>

#include "fx/emitters.h"
#include "media/sprite_bank.h"
#include "platform/headless/headless_backend.h"
#include "stand_in_media.h"

namespace {

// The particle lists are globals shared by every test, so both emitters are cleared before and
// after each test.
class Emitters : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = &plat::UseHeadless();
        plat::ResetState();
        InstallStandInMedia();
        // With a zero offset, the drawn x is simply the truncated particle x minus half the sprite
        // width.
        SpriteBank->SetOffset(0, 0);
        TSTARDUST_EMITTER::Clear();
        TBLOCKEXPLOSION_EMITTER::Clear();
        // The two equal speed bounds give the star a horizontal speed of exactly 2.5. The movement
        // test relies on that value: 100 becomes 102.5 after one update.
        TSTARDUST_EMITTER::Configure(100, 50, 2.5f, 2.5f, -1.0f, -1.0f, "Red");
    }
    void TearDown() override {
        TSTARDUST_EMITTER::Clear();
        TBLOCKEXPLOSION_EMITTER::Clear();
    }
    plat::HeadlessBackend* backend = nullptr;
};

// Emit(n) makes n + 1 stars when n >= 0 and none when n is negative, so 10 gives 11 and -1 gives
// 0. The explosion always makes exactly one particle, whatever the count.
TEST_F(Emitters, EmitCounts) {
    struct Case {
        int count;
        size_t stars;
    } cases[] = {{10, 11}, {0, 1}, {-1, 0}, {-50, 0}};
    for (const Case& c : cases) {
        TSTARDUST_EMITTER::Clear();
        TSTARDUST_EMITTER::Emit(c.count);
        EXPECT_EQ(StarDustParticles.size(), c.stars) << c.count;
        TBLOCKEXPLOSION_EMITTER::Clear();
        TBLOCKEXPLOSION_EMITTER::Emit(c.count);
        EXPECT_EQ(ExplosionParticles.size(), 1u) << c.count;
    }
}

// The speed ranges are half-open, [-3, 3). The starting alpha is in [0.8, 1.0), and scale 1 and
// rotation 0 hold until the first update.
TEST_F(Emitters, StarsTakeTheirSettingsAndRandomSpeedsWithinTheBounds) {
    TSTARDUST_EMITTER::Configure(10, 20, 3, -3, 3, -3, "Blue");
    TSTARDUST_EMITTER::Emit(200);
    for (const TPARTICLE& star : StarDustParticles) {
        EXPECT_EQ(star.x, 10);
        EXPECT_EQ(star.y, 20);
        EXPECT_EQ(star.colour, "Blue");
        EXPECT_TRUE(star.speedX >= -3 && star.speedX < 3);
        EXPECT_TRUE(star.speedY >= -3 && star.speedY < 3);
        EXPECT_TRUE(star.alpha >= 0.8f && star.alpha < 1.0f);
        EXPECT_EQ(star.scale, 1.0f);
        EXPECT_EQ(star.rotation, 0);
    }
}

TEST_F(Emitters, AStarMovesSpinsFadesAndDiesAt80) {
    TSTARDUST_EMITTER::Emit(0);
    const float startAlpha = StarDustParticles.front().alpha;
    TSTARDUST_EMITTER::Update();
    const TPARTICLE& star = StarDustParticles.front();
    EXPECT_FLOAT_EQ(star.x, 102.5f);
    EXPECT_GE(star.rotation, 2);
    EXPECT_LE(star.rotation, 8);
    TSTARDUST_EMITTER::Draw();
    ASSERT_EQ(backend->calls.size(), 1u);
    EXPECT_EQ(backend->calls[0].image, "Star_Red");
    EXPECT_EQ(backend->calls[0].x, 102 - 16);  // whole pixels, centred
    EXPECT_EQ(backend->calls[0].state.rotation, static_cast<float>(star.rotation));
    // After Draw, the shared draw state is back to rotation 0 and alpha 1.
    EXPECT_EQ(plat::GetDrawState().rotation, 0.0f);
    EXPECT_EQ(plat::GetDrawState().alpha, 1.0f);

    for (int age = 2; age <= 60; ++age) TSTARDUST_EMITTER::Update();
    // Together, updates 2 to 60 bring the total fade over the first 60 updates to 0.9.
    EXPECT_NEAR(StarDustParticles.front().alpha, startAlpha - 0.9f, 1e-5);
    for (int age = 61; age <= 79; ++age) TSTARDUST_EMITTER::Update();
    ASSERT_EQ(StarDustParticles.size(), 1u);
    EXPECT_EQ(StarDustParticles.front().age, 79);
    // The 80th update removes the star, which had reached age 79 after the 79th update.
    TSTARDUST_EMITTER::Update();
    EXPECT_TRUE(StarDustParticles.empty());
}

// Removing the old star must neither skip the star behind it nor skip its own random draw. Seed 7
// therefore gives the first Rand(2, 8) value to the dying star and the next two values to the
// young stars, in list order.
TEST_F(Emitters, RemovalDuringTheWalkKeepsTheOthersAndTheRandomSequence) {
    TSTARDUST_EMITTER::Emit(0);
    for (int i = 0; i < 79; ++i) TSTARDUST_EMITTER::Update();
    TSTARDUST_EMITTER::Emit(1);  // two young stars behind the old one
    plat::SeedRnd(7);
    TSTARDUST_EMITTER::Update();  // the old star goes, and still draws its spin
    ASSERT_EQ(StarDustParticles.size(), 2u);
    std::vector<int> spins;
    for (const TPARTICLE& star : StarDustParticles) spins.push_back(star.rotation);
    plat::SeedRnd(7);
    plat::Rand(2, 8);
    EXPECT_EQ(spins[0], plat::Rand(2, 8));
    EXPECT_EQ(spins[1], plat::Rand(2, 8));
}

TEST_F(Emitters, AnExplosionShrinksThroughZeroFadesAndDiesAt40) {
    TBLOCKEXPLOSION_EMITTER::EmitX = 64.9f;
    TBLOCKEXPLOSION_EMITTER::EmitY = 32;
    TBLOCKEXPLOSION_EMITTER::EmitColour = "Red";
    TBLOCKEXPLOSION_EMITTER::EmitKind = "Heavy";
    TBLOCKEXPLOSION_EMITTER::Emit(1);
    for (int i = 0; i < 39; ++i) TBLOCKEXPLOSION_EMITTER::Update();
    ASSERT_EQ(ExplosionParticles.size(), 1u);
    const TPARTICLE& explosion = ExplosionParticles.front();
    // The scale falls by 0.05 per update from 1, so 39 updates give 1 - 1.95 = -0.95. A negative
    // scale is drawn mirrored.
    EXPECT_NEAR(explosion.scale, -0.95f, 1e-5);
    EXPECT_NEAR(explosion.alpha, 0.3f, 1e-5);
    TBLOCKEXPLOSION_EMITTER::Draw();
    ASSERT_EQ(backend->calls.size(), 1u);
    // The image name is EmitKind + "ColorBlock_" + EmitColour. The x value 64.9 is truncated to 64
    // and then centred by the 16 pixels.
    EXPECT_EQ(backend->calls[0].image, "HeavyColorBlock_Red");
    EXPECT_EQ(backend->calls[0].x, 64 - 16);
    EXPECT_NEAR(backend->calls[0].state.scaleX, -0.95f, 1e-5);
    EXPECT_NEAR(backend->calls[0].state.alpha, 0.3f, 1e-5);
    EXPECT_EQ(plat::GetDrawState().scaleX, 1.0f);
    EXPECT_EQ(plat::GetDrawState().alpha, 1.0f);
    TBLOCKEXPLOSION_EMITTER::Update();
    EXPECT_TRUE(ExplosionParticles.empty());
}

// Configure on the explosion emitter ignores its arguments. Emission takes its position and kind
// only from the Emit fields.
TEST_F(Emitters, ConfigureOfTheExplosionChangesNothing) {
    TBLOCKEXPLOSION_EMITTER::EmitX = 5;
    TBLOCKEXPLOSION_EMITTER::Configure(1, 2, 3, 4, 5, 6, "Blue");
    TBLOCKEXPLOSION_EMITTER::Emit(3);
    EXPECT_EQ(ExplosionParticles.front().x, 5);
    EXPECT_EQ(ExplosionParticles.front().kind, TBLOCKEXPLOSION_EMITTER::EmitKind);
}

}  // namespace
