// The ladybird's input, view and drawing, frame by frame.
#include <gtest/gtest.h>

#include "media/sprite_bank.h"
#include "playfield/ladybird.h"
#include "playfield/playfield_fixture.h"
#include "screens/play_state.h"

namespace {

// Only keyDown is set; hit counts and the mouse stay at their defaults.
plat::InputState Held(std::initializer_list<int> keys) {
    plat::InputState input;
    for (int key : keys) input.keyDown[key] = true;
    return input;
}

// The pointers refer into the backend's last frame and stay valid only until the next frame
// replaces it.
std::vector<const plat::DrawCall*> CallsOf(ReplaySession& s, const std::string& image) {
    std::vector<const plat::DrawCall*> calls;
    for (const plat::DrawCall& call : s.Backend().lastFrame) {
        if (call.image == image) calls.push_back(&call);
    }
    return calls;
}

TEST(Ladybird, AHeldKeyMovesOnWithoutAPause) {
    ReplaySession& s = Session("@......");
    for (int frame = 1; frame <= 17; ++frame) s.Frame(Held({plat::KeyArrowRight}));
    // The first move ends in frame 17 and the second starts in that same frame.
    EXPECT_EQ(Find("Player", "Pimsy")->X, 32);
    EXPECT_EQ(Find("Player", "Pimsy")->Moving, 1);
    // Consistent with a cost of 5 per move started, with moves starting in frames 1 and 17; a
    // third starts in frame 33, which brings the score to -15.
    EXPECT_EQ(Score, -10);
    for (int frame = 18; frame <= 33; ++frame) s.Frame(Held({plat::KeyArrowRight}));
    EXPECT_EQ(Score, -15);
}

TEST(Ladybird, ArrowKeyPriorityIsUpRightDownLeft) {
    struct Case {
        std::initializer_list<int> keys;
        const char* after;
    } cases[] = {
        {{plat::KeyArrowLeft, plat::KeyArrowUp}, ".@.\n...\n..."},
        {{plat::KeyArrowLeft, plat::KeyArrowDown, plat::KeyArrowRight}, "...\n..@\n..."},
        {{plat::KeyArrowLeft, plat::KeyArrowDown}, "...\n...\n.@."},
        {{plat::KeyArrowLeft}, "...\n@..\n..."},
        // Up is first, blocked by the wall: no other key is tried.
    };
    // Each case starts from a fresh board with the ladybird in the centre; Settle finishes the
    // move before the picture is taken.
    for (const Case& c : cases) {
        ReplaySession& s = Session("...\n.@.\n...");
        s.Frame(Held(c.keys));
        s.Settle();
        EXPECT_EQ(Picture(3, 3), c.after);
    }
    ReplaySession& s = Session(".#.\n.@.\n...");
    s.Frame(Held({plat::KeyArrowUp, plat::KeyArrowRight}));
    s.Settle();
    EXPECT_EQ(Picture(3, 3), ".#.\n.@.\n...");
}

TEST(Ladybird, FreeLookScrollsTheViewAndDoesNotMove) {
    ReplaySession& s = Session(".....\n..@..\n.....");
    s.Frame({});
    const int ox = SpriteBank->OffsetX, oy = SpriteBank->OffsetY;
    // The view is centred on the ladybird at column 2, row 1.
    EXPECT_EQ(ox, 400 - 64);
    EXPECT_EQ(oy, 300 - 32);
    // Each ladybird's Update applies free look, so two pixels count twice.
    s.Frame(Held({plat::KeyRightShift, plat::KeyArrowRight, plat::KeyArrowUp}));
    EXPECT_EQ(SpriteBank->OffsetX, ox - 4);
    EXPECT_EQ(SpriteBank->OffsetY, oy + 4);
    EXPECT_TRUE(CallsOf(s, "MoveArrow").empty());

    plat::InputState mouse;
    mouse.mouseDown[plat::MouseRight] = true;
    mouse.mouseDown[plat::MouseLeft] = true;
    mouse.keyDown[plat::KeyArrowDown] = true;
    mouse.mouseX = 400 + 100;  // (100 + 25) / 25 = 5 a ladybird
    mouse.mouseY = 300 - 100;  // (-100 - 25) / 25 = -5
    // The view shifts by 10 on each axis, and neither the ladybird nor the score changes.
    s.Frame(mouse);
    EXPECT_EQ(SpriteBank->OffsetX, ox - 4 - 10);
    EXPECT_EQ(SpriteBank->OffsetY, oy + 4 + 10);
    EXPECT_EQ(Picture(5, 3), ".....\n..@..\n.....");
    EXPECT_EQ(Score, 0);

    // An empty input releases free look, and both offsets return to their centred values.
    s.Frame({});  // released: the view snaps back
    EXPECT_EQ(SpriteBank->OffsetX, ox);
    EXPECT_EQ(SpriteBank->OffsetY, oy);
}

TEST(Ladybird, EnterAndBackspaceStillActDuringFreeLook) {
    ReplaySession& s = Session("@..\n&..");
    s.Play("R");
    plat::InputState input = Held({plat::KeyRightShift});
    input.keyHits[plat::KeyBackspace] = 1;
    // After the move right, Backspace undoes it although right shift is held.
    s.Frame(input);
    EXPECT_EQ(Picture(3, 2), "@..\n&..");
    input = Held({plat::KeyRightShift});
    input.keyHits[plat::KeyEnter] = 1;
    // Enter switches control to the other ladybird even during free look.
    s.Frame(input);
    EXPECT_EQ(CurrentLadybird, "Narla");
}

TEST(Ladybird, MiddleButtonUndoes) {
    ReplaySession& s = Session("@..");
    s.Play("R");
    plat::InputState input;
    input.mouseHits[plat::MouseMiddle] = 1;
    s.Frame(input);
    EXPECT_EQ(Picture(3, 1), "@..");
}

// The controlled ladybird sits at the centre: its cell covers (368,268)-(400,300)
// on an 800 x 600 display, and the arrows are the four cells around it.
TEST(Ladybird, MouseArrowsMoveAndHighlight) {
    struct Case {
        int mx, my;
        const char* after;
    } cases[] = {
        {390, 250, ".@.\n...\n..."}, {410, 290, "...\n..@\n..."}, {390, 310, "...\n...\n.@."},
        {350, 290, "...\n@..\n..."}, {400, 250, "...\n.@.\n..."},  // on the edge: strict
        {390, 290, "...\n.@.\n..."},                               // on the ladybird
    };
    for (const Case& c : cases) {
        ReplaySession& s = Session("...\n.@.\n...");
        plat::InputState input;
        input.mouseX = c.mx;
        input.mouseY = c.my;
        s.Frame(input);  // hovering only: the view is centred, four arrows show
        const auto arrows = CallsOf(s, "MoveArrow");
        ASSERT_EQ(arrows.size(), 4u);
        int grey = 0;
        for (int d = 0; d < 4; ++d) {
            // The arrows are drawn up, right, down, left, at rotations 0, 90, 180 and 270, with
            // alpha 0.25.
            EXPECT_EQ(arrows[d]->state.rotation, 90.0f * d);
            EXPECT_FLOAT_EQ(arrows[d]->state.alpha, 0.25f);
            if (arrows[d]->state.r == 128) ++grey;
        }
        // Exactly one arrow is tinted grey (red 128) when the pointer lies over it; the cell edge
        // and the ladybird's own cell tint none.
        EXPECT_EQ(grey, std::string(c.after) == "...\n.@.\n..." ? 0 : 1) << c.mx << "," << c.my;
        input.mouseDown[plat::MouseLeft] = true;
        s.Frame(input);
        s.Settle();
        EXPECT_EQ(Picture(3, 3), c.after) << c.mx << "," << c.my;
    }
}

TEST(Ladybird, NoArrowWhereTheWayIsBlockedAndClickingThereDoesNothing) {
    ReplaySession& s = Session(".#.\n.@.\n...");
    plat::InputState input;
    input.mouseX = 390;
    input.mouseY = 250;
    input.mouseDown[plat::MouseLeft] = true;
    s.Frame(input);
    // The wall above leaves only three arrows.
    EXPECT_EQ(CallsOf(s, "MoveArrow").size(), 3u);
    s.Settle();
    EXPECT_EQ(Picture(3, 3), ".#.\n.@.\n...");
    EXPECT_EQ(Score, 0);
}

TEST(Ladybird, DrawsFacingItsDirectionAtFullPictureRules) {
    ReplaySession& s = Session("@.\n&.");
    s.Play("R");
    const auto pimsy = CallsOf(s, "Player_Pimsy");
    ASSERT_EQ(pimsy.size(), 1u);
    EXPECT_EQ(pimsy[0]->state.rotation, 90.0f);
    EXPECT_FLOAT_EQ(pimsy[0]->state.alpha, 0.95f);
    // Centred: the cell's lower right corner is the centre of the screen.
    EXPECT_EQ(pimsy[0]->x, 400 - 16);
    EXPECT_EQ(pimsy[0]->y, 300 - 16);
    // Drawing the ladybird leaves rotation and alpha as they were before.
    EXPECT_EQ(plat::GetDrawState().rotation, 0.0f);
    EXPECT_EQ(plat::GetDrawState().alpha, 1.0f);
}

TEST(Ladybird, BlinksAfter250IdleFramesForSixFrames) {
    ReplaySession& s = Session("@.");
    auto* pimsy = static_cast<TPLAYER*>(Find("Player", "Pimsy"));
    std::vector<int> frames;
    for (int frame = 1; frame <= 260; ++frame) {
        s.Frame({});
        if (pimsy->BlinkFrame != 0) frames.push_back(frame);
    }
    // The blink runs from idle frame 250 through 255, and by frame 260 the sprite is drawn at
    // frame 0 again.
    EXPECT_EQ(frames, (std::vector<int>{250, 251, 252, 253, 254, 255}));
    EXPECT_EQ(CallsOf(s, "Player_Pimsy")[0]->frame, 0);
}

TEST(Ladybird, ResetLevelStateForgetsTheLevel) {
    ReplaySession& s = Session("@.\n&.");
    s.Play("RS");
    // After a move and a switch, the reset must clear the score, the blocks left, all three
    // histories and both placement counters, and give control back to Pimsy.
    TPLAYER::ResetLevelState();
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(BlocksLeft, 0);
    EXPECT_EQ(CurrentLadybird, "Pimsy");
    EXPECT_TRUE(ScoreHistory.empty() && LadybirdHistory.empty() && BlocksLeftHistory.empty());
    EXPECT_EQ(FirstLadybirdPlaced, 0);
    EXPECT_EQ(SecondLadybirdPlaced, 0);
}

}  // namespace
