// The three save slots: one key=value file per player profile, the slot list the
// profile pages show, and the check text that ties a profile's name to its level.
#pragma once

#include <string>
#include <vector>

inline constexpr int SlotCount = 3;

extern int CurrentSlot;                     // slot of the current profile
extern std::vector<std::string> SlotNames;  // "Name" of each slot, as last read
extern std::vector<std::string> SlotInUse;  // "OnUse" of each slot as decimal text; "0" = free
extern int SlotListStale;                   // read the slot list again on Select Player

// The name an emptied slot is listed under.
inline constexpr const char* FreeSlotName = "New Player";

std::string SlotFilePath(int slot);
std::string MakeLevelHash(const std::string& name, int level);
bool CheckLevelHash(const std::string& stored, const std::string& name, int level);
void ReadSlotList();

// The level a profile's slot records as reached. A profile that has finished the
// last level is stored at the last level, so that "OnLevel" always names a level
// that can be built and its check text stays valid.
int StoredLevelFor(int bestLevel);
// Writes "OnLevel" and its "LevelHash" together (one atomic rewrite), so the slot
// passes its check before and after, whatever happens to the process.
void WriteSlotProgress(int slot, int bestLevel);
// Creates a player in the slot: "OnUse", "Name", "OnLevel" 0 and its check text in
// one rewrite.
void WriteNewPlayer(int slot, const std::string& name);
// Empties the slot to its four-line free form, dropping every best score, in one
// rewrite.
void EmptySlot(int slot);
