/*
 * Ladybird behaviour. Init names the first two ladybirds created Pimsy and Narla. Update either
 * steps a running move or, when the ladybird is idle, blinks and lets the one whose Colour equals
 * CurrentLadybird take Enter, undo and move input; it then places the view. A move runs Push,
 * which starts pushed blocks and notes a diamond in PendingDiamond, then StartMove and the cost;
 * OnStartMove snapshots the playfield and collects that diamond. OnSave and OnUndo carry
 * CurrentLadybird, Score and BlocksLeft through three text histories.
 */
#include "playfield/ladybird.h"

#include <charconv>

#include "media/sprite_bank.h"
#include "platform/platform.h"
#include "screens/play_state.h"

GameObjectRef PendingDiamond;
int FirstLadybirdPlaced = 0;
int SecondLadybirdPlaced = 0;
std::list<std::string> LadybirdHistory;
std::list<std::string> ScoreHistory;
std::list<std::string> BlocksLeftHistory;

namespace {

constexpr int BlinkLength = 5;  // the blink frame shows until IdleTicks passes this
constexpr float LadybirdAlpha = 0.95f;
constexpr float ArrowAlpha = 0.25f;
constexpr int ArrowHoverGrey = 128;
constexpr int FreeLookKeyStep = 2;
constexpr int FreeLookDeadZone = 25;  // mouse free look: pixels around the centre

bool FreeLookHeld() {
    return plat::KeyDown(plat::KeyRightShift) || plat::MouseDown(plat::MouseRight);
}

// from_chars leaves value at 0 when it fails, so the empty string PopFront returns for an
// exhausted history reads as 0.
int ParseInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string PopFront(std::list<std::string>& history) {
    if (history.empty()) return std::string();
    std::string front = std::move(history.front());
    history.pop_front();
    return front;
}

}  // namespace

void TPLAYER::Init(float x, float y, const std::string&) {
    Moving = 0;
    Direction = DirUp;
    Kind = "Player";
    Linkable = 0;
    if (FirstLadybirdPlaced == 0) {
        Colour = "Pimsy";
        FirstLadybirdPlaced = 1;
    } else if (SecondLadybirdPlaced == 0) {
        Colour = "Narla";
        SecondLadybirdPlaced = 1;
    }
    X = x;
    Y = y;
}

void TPLAYER::ResetLevelState() {
    Score = 0;
    ScoreHistory.clear();
    BlocksLeftHistory.clear();
    LadybirdHistory.clear();
    FirstLadybirdPlaced = 0;
    SecondLadybirdPlaced = 0;
    CurrentLadybird = "Pimsy";
    BlocksLeft = 0;
}

// Each box is one tile beside the screen centre (w, h), with strict bounds, so a point on an edge
// is in none. On 800x600 the up box is x 369..399, y 237..267 and the left box is x 337..367, y
// 269..299. No two boxes overlap.
bool TPLAYER::MouseOnArrow(int direction) {
    const int w = plat::DisplayWidth() / 2;
    const int h = plat::DisplayHeight() / 2;
    const int mx = plat::MouseX();
    const int my = plat::MouseY();
    const int t = TileSize;
    switch (direction) {
        case DirUp:
            return w - t < mx && mx < w && h - 2 * t < my && my < h - t;
        case DirRight:
            return w < mx && mx < w + t && h - t < my && my < h;
        case DirDown:
            return w - t < mx && mx < w && h < my && my < h + t;
        case DirLeft:
            return w - 2 * t < mx && mx < w - t && h - t < my && my < h;
        default:
            return false;
    }
}

// Checks without moving anything. In the target cell, floors and diamonds pass, and a colour block
// passes if its own CanMove agrees; the first other object ends the walk with 0. A cell with no
// objects gives 1.
int TPLAYER::CanMove(int direction) {
    if (Moving == 1) return 0;
    float tx = 0.0f, ty = 0.0f;
    TargetPoint(X, Y, direction, tx, ty);
    int result = 1;
    ForEachAt(tx, ty, [&](const GameObjectRef& other) {
        const std::string& kind = other->Kind;
        if (kind == "Floor" || kind == "Diamond") return true;
        if ((kind == "LightColorBlock" || kind == "HeavyColorBlock") &&
            other->CanMove(direction) != 0) {
            return true;
        }
        result = 0;
        return false;
    });
    return result;
}

// Unlike CanMove this acts: an agreeing colour block starts moving at once, while a diamond is
// only remembered for OnStartMove. Any refusal ends the walk with 0.
int TPLAYER::Push(int direction) {
    if (Moving == 1) return 0;
    float tx = 0.0f, ty = 0.0f;
    TargetPoint(X, Y, direction, tx, ty);
    int result = 1;
    ForEachAt(tx, ty, [&](const GameObjectRef& other) {
        const std::string& kind = other->Kind;
        if (kind == "Floor") return true;
        if (kind == "LightColorBlock" || kind == "HeavyColorBlock") {
            if (other->Push(direction) == 0) {
                result = 0;
                return false;
            }
            other->StartMove(direction);
            return true;
        }
        if (kind == "Diamond") {
            PendingDiamond = other;
            return true;
        }
        result = 0;
        return false;
    });
    return result;
}

int TPLAYER::MoveLadybird(int direction) {
    if (Push(direction) == 0) return 0;
    StartMove(direction);
    Score -= MoveCost;
    return 1;
}

void TPLAYER::OnStartMove() {
    // SaveAll runs while the diamond still stands in its cell. Destroy only marks it;
    // TDIAMOND::Draw later moves it off the board and adds its points.
    SaveAll();
    if (PendingDiamond) {
        PendingDiamond->Destroy();
        PendingDiamond.reset();
    }
}

void TPLAYER::OnSave() {
    LadybirdHistory.push_front(CurrentLadybird);
    ScoreHistory.push_front(std::to_string(Score));
    BlocksLeftHistory.push_front(std::to_string(BlocksLeft));
}

void TPLAYER::OnUndo(const TGAMEOBJECT_BACKUP&) {
    CurrentLadybird = PopFront(LadybirdHistory);
    Score = ParseInt(PopFront(ScoreHistory));
    BlocksLeft = ParseInt(PopFront(BlocksLeftHistory));
}

void TPLAYER::Blink() {
    // With BlinkInterval 250, IdleTicks restarts at 0 when it reaches 250 and BlinkFrame becomes
    // 1. Five more Updates bring it to 5; the sixth makes it 6, above BlinkLength, and both reset.
    // So the blink frame shows for six Updates in every 256.
    IdleTicks += 1;
    if (BlinkFrame != 0 && IdleTicks > BlinkLength) {
        IdleTicks = 0;
        BlinkFrame = 0;
    }
    if (IdleTicks >= BlinkInterval) {
        IdleTicks = 0;
        BlinkFrame += 1;
    }
}

void TPLAYER::Update() {
    // Cleared at the start of every ladybird Update, so a diamond noted by a refused Push is
    // dropped before any later move.
    PendingDiamond.reset();
    if (Moving == 1) {
        BlinkFrame = 0;
        IdleTicks = 0;
        StepMove();
    }
    if (Moving == 0) {
        Blink();
        // Every idle ladybird checks Enter, so a press also switches while the
        // controlled one is on its way; the first to see it consumes it.
        if (plat::KeyHit(plat::KeyEnter) != 0) {
            plat::FlushKeys();
            // Only the two known names toggle. The switch comes before the Colour check below, so
            // a ladybird that has just become current takes input in this same Update.
            if (CurrentLadybird == "Pimsy") {
                CurrentLadybird = "Narla";
            } else if (CurrentLadybird == "Narla") {
                CurrentLadybird = "Pimsy";
            }
        }
        if (CurrentLadybird == Colour) {
            if (plat::KeyHit(plat::KeyBackspace) != 0 || plat::MouseHit(plat::MouseMiddle) != 0) {
                plat::FlushKeys();
                UndoAll();
            }
            if (!FreeLookHeld()) {
                // The mouse wins over the keys, and the loop stops at the first arrow under the
                // pointer whose move succeeds. The keys honour one arrow per Update, up first.
                if (plat::MouseDown(plat::MouseLeft)) {
                    for (int d = DirUp; d <= DirLeft; ++d) {
                        if (MouseOnArrow(d) && MoveLadybird(d) != 0) break;
                    }
                } else if (plat::KeyDown(plat::KeyArrowUp)) {
                    MoveLadybird(DirUp);
                } else if (plat::KeyDown(plat::KeyArrowRight)) {
                    MoveLadybird(DirRight);
                } else if (plat::KeyDown(plat::KeyArrowDown)) {
                    MoveLadybird(DirDown);
                } else if (plat::KeyDown(plat::KeyArrowLeft)) {
                    MoveLadybird(DirLeft);
                }
            }
        }
    }
    FollowOrLook();
}

void TPLAYER::FollowOrLook() {
    // Without free look, the current ladybird is kept at the screen centre: on 800x600, a ladybird
    // at (320, 160) gives offset (80, 140). The other ladybird leaves the offset alone.
    const int w = plat::DisplayWidth() / 2;
    const int h = plat::DisplayHeight() / 2;
    if (!FreeLookHeld()) {
        if (CurrentLadybird == Colour) {
            SpriteBank->SetOffset(static_cast<int>(static_cast<float>(w) - X),
                                  static_cast<int>(static_cast<float>(h) - Y));
        }
        return;
    }
    int ox = SpriteBank->OffsetX;
    int oy = SpriteBank->OffsetY;
    if (plat::KeyDown(plat::KeyRightShift)) {
        if (plat::KeyDown(plat::KeyArrowUp)) oy += FreeLookKeyStep;
        if (plat::KeyDown(plat::KeyArrowRight)) ox -= FreeLookKeyStep;
        if (plat::KeyDown(plat::KeyArrowDown)) oy -= FreeLookKeyStep;
        if (plat::KeyDown(plat::KeyArrowLeft)) ox += FreeLookKeyStep;
    } else {
        // The further the mouse is from the centre, the faster the view scrolls.
        const int mx = plat::MouseX();
        const int my = plat::MouseY();
        const int zone = FreeLookDeadZone;
        // Integer division makes the speed grow by one pixel per 25. With w = 400, mx = 426 shifts
        // ox by (426 - 400 + 25) / 25 = 2 and mx = 500 shifts it by 5. The left and top sides give
        // negative quotients and scroll the other way.
        if (mx > w + zone) ox -= (mx - w + zone) / zone;
        if (mx < w - zone) ox -= (mx - w - zone) / zone;
        if (my < h - zone) oy -= (my - h - zone) / zone;
        if (my > h + zone) oy -= (my - h + zone) / zone;
    }
    SpriteBank->SetOffset(ox, oy);
}

void TPLAYER::Draw() {
    plat::SetAlpha(LadybirdAlpha);
    plat::SetRotation(static_cast<float>(Direction * 90));
    DrawSprite("Player_" + Colour, X, Y, BlinkFrame);
    plat::SetRotation(0.0f);
    plat::SetAlpha(ArrowAlpha);
    if (CurrentLadybird == Colour && !FreeLookHeld()) {
        for (int d = DirUp; d <= DirLeft; ++d) {
            if (CanMove(d) == 0) continue;
            if (MouseOnArrow(d)) plat::SetColor(ArrowHoverGrey, ArrowHoverGrey, ArrowHoverGrey);
            float ax = 0.0f, ay = 0.0f;
            TargetPoint(X, Y, d, ax, ay);
            plat::SetRotation(static_cast<float>(d * 90));
            DrawSprite("MoveArrow", ax, ay, 0);
            plat::SetRotation(0.0f);
            plat::SetColor(255, 255, 255);
        }
    }
    plat::SetAlpha(1.0f);
}
