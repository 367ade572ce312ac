// Everything that stands on a level is a game object. They live in one list,
// GameObjects, in creation order, which is also the order of updating, drawing
// and of every cell query. There is no grid array: an object knows its own
// pixel position, and the objects of a cell are found by exact comparison.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

inline constexpr int TileSize = 32;
inline constexpr float MoveStep = 2.0f;
inline constexpr int UndoDepth = 15;  // -1 would keep every record
inline constexpr float OffBoardPosition = -5000.0f;
inline constexpr float OffBoardLimit = -1000.0f;

// Move directions.
inline constexpr int DirUp = 0;
inline constexpr int DirRight = 1;
inline constexpr int DirDown = 2;
inline constexpr int DirLeft = 3;

// One saved state of one object. Moving is recorded but never restored.
class TGAMEOBJECT_BACKUP {
  public:
    float X = 0.0f;
    float Y = 0.0f;
    int Moving = 0;
    int Direction = 0;
};

// Counts every change of an object's position and of GameObjects itself, so the
// cell index below knows when it must be rebuilt.
inline std::uint64_t PlayfieldChanges = 0;

// A pixel coordinate of a game object: reads and writes as a float, and counts
// its writes in PlayfieldChanges.
class TCOORD {
  public:
    TCOORD() = default;
    TCOORD(float value) : value_(value) {}  // NOLINT: used as a float
    TCOORD(const TCOORD& other) = default;
    TCOORD& operator=(const TCOORD& other) { return *this = other.value_; }
    TCOORD& operator=(float value) {
        value_ = value;
        ++PlayfieldChanges;
        return *this;
    }
    TCOORD& operator+=(float step) { return *this = value_ + step; }
    TCOORD& operator-=(float step) { return *this = value_ - step; }
    operator float() const { return value_; }  // NOLINT: used as a float

  private:
    float value_ = 0.0f;
};

class TGAMEOBJECT;
using GameObjectRef = std::shared_ptr<TGAMEOBJECT>;
// A group found by Link; the objects stay owned by GameObjects meanwhile.
using GameObjectGroup = std::vector<TGAMEOBJECT*>;

extern std::vector<GameObjectRef> GameObjects;

class TGAMEOBJECT {
  public:
    TGAMEOBJECT() = default;
    TGAMEOBJECT(const TGAMEOBJECT&) = delete;
    TGAMEOBJECT& operator=(const TGAMEOBJECT&) = delete;
    virtual ~TGAMEOBJECT() = default;

    // Creating an object puts it on the level: it is appended to GameObjects.
    template <typename T>
    static std::shared_ptr<T> Create() {
        auto object = std::make_shared<T>();
        GameObjects.push_back(object);
        ++PlayfieldChanges;
        return object;
    }

    std::deque<TGAMEOBJECT_BACKUP> UndoHistory;  // newest at the front
    TCOORD X;
    TCOORD Y;
    int Moving = 0;
    int Direction = 0;
    std::string Kind;
    std::string Colour;
    float MoveProgress = 0.0f;
    int Undoable = 1;
    int LinkDirection = 0;  // 0 none, 1 up, 2 right, 3 down, 4 left
    std::string LinkColour = "Neutral";
    int Linkable = 1;

    virtual void Init(float x, float y, const std::string& colour) = 0;
    static void ClearAll();
    static void UpdateAll();
    virtual void Update() = 0;
    static void DrawAll();
    virtual void Draw() = 0;
    static void SaveAll();
    void Save();
    virtual void OnSave() = 0;
    static void UndoAll();
    void Undo();
    virtual void OnUndo(const TGAMEOBJECT_BACKUP& record) = 0;
    void TryMove(int direction);
    void StartMove(int direction);
    void StepMove();
    virtual int CanMove(int direction) = 0;
    virtual int Push(int direction) = 0;
    virtual void OnStartMove() = 0;
    virtual void Destroy() = 0;
    GameObjectGroup& Link(GameObjectGroup& group);

    // The neighbouring cell's point in a move direction.
    static void TargetPoint(float x, float y, int direction, float& tx, float& ty);

    // Calls visit(object) for every object standing exactly at (x, y), in list
    // order, until visit returns false. The same as walking all of GameObjects
    // and comparing positions, only quicker (see ObjectsAt).
    template <typename Visit>
    static void ForEachAt(float x, float y, Visit&& visit) {
        IndexList found;
        ObjectsAt(x, y, found);
        for (std::uint32_t i = 0; i < found.Count(); ++i) {
            if (!visit(GameObjects[found[i]])) return;
        }
    }

    // Positions in GameObjects, in increasing order; small lists stay on the stack.
    class IndexList {
      public:
        std::uint32_t Count() const {
            return more_.empty() ? size_ : static_cast<std::uint32_t>(more_.size());
        }
        std::uint32_t operator[](std::uint32_t i) const {
            return more_.empty() ? items_[i] : more_[i];
        }
        void Add(std::uint32_t index);

      private:
        static constexpr std::uint32_t Capacity = 16;
        std::uint32_t items_[Capacity];
        std::uint32_t size_ = 0;
        std::vector<std::uint32_t> more_;
    };
    // The objects standing exactly at a point, in list order. An index of the
    // positions, rebuilt whenever a position or GameObjects has changed, gives
    // the same objects in the same order as walking the whole list.
    static void ObjectsAt(float x, float y, IndexList& found);

    // The sprite drawing every object uses: positions truncated to whole pixels,
    // shifted by the playfield view offset.
    static void DrawSprite(const std::string& id, float x, float y, int frame);
    // Plays a sound effect by identifier; nothing when it is not loaded.
    static void PlayEffect(const std::string& id);
};
