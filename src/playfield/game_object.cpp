#include "playfield/game_object.h"

#include <algorithm>

#include "media/sound_bank.h"
#include "media/sprite_bank.h"

std::vector<GameObjectRef> GameObjects;

void TGAMEOBJECT::ClearAll() {
    GameObjects.clear();
}

// The walks below use indices: no object is created during a frame, and an index
// stays valid even if a caller were to add one.
void TGAMEOBJECT::UpdateAll() {
    for (size_t i = 0; i < GameObjects.size(); ++i) GameObjects[i]->Update();
}

void TGAMEOBJECT::DrawAll() {
    for (size_t i = 0; i < GameObjects.size(); ++i) GameObjects[i]->Draw();
}

void TGAMEOBJECT::SaveAll() {
    for (size_t i = 0; i < GameObjects.size(); ++i) GameObjects[i]->Save();
}

void TGAMEOBJECT::UndoAll() {
    for (size_t i = 0; i < GameObjects.size(); ++i) {
        if (GameObjects[i]->Undoable == 1) GameObjects[i]->Undo();
    }
}

void TGAMEOBJECT::Save() {
    if (Undoable == 0) return;
    if (UndoDepth != -1 && UndoHistory.size() >= static_cast<size_t>(UndoDepth)) {
        UndoHistory.pop_back();
    }
    TGAMEOBJECT_BACKUP record;
    record.X = X;
    record.Y = Y;
    record.Moving = Moving;
    record.Direction = Direction;
    // An object caught part-way through a move (the other ladybird started one)
    // is recorded at the cell it is heading for, so an undo always lands on the grid.
    if (Moving == 1 && MoveProgress > 0.0f) {
        const float back = static_cast<float>(TileSize) - MoveProgress;
        if (Direction == DirUp) record.Y = Y - back;
        if (Direction == DirRight) record.X = X + back;
        if (Direction == DirDown) record.Y = Y + back;
        if (Direction == DirLeft) record.X = X - back;
    }
    OnSave();
    UndoHistory.push_front(record);
}

void TGAMEOBJECT::Undo() {
    if (UndoHistory.empty()) return;
    Moving = 0;
    MoveProgress = 0.0f;
    const TGAMEOBJECT_BACKUP record = UndoHistory.front();
    X = record.X;
    Y = record.Y;
    Direction = record.Direction;
    UndoHistory.pop_front();
    OnUndo(record);
}

void TGAMEOBJECT::TryMove(int direction) {
    if (Push(direction) != 0) StartMove(direction);
}

void TGAMEOBJECT::StartMove(int direction) {
    OnStartMove();
    Direction = direction;
    Moving = 1;
}

void TGAMEOBJECT::StepMove() {
    switch (Direction) {
        case DirUp:
            Y -= MoveStep;
            break;
        case DirRight:
            X += MoveStep;
            break;
        case DirDown:
            Y += MoveStep;
            break;
        case DirLeft:
            X -= MoveStep;
            break;
        default:
            break;
    }
    MoveProgress += MoveStep;
    if (MoveProgress >= static_cast<float>(TileSize)) {
        MoveProgress = 0.0f;
        Moving = 0;
    }
}

void TGAMEOBJECT::TargetPoint(float x, float y, int direction, float& tx, float& ty) {
    const auto tile = static_cast<float>(TileSize);
    tx = x;
    ty = y;
    switch (direction) {
        case DirUp:
            ty = y - tile;
            break;
        case DirRight:
            tx = x + tile;
            break;
        case DirDown:
            ty = y + tile;
            break;
        case DirLeft:
            tx = x - tile;
            break;
        default:
            break;
    }
}

GameObjectGroup& TGAMEOBJECT::Link(GameObjectGroup& group) {
    LinkDirection = 0;
    group.insert(group.begin(), this);
    if (Colour == "Neutral") return group;
    const auto tile = static_cast<float>(TileSize);
    for (size_t i = 0; i < GameObjects.size(); ++i) {
        TGAMEOBJECT& s = *GameObjects[i];
        int side = 0;
        if (s.Y == Y - tile && s.X == X) {
            side = 1;
        } else if (s.X == X + tile && s.Y == Y) {
            side = 2;
        } else if (s.Y == Y + tile && s.X == X) {
            side = 3;
        } else if (s.X == X - tile && s.Y == Y) {
            side = 4;
        }
        if (side == 0) continue;
        const bool matches = s.Linkable == 1 && (s.Colour == Colour || s.Colour == "Joker" ||
                                                 s.Colour == LinkColour || LinkColour == "Joker");
        if (!matches) continue;
        // A joker takes the colour it was reached from, even when it is already in
        // the group, so a later step can give it another one.
        if (s.Colour == "Joker") s.LinkColour = Colour;
        LinkDirection = side;
        if (std::find(group.begin(), group.end(), &s) == group.end()) s.Link(group);
    }
    return group;
}

void TGAMEOBJECT::DrawSprite(const std::string& id, float x, float y, int frame) {
    SpriteBank->DrawWithOffset(id, static_cast<int>(x), static_cast<int>(y), frame);
}

void TGAMEOBJECT::PlayEffect(const std::string& id) {
    if (auto sound = SoundBank->Find(id)) sound->Play();
}
