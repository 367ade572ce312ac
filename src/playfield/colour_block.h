// Colour blocks: light ones are pushed in rows, heavy ones one at a time into a
// free cell, locked ones never. Every frame each block in play searches for its
// linked group in its Draw; a group of LinkMinimum or more explodes.
#pragma once

#include "playfield/game_object.h"

inline constexpr int LinkMinimum = 3;

// Points for clearing a group of n blocks: 150 x (n - 1).
int GroupScore(int n);

class TLIGHT_COLORBLOCK : public TGAMEOBJECT {
  public:
    void Init(float x, float y, const std::string& colour) override;
    void Update() override;
    void Draw() override;
    void OnSave() override {}
    void OnUndo(const TGAMEOBJECT_BACKUP&) override {}
    int CanMove(int direction) override;
    int Push(int direction) override;
    void OnStartMove() override {}
    void Destroy() override;
};

class THEAVY_COLORBLOCK : public TGAMEOBJECT {
  public:
    void Init(float x, float y, const std::string& colour) override;
    void Update() override;
    void Draw() override;
    void OnSave() override {}
    void OnUndo(const TGAMEOBJECT_BACKUP&) override {}
    int CanMove(int direction) override;
    int Push(int direction) override;
    void OnStartMove() override {}
    void Destroy() override;
};

class TLOCKED_COLORBLOCK : public TGAMEOBJECT {
  public:
    void Init(float x, float y, const std::string& colour) override;
    void Update() override;
    void Draw() override;
    void OnSave() override {}
    void OnUndo(const TGAMEOBJECT_BACKUP&) override {}
    int CanMove(int) override { return 0; }
    int Push(int) override { return 0; }
    void OnStartMove() override {}
    void Destroy() override;
};
