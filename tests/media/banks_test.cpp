// The sprite and sound banks: lookup order, placement arithmetic, load failures
// and the choice of an effect channel.
#include <gtest/gtest.h>

#include "app/application.h"
#include "media/bank_items.h"
#include "platform/headless/headless_backend.h"

namespace {

// Each test starts on the headless backend with new, empty sprite and sound banks and with debug
// log recording on. The destructor turns recording off so later tests do not collect lines.
class Banks : public ::testing::Test {
  protected:
    Banks() : backend(plat::UseHeadless()) {
        SpriteBank = TSPRITEBANK::Create();
        SoundBank = TSOUNDBANK::Create();
        plat::RecordDebugLog(true);
    }
    ~Banks() override { plat::RecordDebugLog(false); }

    // The calls list on this backend records each draw request, and the tests inspect it.
    plat::HeadlessBackend& backend;
};

// Find is case-sensitive, so "floor" misses even though "Floor" exists. Each miss adds exactly one
// log line naming the bank's list and the id as it was asked for.
TEST_F(Banks, FirstItemUnderAnIdentifierWinsAndMissesAreLogged) {
    auto first = AddTestSprite("Floor", MakeTestImage("a", 32, 32, true));
    AddTestSprite("Floor", MakeTestImage("b", 32, 32, true));
    EXPECT_EQ(SpriteBank->Find("Floor"), first);
    EXPECT_EQ(SpriteBank->Find("floor"), nullptr);

    auto firstSound = AddTestSound("Push");
    AddTestSound("Push");
    EXPECT_EQ(SoundBank->Find("Push"), firstSound);
    EXPECT_EQ(SoundBank->Find("Pop"), nullptr);

    const std::vector<std::string> expected{"Couldnt find requierd ID from SpriteList: floor",
                                            "Couldnt find requierd ID from SoundList: Pop"};
    EXPECT_EQ(plat::RecordedDebugLog(), expected);
}

TEST_F(Banks, FailedLoadsLeaveTheBanksUnchangedAndSaySo) {
    // Each loader returns 0 on a missing file and adds nothing to its bank.
    EXPECT_EQ(SpriteBank->LoadImage("Floor", "Media/none.dat", -1), 0);
    EXPECT_EQ(SpriteBank->LoadAnimImage("Player_Pimsy", "Media/no.dat", 32, 32, 0, 2, -1), 0);
    EXPECT_EQ(SoundBank->Load("Push", "Media/Sounds/none.dat", 0), 0);
    EXPECT_TRUE(SpriteBank->Items.empty());
    EXPECT_TRUE(SoundBank->Items.empty());
    const std::vector<std::string> expected{"Failed to load image from: Media/none.dat",
                                            "Failed to load image from: Media/no.dat",
                                            "Failed to load sound from: Media/Sounds/none.dat"};
    EXPECT_EQ(plat::RecordedDebugLog(), expected);
}

// The image has no centre handle and an odd size. 33 / 2 truncates to 16, so 100 − 16 gives 84 on
// each axis. The draw of the missing id produces no call, which leaves exactly one.
TEST_F(Banks, DrawCenteredShiftsByTruncatedHalves) {
    AddTestSprite("Odd", MakeTestImage("odd", 33, 33, false));
    SpriteBank->DrawCentered("Odd", 100, 100, 0);
    SpriteBank->DrawCentered("Missing", 100, 100, 0);
    ASSERT_EQ(backend.calls.size(), 1u);
    EXPECT_EQ(backend.calls[0].x, 84);
    EXPECT_EQ(backend.calls[0].y, 84);
}

TEST_F(Banks, DrawWithOffsetAddsTheCameraOffset) {
    AddTestSprite("Block", MakeTestImage("block", 32, 32, true));
    SpriteBank->SetOffset(200, 50);
    SpriteBank->DrawWithOffset("Block", 64, 32, 0);
    ASSERT_EQ(backend.calls.size(), 1u);
    // The centre handle goes to the drawing position: the centre is at (248, 66).
    EXPECT_EQ(backend.calls[0].x, 248);
    EXPECT_EQ(backend.calls[0].y, 66);
    EXPECT_EQ(backend.calls[0].handleX, 16);
}

// Gives App a fresh TGAME with each effect channel allocated on the headless audio, plus one
// "Push" sound. The destructor resets App so these channel handles do not carry into later tests.
class EffectChannels : public Banks {
  protected:
    EffectChannels() {
        EXPECT_TRUE(plat::SetAudioDriver("OpenAL Generic Software"));
        App = TGAME();
        for (plat::Channel& channel : App.SoundChannels) channel = plat::AllocChannel();
        AddTestSound("Push");
    }
    ~EffectChannels() override { App = TGAME(); }

    // Get returns a pointer that is used without a null check, so index must name an allocated
    // channel.
    int TimesPlayed(int index) { return backend.audio->Get(App.SoundChannels[index])->timesPlayed; }
};

// Eight plays land one on each of channels 0 to 7. The ninth finds every channel busy and plays
// nothing, so played stays at 8. Once channel 5 is stopped it is the only idle channel, and the
// next play goes to it.
TEST_F(EffectChannels, NinthEffectWaitsForAnIdleChannel) {
    for (int i = 0; i < 8; ++i) SoundBank->Find("Push")->Play();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(TimesPlayed(i), 1) << "channel " << i;
    SoundBank->Find("Push")->Play();
    EXPECT_EQ(backend.audio->played.size(), 8u);

    plat::StopChannel(App.SoundChannels[5]);
    SoundBank->Find("Push")->Play();
    EXPECT_EQ(TimesPlayed(5), 2);
    EXPECT_EQ(backend.audio->played.size(), 9u);
}

// With SoundsOn at 0, Play does not reach the audio backend at all.
TEST_F(EffectChannels, SoundsOffPlaysNoEffect) {
    App.SoundsOn = 0;
    SoundBank->Find("Push")->Play();
    EXPECT_TRUE(backend.audio->played.empty());
}

}  // namespace
