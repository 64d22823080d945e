// Where saves are kept: one file a slot in playerDataFolder()/saves (eight slots of the player's, the quicksave,
// and three autosaves that take turns), each read for the slots screen and Continue, and written on a thread of
// their own so that no tick waits for the disk.
#pragma once

#include "Game/SaveFile.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class SaveSlotKind { Own, Quick, Auto };
inline constexpr int kOwnSaveSlots = 8;
inline constexpr int kAutoSaveSlots = 3;

struct SaveSlot {
    SaveSlotKind kind = SaveSlotKind::Own;
    int number = 1; // 1 to kOwnSaveSlots or kAutoSaveSlots; 1 for the quicksave
    bool operator==(const SaveSlot&) const = default;
};

std::vector<SaveSlot> saveSlots(); // as the slots screen lists them: the player's, the quicksave, the autosaves
std::string saveSlotName(const SaveSlot& slot); // "Slot 3", "Quicksave", "Autosave 2", in the player's language
std::string savesFolder();                      // playerDataFolder()/saves; "" when no folder is known
std::string saveSlotPath(const SaveSlot& slot); // its file there; "" when no folder is known

// A slot as the slots screen and Continue see it.
struct SavedSlot {
    SaveSlot slot;
    bool exists = false; // a file stands there
    std::string problem; // why it cannot be loaded; "" when it can
    SaveGame save;       // what it holds, when it can be loaded
};
// Reads a slot's file, bounded, refusing what is no regular file; its world's sounds as handles of the table.
SavedSlot readSaveSlot(const SaveSlot& slot, const std::vector<Mix_Chunk*>& sounds);
// The autosave to write next: an empty one, else the one written longest ago.
SaveSlot nextAutosave();
// The newest save of the campaign that can be loaded, of every slot; false when there is none.
bool newestCampaignSave(const std::vector<Mix_Chunk*>& sounds, SavedSlot& newest);
void removeAutosaves(); // the campaign was won: its autosaves are of no more use
// A calm moment of play, when the smart autosave may save: no hit and no spray for the last 3 seconds (by the ticks
// of the last of each), health at least 30, past the level's first 10 seconds, and the boss not in its last stage.
bool calmMoment(const World& world, int lastHitTick, int lastSprayTick);
bool removeSaveSlot(const SaveSlot& slot, std::string& failure);

// Writes saves one after another on a thread of its own: each whole or not at all, with "Saved: <file>" on
// standard output, or one line saying why it was not.
class SaveWriter {
public:
    SaveWriter();
    ~SaveWriter(); // writes what is waiting first
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Write(const SaveSlot& slot, SaveGame save); // the picture is encoded on the writer's thread too
    void Wait();                                     // until every save asked for is written or refused

private:
    struct Job {
        SaveSlot slot;
        SaveGame save;
    };
    void _writeSaves();

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<Job> mJobs;
    int mBusy = 0; // jobs taken but not finished
    bool mStopping = false;
    std::thread mThread;
};
