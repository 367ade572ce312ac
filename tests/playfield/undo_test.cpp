// The undo model: one ladybird move is one undo step; fifteen steps are kept;
// an undo puts every object, the score, the block count and the controlled
// ladybird back as they were when the move started.
#include <gtest/gtest.h>

#include "playfield/ladybird.h"
#include "playfield/playfield_fixture.h"
#include "screens/play_state.h"

namespace {

const char* Corridor = "@.................";

TEST(Undo, SixteenMovesThenFifteenUndosReachTheStateBeforeTheSecond) {
    ReplaySession& s = Session(Corridor);
    s.Play("RRRRRRRRRRRRRRRR");
    EXPECT_EQ(Find("Player", "Pimsy")->X, 16 * 32);
    EXPECT_EQ(Score, -80);
    s.Play("ZZZZZZZZZZZZZZZ");
    EXPECT_EQ(Find("Player", "Pimsy")->X, 32);
    EXPECT_EQ(Score, -5);
    EXPECT_TRUE(Find("Player", "Pimsy")->UndoHistory.empty());
    s.Play("Z");  // nothing left to undo
    EXPECT_EQ(Find("Player", "Pimsy")->X, 32);
    EXPECT_EQ(Score, -5);
    EXPECT_EQ(CurrentLadybird, "Pimsy");
}

TEST(Undo, RestoresCellsFacingScoreAndBlocks) {
    ReplaySession& s = Session("...\n@b.\n.&.");
    s.Play("R");
    const std::string afterMove = s.ObjectLines();
    s.Play("U");
    EXPECT_EQ(Find("Player", "Pimsy")->Direction, 0);
    s.Play("Z");
    EXPECT_EQ(s.ObjectLines(), afterMove);
    EXPECT_EQ(Score, -5);
    s.Play("Z");
    EXPECT_EQ(Picture(3, 3), "...\n@b.\n.&.");
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(BlocksLeft, 1);
}

TEST(Undo, DuringAMoveStopsEverythingInItsSavedCell) {
    ReplaySession& s = Session("@b..");
    s.Play("r.......");      // part-way
    TGAMEOBJECT::UndoAll();  // the game screen's Undo button
    EXPECT_EQ(Picture(4, 1), "@b..");
    EXPECT_EQ(Find("Player", "Pimsy")->Moving, 0);
    EXPECT_EQ(Find("LightColorBlock", "Blue")->MoveProgress, 0.0f);
    s.Play("R");  // the next move covers a full cell again
    EXPECT_EQ(Picture(4, 1), ".@b.");
    EXPECT_EQ(Score, -5);
}

TEST(Undo, WallsAndFloorsAreNeverSaved) {
    ReplaySession& s = Session("#@.");
    s.Play("RZZZ");
    for (const GameObjectRef& object : GameObjects) {
        if (object->Undoable == 0) {
            EXPECT_TRUE(object->UndoHistory.empty()) << object->Kind;
        }
    }
    EXPECT_EQ(Picture(3, 1), "#@.");
}

TEST(Undo, HistoriesGainTwoEntriesPerMoveAndLoseTwoPerUndo) {
    ReplaySession& s = Session("@..");
    s.Play("RR");
    EXPECT_EQ(ScoreHistory, (std::list<std::string>{"-5", "-5", "0", "0"}));
    s.Play("Z");
    EXPECT_EQ(ScoreHistory, (std::list<std::string>{"0", "0"}));
    EXPECT_EQ(LadybirdHistory.size(), 2u);
}

TEST(Switching, EnterSwitchesAndFlushesTheKeys) {
    ReplaySession& s = Session("@.\n&.");
    plat::InputState input;
    input.keyHits[plat::KeyEnter] = 1;
    input.keyDown[plat::KeyArrowRight] = true;  // flushed by the switch
    s.Frame(input);
    EXPECT_EQ(CurrentLadybird, "Narla");
    EXPECT_EQ(Picture(2, 2), "@.\n&.");
    s.Play("R");
    EXPECT_EQ(Picture(2, 2), "@.\n.&");
    s.Play("S");
    EXPECT_EQ(CurrentLadybird, "Pimsy");
}

// Enter during Pimsy's move hands control to Narla, who starts her own move
// while Pimsy is between cells; the snapshot records Pimsy's destination.
TEST(Switching, EnterDuringAMoveLetsBothMoveAndUndoStaysOnTheGrid) {
    ReplaySession& s = Session("@...\n&...\n.b..");
    s.Play("rs");
    EXPECT_EQ(CurrentLadybird, "Narla");
    s.Play("r");
    TGAMEOBJECT* pimsy = Find("Player", "Pimsy");
    TGAMEOBJECT* narla = Find("Player", "Narla");
    EXPECT_EQ(pimsy->Moving, 1);
    EXPECT_EQ(narla->Moving, 1);
    EXPECT_EQ(pimsy->UndoHistory.front().X, 32);  // where Pimsy is heading
    s.Settle();
    EXPECT_EQ(Picture(4, 3), ".@..\n.&..\n.b..");
    EXPECT_EQ(Score, -10);
    s.Play("Z");
    EXPECT_EQ(Picture(4, 3), ".@..\n&...\n.b..");
    EXPECT_EQ(CurrentLadybird, "Narla");
    EXPECT_EQ(Score, -5);
    s.Play("Z");
    EXPECT_EQ(Picture(4, 3), "@...\n&...\n.b..");
    EXPECT_EQ(CurrentLadybird, "Pimsy");
    EXPECT_EQ(Score, 0);
}

// A snapshot taken while pushed blocks are between cells records their
// destination as well; blocks just given a move record their own cell.
TEST(Switching, BlocksPushedBeforeASwitchAreSavedAtTheirDestination) {
    ReplaySession& s = Session("@b..\n&...");
    s.Play("rsr");
    EXPECT_EQ(Find("LightColorBlock", "Blue")->UndoHistory.front().X, 64);
    s.Settle();
    s.Play("Z");
    EXPECT_EQ(Picture(4, 2), ".@b.\n&...");
}

TEST(Switching, BackspaceDuringTheControlledMoveWaitsForNothing) {
    // The controlled ladybird reads Backspace only when idle; a press in mid-move
    // is not carried over to a later frame.
    ReplaySession& s = Session("@..");
    s.Play("rz");
    s.Settle();
    EXPECT_EQ(Picture(3, 1), ".@.");
    EXPECT_EQ(Score, -5);
}

}  // namespace
