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
    // The objects on the four sides (up, right, down, left), visited in list
    // order as if the whole list were walked.
    const auto tile = static_cast<float>(TileSize);
    IndexList sides[4];
    ObjectsAt(X, Y - tile, sides[0]);
    ObjectsAt(X + tile, Y, sides[1]);
    ObjectsAt(X, Y + tile, sides[2]);
    ObjectsAt(X - tile, Y, sides[3]);
    std::uint32_t next[4] = {0, 0, 0, 0};
    for (;;) {
        int side = 0;
        std::uint32_t first = UINT32_MAX;
        for (int k = 0; k < 4; ++k) {
            if (next[k] < sides[k].Count() && sides[k][next[k]] < first) {
                first = sides[k][next[k]];
                side = k + 1;
            }
        }
        if (side == 0) break;
        ++next[side - 1];
        TGAMEOBJECT& s = *GameObjects[first];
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

// ---------------------------------------------------------------- cell index
namespace {

// Grid points with 0 <= column, row < 64 are indexed by cell; any other
// position (between two cells, parked, outside the grid) is kept sorted.
constexpr int IndexedColumns = 64;
constexpr int IndexedRows = 64;

struct LoosePosition {
    float x, y;
    std::uint32_t index;
    bool operator<(const LoosePosition& o) const {
        if (x != o.x) return x < o.x;
        if (y != o.y) return y < o.y;
        return index < o.index;
    }
};

struct CellIndex {
    std::uint64_t builtAt = UINT64_MAX;
    size_t builtSize = 0;
    std::vector<std::uint32_t> start;  // per cell, into items; one more at the end
    std::vector<std::uint32_t> items;
    std::vector<int> cellOf;
    std::vector<std::uint32_t> fill;
    std::vector<LoosePosition> loose;
} Index;

// The cell of a point that is exactly a grid point in the indexed area.
bool IndexedCell(float x, float y, int& cell) {
    const auto tile = static_cast<float>(TileSize);
    if (!(x >= 0.0f && y >= 0.0f && x < IndexedColumns * tile && y < IndexedRows * tile)) {
        return false;
    }
    const int c = static_cast<int>(x) / TileSize;
    const int r = static_cast<int>(y) / TileSize;
    if (static_cast<float>(c * TileSize) != x || static_cast<float>(r * TileSize) != y) {
        return false;
    }
    cell = c * IndexedRows + r;
    return true;
}

void RebuildIndex() {
    const auto n = static_cast<std::uint32_t>(GameObjects.size());
    Index.start.assign(IndexedColumns * IndexedRows + 1, 0);
    Index.cellOf.resize(n);
    Index.loose.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        const TGAMEOBJECT& object = *GameObjects[i];
        int cell = -1;
        if (IndexedCell(object.X, object.Y, cell)) {
            ++Index.start[cell + 1];
        } else {
            Index.loose.push_back({object.X, object.Y, i});
        }
        Index.cellOf[i] = cell;
    }
    for (size_t c = 1; c < Index.start.size(); ++c) Index.start[c] += Index.start[c - 1];
    Index.items.resize(Index.start.back());
    Index.fill.assign(Index.start.begin(), Index.start.end() - 1);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (Index.cellOf[i] >= 0) Index.items[Index.fill[Index.cellOf[i]]++] = i;
    }
    std::sort(Index.loose.begin(), Index.loose.end());
    Index.builtAt = PlayfieldChanges;
    Index.builtSize = GameObjects.size();
}

}  // namespace

void TGAMEOBJECT::IndexList::Add(std::uint32_t index) {
    if (more_.empty() && size_ < Capacity) {
        items_[size_++] = index;
        return;
    }
    if (more_.empty()) more_.assign(items_, items_ + size_);
    more_.push_back(index);
}

void TGAMEOBJECT::ObjectsAt(float x, float y, IndexList& found) {
    // GameObjects changes only through Create and ClearAll, which count; its size
    // is checked as well in case someone changes it directly.
    if (Index.builtAt != PlayfieldChanges || Index.builtSize != GameObjects.size()) {
        RebuildIndex();
    }
    int cell = 0;
    if (IndexedCell(x, y, cell)) {
        // Only objects standing exactly on this grid point are in its cell.
        for (std::uint32_t k = Index.start[cell]; k < Index.start[cell + 1]; ++k) {
            found.Add(Index.items[k]);
        }
        return;
    }
    const auto from =
        std::lower_bound(Index.loose.begin(), Index.loose.end(), LoosePosition{x, y, 0});
    for (auto it = from; it != Index.loose.end() && it->x == x && it->y == y; ++it) {
        found.Add(it->index);
    }
}

void TGAMEOBJECT::DrawSprite(const std::string& id, float x, float y, int frame) {
    SpriteBank->DrawWithOffset(id, static_cast<int>(x), static_cast<int>(y), frame);
}

void TGAMEOBJECT::PlayEffect(const std::string& id) {
    if (auto sound = SoundBank->Find(id)) sound->Play();
}
