// The two ladybirds, Pimsy and Narla. The one named by CurrentLadybird reads the
// keyboard and mouse: it moves, pushes blocks, collects diamonds, switches
// control and asks for undo. Each move costs MoveCost points and takes the undo
// snapshot of the whole playfield; the ladybirds also carry CurrentLadybird,
// Score and BlocksLeft through save and undo.
#pragma once

#include <list>
#include <string>

#include "playfield/game_object.h"

inline constexpr int MoveCost = 5;

// Diamond found in the target cell by the last ladybird Push; collected when
// that move starts.
extern GameObjectRef PendingDiamond;
extern int FirstLadybirdPlaced;
extern int SecondLadybirdPlaced;
// Newest first; each save of each ladybird adds one entry.
extern std::list<std::string> LadybirdHistory;
extern std::list<std::string> ScoreHistory;
extern std::list<std::string> BlocksLeftHistory;

class TPLAYER : public TGAMEOBJECT {
  public:
    int IdleTicks = 0;
    int BlinkInterval = 250;
    int BlinkFrame = 0;

    void Init(float x, float y, const std::string& colour) override;
    void Update() override;
    void Draw() override;
    void OnSave() override;
    void OnUndo(const TGAMEOBJECT_BACKUP& record) override;
    int CanMove(int direction) override;
    int Push(int direction) override;
    void OnStartMove() override;
    void Destroy() override {}

    // A ladybird move: the push, the move and its cost. Returns 1 when it moved.
    int MoveLadybird(int direction);

    // Forgets the level-wide state before a level is built or after it is left.
    static void ResetLevelState();

    // Whether the mouse is inside the move arrow area of a direction.
    static bool MouseOnArrow(int direction);

  private:
    void Blink();
    void FollowOrLook();
};
