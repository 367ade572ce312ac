// Cell queries go through an index of positions; it must give exactly what a
// walk of the whole list gives, in the same order, whatever has moved.
#include <gtest/gtest.h>

#include "playfield/colour_block.h"
#include "playfield/playfield_fixture.h"

namespace {

std::vector<std::uint32_t> Walk(float x, float y) {
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < GameObjects.size(); ++i) {
        if (GameObjects[i]->X == x && GameObjects[i]->Y == y) found.push_back(i);
    }
    return found;
}

std::vector<std::uint32_t> Indexed(float x, float y) {
    TGAMEOBJECT::IndexList list;
    TGAMEOBJECT::ObjectsAt(x, y, list);
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < list.Count(); ++i) found.push_back(list[i]);
    return found;
}

void ExpectIndexMatchesWalk(const std::string& when) {
    std::vector<std::pair<float, float>> points;
    for (int c = -1; c <= 8; ++c) {
        for (int r = -1; r <= 5; ++r) points.emplace_back(c * 32.0f, r * 32.0f);
    }
    for (const GameObjectRef& o : GameObjects) points.emplace_back(o->X, o->Y);
    points.emplace_back(-0.0f, 0.0f);
    for (const auto& [x, y] : points) {
        ASSERT_EQ(Indexed(x, y), Walk(x, y)) << when << " at " << x << "," << y;
    }
}

TEST(CellIndex, AgreesWithAWalkOfTheListFrameByFrame) {
    ReplaySession& s = Session(".r..g.\n@b.rj.\n..#B.r\n&..1t.");
    // A fixed walk of pushes, switches and undos, checked after every frame,
    // including frames in which objects are between cells or parked.
    const std::string moves = "rrrr....ds.....u.....zz.....lllsr..S.R.Z.U.D.L.ZZZ";
    for (size_t i = 0; i < moves.size(); ++i) {
        s.Play(std::string(1, moves[i]));
        ExpectIndexMatchesWalk("after move " + std::to_string(i));
    }
}

TEST(CellIndex, SeesPositionsWrittenDirectlyAndManyObjectsInOneCell) {
    Session("@b.");
    TGAMEOBJECT* block = Find("LightColorBlock", "Blue");
    EXPECT_EQ(Indexed(32, 0).size(), 2u);  // floor and block
    block->X = 64;
    EXPECT_EQ(Indexed(32, 0).size(), 1u);
    EXPECT_EQ(Indexed(64, 0), Walk(64, 0));
    for (int i = 0; i < 40; ++i) {
        auto extra = TGAMEOBJECT::Create<TLIGHT_COLORBLOCK>();
        extra->Init(OffBoardPosition, OffBoardPosition, "Red");
    }
    EXPECT_EQ(Indexed(OffBoardPosition, OffBoardPosition).size(), 40u);
    ExpectIndexMatchesWalk("after parking 40 blocks");
    TGAMEOBJECT::ClearAll();
    EXPECT_TRUE(Indexed(0, 0).empty());
}

}  // namespace
