/*
 * Finds the fewest ladybird moves that clear a level by a breadth-first search over settled
 * positions. Each position is encoded as a key of two bytes per object (its cell, or GoneCell) and
 * stored once in StateStore, whose parallel vectors hold each node's parent, move, controlled
 * ladybird, depth, score and flags. Solve pops nodes from a deque, rebuilds a World from the
 * node's key with Decode, and offers every move of either ladybird through `offer`. A free switch
 * that only lets a pending explosion happen is queued at the front at the same depth, so the deque
 * stays ordered by depth. Goals are recorded as they are offered, and `finish` walks the parent
 * chain back to spell out the replay letters.
 */
#include "solver/solver.h"

#include <ctime>
#include <cstring>
#include <deque>
#include <limits>
#include <vector>

namespace solver {
namespace {

using rules::World;

// Marks the root's parent and "no goal yet"; since node ids are 32-bit, this value can never be a
// real node.
constexpr std::uint32_t NoNode = std::numeric_limits<std::uint32_t>::max();
// Stands for NoCell inside a key, where cells are stored as unsigned 16-bit values.
constexpr std::uint16_t GoneCell = 0xFFFF;
constexpr char DirectionLetters[] = {'U', 'R', 'D', 'L'};
// A node's move: bits 0-1 direction, bit 2 the ladybird that moved; SwitchOnly for a
// switch that lets a pending explosion happen without a move.
constexpr std::uint8_t SwitchOnly = 0x80;
// Every fresh node gets this move until `offer` overwrites it; only the root keeps it, and
// `finish` never reads the root's move.
constexpr std::uint8_t RootMove = 0x40;

// Open-addressing hash set of fixed-size keys; node ids are dense insertion indices into keys_ and
// into the public per-node vectors, which must all grow together.
class StateStore {
  public:
    explicit StateStore(std::size_t keySize) : keySize_(keySize) {
        // 65536 slots, a power of two, so masking with size - 1 replaces a modulo.
        slots_.assign(1u << 16, EmptySlot);
    }

    std::size_t size() const { return parent.size(); }
    const std::uint8_t* Key(std::uint32_t node) const { return &keys_[node * keySize_]; }

    // Returns the node of the key and whether it is new.
    std::pair<std::uint32_t, bool> Insert(const std::uint8_t* key) {
        // Keeps the table at most half full, so probing always ends at an empty slot; e.g.
        // inserting the 32769th node gives 32769 * 2 = 65538 > 65536 and doubles the table first.
        if ((size() + 1) * 2 > slots_.size()) Grow();
        const std::uint64_t hash = Hash(key);
        const std::uint64_t tag = hash & TagMask;
        // The high 32 bits pick the start slot and the low 32 bits are kept as a tag, so memcmp
        // runs only when the tags match.
        std::size_t i = (hash >> 32) & (slots_.size() - 1);
        while (slots_[i] != EmptySlot) {
            if ((slots_[i] & TagMask) == tag) {
                const auto node = static_cast<std::uint32_t>(slots_[i] >> 32);
                if (std::memcmp(Key(node), key, keySize_) == 0) return {node, false};
            }
            i = (i + 1) & (slots_.size() - 1);
        }
        // The new id is the current count; pushing onto every per-node vector keeps all indices
        // aligned with keys_.
        const auto node = static_cast<std::uint32_t>(size());
        slots_[i] = (static_cast<std::uint64_t>(node) << 32) | tag;
        keys_.insert(keys_.end(), key, key + keySize_);
        parent.push_back(NoNode);
        move.push_back(RootMove);
        current.push_back(0);
        depth.push_back(0);
        score.push_back(0);
        expanded.push_back(false);
        stable.push_back(false);
        return {node, true};
    }

    double MemoryMb() const {
        // An estimate per node: key bytes, parent and depth, move and current, score, and one byte
        // for both bit vectors. Capacities are counted, so reserved space counts toward the memory
        // limit.
        const double perNode = keySize_ + sizeof(std::uint32_t) * 2 + 2 + sizeof(int) + 1;
        return (static_cast<double>(keys_.capacity()) + perNode * parent.capacity() +
                8.0 * slots_.size()) /
               (1024.0 * 1024.0);
    }

    std::vector<std::uint32_t> parent;
    std::vector<std::uint8_t> move;
    std::vector<std::uint8_t> current;
    std::vector<std::uint32_t> depth;
    std::vector<int> score;
    // `expanded` is set once a node's successors have been offered, or when it clears the level;
    // `stable` mirrors World::stable for the node's positions.
    std::vector<bool> expanded;
    std::vector<bool> stable;

  private:
    // A slot holds the node in its high half and the low half of the key's hash.
    static constexpr std::uint64_t EmptySlot = ~0ull;
    static constexpr std::uint64_t TagMask = 0xFFFFFFFFull;

    // FNV-1a over the key bytes, then an xorshift-multiply finish so the high half, which chooses
    // the slot, depends on every byte.
    std::uint64_t Hash(const std::uint8_t* key) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::size_t i = 0; i < keySize_; ++i) {
            h ^= key[i];
            h *= 1099511628211ull;
        }
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    }

    // Each slot keeps its node and tag; its new position is recomputed from the stored key,
    // because only the low half of the hash is kept in the slot.
    void Grow() {
        std::vector<std::uint64_t> bigger(slots_.size() * 2, EmptySlot);
        for (std::uint64_t slot : slots_) {
            if (slot == EmptySlot) continue;
            std::size_t i =
                (Hash(Key(static_cast<std::uint32_t>(slot >> 32))) >> 32) & (bigger.size() - 1);
            while (bigger[i] != EmptySlot) i = (i + 1) & (bigger.size() - 1);
            bigger[i] = slot;
        }
        slots_.swap(bigger);
    }

    std::size_t keySize_;
    std::vector<std::uint8_t> keys_;
    std::vector<std::uint64_t> slots_;
};

// Keys hold positions only, so worlds that differ just in controlled ladybird, score or stability
// share a node; those values live in the per-node vectors.
void Encode(const World& w, std::uint8_t* key) {
    for (std::size_t i = 0; i < w.objects.size(); ++i) {
        const std::uint16_t cell = w.objects[i].cell == rules::NoCell
                                       ? GoneCell
                                       : static_cast<std::uint16_t>(w.objects[i].cell);
        std::memcpy(key + 2 * i, &cell, 2);
    }
}

// Fills `w` (a copy of the start) with the positions of `key`.
void Decode(const std::uint8_t* key, World& w) {
    // Clears only the cells still listed in `w.objects`, so `w` must be the world this function
    // last filled (or the start) or stale `at` entries remain.
    for (auto& o : w.objects)
        if (o.cell != rules::NoCell) w.at[o.cell] = rules::NoObject;
    // blocksLeft is recounted from the key; the caller restores current, score and stable.
    w.blocksLeft = 0;
    for (std::size_t i = 0; i < w.objects.size(); ++i) {
        std::uint16_t cell;
        std::memcpy(&cell, key + 2 * i, 2);
        rules::Object& o = w.objects[i];
        o.cell = cell == GoneCell ? rules::NoCell : static_cast<std::int16_t>(cell);
        if (o.cell == rules::NoCell) continue;
        w.at[o.cell] = static_cast<std::uint8_t>(i);
        if (rules::IsBlock(o.kind)) ++w.blocksLeft;
    }
}

// A colour can only go in a group of three or more of that colour and jokers.
bool CanStillClear(const World& w) {
    // E.g. 4 red, 1 blue and 1 joker: total 6, but blue has 1 + 1 = 2 < 3, so the position is
    // dropped. No blocks left counts as clearable.
    int count[rules::ColourCount] = {};
    int total = 0;
    for (const auto& o : w.objects) {
        if (!rules::IsBlock(o.kind) || o.cell == rules::NoCell) continue;
        ++count[o.colour];
        ++total;
    }
    if (total == 0) return true;
    if (total < 3) return false;
    for (int c = 0; c < rules::Joker; ++c)
        if (count[c] > 0 && count[c] + count[rules::Joker] < 3) return false;
    return true;
}

}  // namespace

Result Solve(const World& start, const Options& options) {
    // Processor time, not wall time: the figures should not depend on what else
    // the machine is running.
    const std::clock_t began = std::clock();
    // Uses clock(), which measures processor time.
    auto elapsed = [&] { return static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC; };
    Result result;
    const std::size_t keySize = 2 * start.objects.size();
    StateStore store(keySize);
    std::vector<std::uint8_t> key(keySize);
    Encode(start, key.data());
    {
        // The root is node 0, which is where the queue starts.
        const auto root = store.Insert(key.data()).first;
        store.current[root] = static_cast<std::uint8_t>(start.current);
        store.score[root] = start.score;
    }
    std::deque<std::uint32_t> queue = {0};
    std::uint32_t bestGoal = NoNode;  // best score among the shortest
    std::uint32_t goalDepth = NoNode;
    bool haveBest = false;
    // Scratch worlds reused for every node; `base` must stay the world Decode last filled.
    World base = start, probe = start, next = start;

    // Any goal found is reported as Solved even when a time or memory limit stopped the search.
    auto finish = [&](Outcome outcome) {
        result.outcome = outcome;
        result.states = store.size();
        result.seconds = elapsed();
        result.memoryMb = store.MemoryMb();
        if (bestGoal == NoNode) return result;
        result.outcome = Outcome::Solved;
        result.moves = static_cast<int>(store.depth[bestGoal]);
        result.score = store.score[bestGoal];
        std::vector<std::uint32_t> path;
        // The chain runs from the goal back to the root; the reverse walk below starts at rbegin()
        // + 1 to skip the root.
        for (std::uint32_t n = bestGoal; n != NoNode; n = store.parent[n]) path.push_back(n);
        int current = start.current;
        for (auto it = path.rbegin() + 1; it < path.rend(); ++it) {
            const std::uint8_t m = store.move[*it];
            if (m == SwitchOnly) {
                result.solution += 'S';
                current ^= 1;
                continue;
            }
            // A move by the other ladybird is spelled with an S first: with control on 0, move
            // 0b101 (mover 1, direction 1) gives "SR".
            const int mover = (m >> 2) & 1;
            if (mover != current) result.solution += 'S';
            current = mover;
            result.solution += DirectionLetters[m & 3];
        }
        return result;
    };

    // Offers a successor reached at `depth` with the world `w`.
    auto offer = [&](std::uint32_t from, std::uint8_t move, std::uint32_t depth, const World& w,
                     bool free) {
        if (!CanStillClear(w)) return;
        Encode(w, key.data());
        const auto [node, fresh] = store.Insert(key.data());
        // An existing node is rewritten when reached shallower, or at the same depth with a higher
        // score before it is expanded, so its successors inherit the better score.
        const bool better =
            !fresh &&
            (depth < store.depth[node] ||
             (depth == store.depth[node] && !store.expanded[node] && w.score > store.score[node]));
        if (!fresh && !better) return;
        // Only a shallower arrival needs a new queue entry; an equal-depth improvement keeps the
        // one it has.
        const bool requeue = fresh || depth < store.depth[node];
        store.parent[node] = from;
        store.move[node] = move;
        store.current[node] = static_cast<std::uint8_t>(w.current);
        store.depth[node] = depth;
        store.score[node] = w.score;
        store.stable[node] = w.stable;
        // A cleared level counts toward bestScore whatever its depth; bestGoal keeps the
        // shallowest, then the highest score at that depth.
        if (w.blocksLeft == 0) {
            store.expanded[node] = true;  // the level is complete: nothing follows
            if (!haveBest || w.score > result.bestScore) result.bestScore = w.score;
            haveBest = true;
            if (goalDepth == NoNode || depth < goalDepth) {
                goalDepth = depth;
                bestGoal = node;
            } else if (depth == goalDepth && w.score > store.score[bestGoal]) {
                bestGoal = node;
            }
            return;
        }
        if (!requeue) return;
        // A free step has the same depth as its parent, so it goes to the front; this keeps the
        // deque sorted by depth.
        if (free)
            queue.push_front(node);
        else
            queue.push_back(node);
    };

    std::size_t expansions = 0;
    while (!queue.empty()) {
        const std::uint32_t node = queue.front();
        queue.pop_front();
        // A node may be queued more than once after a shallower arrival; only the first pop
        // expands it.
        if (store.expanded[node]) continue;
        const std::uint32_t depth = store.depth[node];
        // With the deque sorted by depth, popping a node at the goal depth means no shallower goal
        // remains; --explore runs on until the queue empties or a limit stops it.
        if (goalDepth != NoNode && depth >= goalDepth && !options.explore) break;
        store.expanded[node] = true;
        // Limits are checked every 1024 expansions, not on every pop.
        if ((++expansions & 1023) == 0) {
            if (elapsed() > options.timeLimitSeconds) return finish(Outcome::OutOfTime);
            if (store.MemoryMb() > options.memoryLimitMb) return finish(Outcome::OutOfMemory);
        }
        Decode(store.Key(node), base);
        base.current = store.current[node];
        base.score = store.score[node];
        base.stable = store.stable[node];
        // An unknown stability is settled by a trial search on a throwaway copy, so `base` itself
        // is not changed.
        if (!base.stable) {
            probe = base;
            std::vector<int> gone;
            base.stable = !rules::SearchFrame(probe, nullptr, &gone);
        }
        if (!base.stable) {
            // A group left over from the last arrival explodes in the next frame,
            // whatever that frame does; a switch alone gets it for free.
            next = base;
            rules::ApplyMove(next, 'S');
            offer(node, SwitchOnly, depth, next, true);
        }
        for (int mover = 0; mover < 2; ++mover) {
            for (int d = 0; d < 4; ++d) {
                next = base;
                // When stable, control changes without a frame; otherwise a real switch frame runs
                // so the pending group explodes before the move.
                if (mover != base.current) {
                    if (base.stable)
                        next.current = mover;
                    else
                        rules::ApplyMove(next, 'S');
                }
                // A letter that moves no ladybird produces no successor.
                if (!rules::ApplyMove(next, DirectionLetters[d])) continue;
                offer(node, static_cast<std::uint8_t>(d | (mover << 2)), depth + 1, next, false);
            }
        }
    }
    return finish(bestGoal == NoNode ? Outcome::Unsolvable : Outcome::Solved);
}

}  // namespace solver
