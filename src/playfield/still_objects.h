// The still parts of a level: floor tiles (decoration only), walls (stop every
// move) and diamonds (collected by a ladybird stepping onto them).
#pragma once

#include "playfield/game_object.h"

// Points of a diamond by colour; 0 for any other colour.
int DiamondPoints(const std::string& colour);

class TFLOOR : public TGAMEOBJECT {
  public:
    void Init(float x, float y, const std::string& colour) override;
    void Update() override {}
    void Draw() override;
    void OnSave() override {}
    void OnUndo(const TGAMEOBJECT_BACKUP&) override {}
    int CanMove(int) override { return 0; }
    int Push(int) override { return 0; }
    void OnStartMove() override {}
    void Destroy() override {}
};

class TWALL : public TGAMEOBJECT {
  public:
    void Init(float x, float y, const std::string& colour) override;
    void Update() override {}
    void Draw() override;
    void OnSave() override {}
    void OnUndo(const TGAMEOBJECT_BACKUP&) override {}
    int CanMove(int) override { return 0; }
    int Push(int) override { return 0; }
    void OnStartMove() override {}
    void Destroy() override {}
};

class TDIAMOND : public TGAMEOBJECT {
  public:
    int Collected = 0;  // the next Draw shows the pick-up and awards the points

    void Init(float x, float y, const std::string& colour) override;
    void Update() override {}
    void Draw() override;
    void OnSave() override {}
    void OnUndo(const TGAMEOBJECT_BACKUP&) override {}
    int CanMove(int) override { return 0; }
    int Push(int) override { return 0; }
    void OnStartMove() override {}
    void Destroy() override;
};
