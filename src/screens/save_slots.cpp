#include "screens/save_slots.h"

#include "app/settings_file.h"
#include "platform/platform.h"
#include "screens/play_state.h"

int CurrentSlot = 0;
std::vector<std::string> SlotNames(SlotCount);
std::vector<std::string> SlotInUse(SlotCount);
int SlotListStale = 1;

namespace {

// The two constants of the check text: level * LevelHashFactor + LevelHashOffset
// leads it. Slot files written with another pair fail the check, so these never
// change once a release has written slots.
constexpr int LevelHashFactor = 7331;
constexpr int LevelHashOffset = 4217;

}  // namespace

std::string SlotFilePath(int slot) {
    return "Media/Players/Slot" + std::to_string(slot) + ".dat";
}

std::string MakeLevelHash(const std::string& name, int level) {
    std::string hash = std::to_string(level * LevelHashFactor + LevelHashOffset);
    for (const char c : name) hash += std::to_string(static_cast<unsigned char>(c));
    return hash;
}

bool CheckLevelHash(const std::string& stored, const std::string& name, int level) {
    return stored == MakeLevelHash(name, level);
}

void ReadSlotList() {
    for (int n = 0; n < SlotCount; ++n) {
        SlotNames[n] = ReadSettingString(SlotFilePath(n), "Name");
        SlotInUse[n] = std::to_string(ReadSettingInt(SlotFilePath(n), "OnUse"));
    }
}

int StoredLevelFor(int bestLevel) {
    return bestLevel < LevelCount ? bestLevel : LevelCount - 1;
}

void WriteSlotProgress(int slot, int bestLevel) {
    const std::string path = SlotFilePath(slot);
    const int level = StoredLevelFor(bestLevel);
    WriteSettings(path, {{"OnLevel", std::to_string(level)},
                         {"LevelHash", MakeLevelHash(ReadSettingString(path, "Name"), level)}});
}

void WriteNewPlayer(int slot, const std::string& name) {
    // "OnLevel" is written too: a free slot whose level is not 0 (a slot file that
    // was missing or edited) would otherwise hold a profile that fails its check.
    WriteSettings(
        SlotFilePath(slot),
        {{"OnUse", "1"}, {"Name", name}, {"OnLevel", "0"}, {"LevelHash", MakeLevelHash(name, 0)}});
}

void EmptySlot(int slot) {
    plat::WriteFileAtomic(SlotFilePath(slot), std::string("OnUse=0\r\nName=") + FreeSlotName +
                                                  "\r\nOnLevel=0\r\nLevelHash=0\r\n");
}
