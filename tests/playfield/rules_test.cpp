// The rules of the puzzle, played through the replay session on small text
// levels: pushes against every obstacle, groups and their scores, diamonds.
#include <gtest/gtest.h>

#include <algorithm>

#include "fx/emitters.h"
#include "media/sprite_bank.h"
#include "playfield/playfield_fixture.h"
#include "screens/play_state.h"

namespace {

struct MoveCase {
    const char* name;
    const char* before;
    const char* moves;
    const char* after;
    int score;
    int blocksLeft;
    const char* sounds;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class Moves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moves, EndAsExpected) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(PlayAndPicture(c.before, c.moves), c.after);
    EXPECT_EQ(Score, c.score);
    EXPECT_EQ(BlocksLeft, c.blocksLeft);
    EXPECT_EQ(Joined(LastSession()->Sounds()), c.sounds);
}

// Pimsy pushes right. Cell characters as in level files: b..j light, B..J heavy,
// 1..6 locked (blue green purple red yellow joker), t w o diamonds, & Narla.
INSTANTIATE_TEST_SUITE_P(
    Pushes, Moves,
    ::testing::Values(MoveCase{"IntoFloor", "@.", "R", ".@", -5, 0, ""},
                      MoveCase{"IntoNothing", "@ ", "R", ".@", -5, 0, ""},
                      MoveCase{"IntoWall", "@#", "R", "@#", 0, 0, ""},
                      MoveCase{"IntoLocked", "@1.", "R", "@1.", 0, 1, ""},
                      MoveCase{"IntoOtherLadybird", "@&.", "R", "@&.", 0, 0, ""},
                      MoveCase{"LightIntoFloor", "@b.", "R", ".@b", -5, 1, "Push"},
                      MoveCase{"LightIntoNothing", "@b ", "R", ".@b", -5, 1, "Push"},
                      MoveCase{"LightIntoWall", "@b#", "R", "@b#", 0, 1, ""},
                      MoveCase{"LightIntoLight", "@bg.", "R", ".@bg", -5, 2, "Push,Push"},
                      MoveCase{"LightRowIntoWall", "@bg#", "R", "@bg#", 0, 2, ""},
                      MoveCase{"LightIntoHeavy", "@bG.", "R", "@bG.", 0, 2, ""},
                      MoveCase{"LightIntoLocked", "@b2.", "R", "@b2.", 0, 2, ""},
                      MoveCase{"LightIntoDiamond", "@bt.", "R", "@bt.", 0, 1, ""},
                      MoveCase{"LightIntoLadybird", "@b&.", "R", "@b&.", 0, 1, ""},
                      MoveCase{"LightRowIntoHeavy", "@bgpB.", "R", "@bgpB.", 0, 4, ""},
                      MoveCase{"HeavyIntoFloor", "@B.", "R", ".@B", -5, 1, "Push"},
                      MoveCase{"HeavyIntoNothing", "@B ", "R", ".@B", -5, 1, "Push"},
                      MoveCase{"HeavyIntoLight", "@Bg.", "R", "@Bg.", 0, 2, ""},
                      MoveCase{"HeavyIntoHeavy", "@BG.", "R", "@BG.", 0, 2, ""},
                      MoveCase{"HeavyIntoDiamond", "@Bt.", "R", "@Bt.", 0, 1, ""},
                      MoveCase{"HeavyIntoWall", "@B#", "R", "@B#", 0, 1, ""},
                      MoveCase{"HeavyIntoLadybird", "@B&", "R", "@B&", 0, 1, ""},
                      MoveCase{"LockedNeverMoves", "@1.\n2..", "RD", "@1.\n2..", 0, 2, ""},
                      MoveCase{"EveryDirection", "...\n.@.\n...", "URDDLLU", "...\n@..\n...", -35,
                               0, ""},
                      MoveCase{"PushesLeftAndUp", " . \n g \n.b@\n . ", "LU", " g \n @ \nb..\n . ",
                               -10, 2, "Push,Push"}),
    [](const auto& info) { return std::string(info.param.name); });

// Groups: the pushed block arrives and the group clears in that frame.
INSTANTIATE_TEST_SUITE_P(
    Groups, Moves,
    ::testing::Values(
        MoveCase{"ThreeRed", "@r.rr", "R", ".@...", 295, 0, "Push,Explosion"},
        MoveCase{"TwoRedAndJoker", "@r.rj", "R", ".@...", 295, 0, "Push,Explosion"},
        MoveCase{"RedJokerBlueStays", "@r.jb", "R", ".@rjb", -5, 3, "Push"},
        // Two jokers and any block already make three, so the last joker arrives.
        MoveCase{"RedJokerJokerBlue", "..@.\n..j.\nrj.b", "D", "....\n..@.\n....", 445, 0,
                 "Push,Explosion"},
        MoveCase{"FourScores450", "@r.rr\n..r..", "R", ".@...\n.....", 445, 0, "Push,Explosion"},
        MoveCase{"FiveScores600", "..r..\n@r.rr\n..r..", "R", ".....\n.@...\n.....", 595, 0,
                 "Push,Explosion"},
        MoveCase{"SixScores750", "..r..\n..r..\n@r.rr\n..r..", "R", ".....\n.....\n.@...\n.....",
                 745, 0, "Push,Explosion"},
        MoveCase{"TwoJokersAndABlockAtOnce", "jjb\n@..", ".", "...\n@..", 300, 0, "Explosion"},
        MoveCase{"WithLockedRed", "@r.r4", "R", ".@...", 295, 0, "Push,Explosion"},
        MoveCase{"WithHeavyRed", "@R.rr", "R", ".@...", 295, 0, "Push,Explosion"},
        MoveCase{"TwoOfAColourStay", "@r.r.", "R", ".@rr.", -5, 2, "Push"},
        MoveCase{"OnlyTheMatchingColour", "@r.rrg", "R", ".@...g", 295, 1, "Push,Explosion"},
        MoveCase{"UndoBringsAGroupBack", "@r.rr", "RZ", "@r.rr", 0, 3, "Push,Explosion"}),
    [](const auto& info) { return std::string(info.param.name); });

// Diamonds: collected as the move starts, points by colour, given back by undo.
INSTANTIATE_TEST_SUITE_P(
    Diamonds, Moves,
    ::testing::Values(MoveCase{"Teal", "@t", "R", ".@", 45, 0, "Diamond"},
                      MoveCase{"Orange", "@o", "R", ".@", 70, 0, "Diamond"},
                      MoveCase{"White", "@w", "R", ".@", 95, 0, "Diamond"},
                      MoveCase{"UndoPutsItBack", "@t", "RZ", "@t", 0, 0, "Diamond"},
                      MoveCase{"BlockedBeyondIsNoHelp", "@t#", "RR", ".@#", 45, 0, "Diamond"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Groups, ClearInTheFrameThePushEnds) {
    ReplaySession& s = Session("@r.rr");
    s.Play("r...............");  // the input frame and 15 steps
    EXPECT_EQ(BlocksLeft, 3);
    EXPECT_TRUE(StarDustParticles.empty());
    s.Play(".");  // the 16th step: the block arrives and the group clears
    EXPECT_EQ(BlocksLeft, 0);
    EXPECT_EQ(Score, 295);
    EXPECT_EQ(Joined(s.Sounds()), "Push,Explosion");
    EXPECT_EQ(StarDustParticles.size(), 33u);
    EXPECT_EQ(ExplosionParticles.size(), 3u);
    // The explosions start where the blocks stood, the last block the search
    // found first.
    std::vector<float> xs;
    for (const TPARTICLE& p : ExplosionParticles) xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<float>{128, 96, 64}));
}

// Which edges show a connector: Red Joker Blue joins on both sides of the joker.
TEST(Groups, ConnectorsOnTheEdgesOfLinkedNeighbours) {
    struct Case {
        const char* map;
        std::vector<std::pair<float, float>> edges;  // connector points, world pixels
    } cases[] = {
        {"rjb", {{16, 0}, {48, 0}}}, {"rr.", {{16, 0}}}, {"r.r", {}},
        {"r\nr", {{0, 16}}},         {"rg", {}},
    };
    for (const Case& c : cases) {
        ReplaySession& s = Session(c.map);
        s.Frame({});
        std::vector<std::pair<float, float>> seen;
        for (const plat::DrawCall& call : s.Backend().lastFrame) {
            if (call.image != "ColorBlockConnector") continue;
            seen.emplace_back(call.x + 16 - SpriteBank->OffsetX, call.y + 16 - SpriteBank->OffsetY);
        }
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        EXPECT_EQ(seen, c.edges) << c.map;
    }
}

}  // namespace
