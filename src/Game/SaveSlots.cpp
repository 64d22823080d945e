/*
 * Maps each save slot to a file name, reads slots back, and hands new saves to a background
 * writer. Paths all come from saveSlotPath, so reading, timing, removing and writing a slot agree
 * on its file. Age is judged by the file's modification time, which picks both the autosave to
 * overwrite and the campaign save to continue. In SaveWriter one mutex guards the queue, the busy
 * count and the stop flag, and one condition variable signals every change to them.
 */
#include "Game/SaveSlots.h"

#include "HelperClasses/Translate.h"
#include "Platform/Files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::vector<SaveSlot> saveSlots()
{
    std::vector<SaveSlot> slots;
    for (int number = 1; number <= kOwnSaveSlots; ++number) slots.push_back({SaveSlotKind::Own, number});
    slots.push_back({SaveSlotKind::Quick, 1});
    for (int number = 1; number <= kAutoSaveSlots; ++number) slots.push_back({SaveSlotKind::Auto, number});
    return slots;
}

std::string saveSlotName(const SaveSlot& slot)
{
    switch (slot.kind) {
    case SaveSlotKind::Own: return formatText(tr("Slot %d"), slot.number);
    case SaveSlotKind::Quick: return tr("Quicksave");
    case SaveSlotKind::Auto: return formatText(tr("Autosave %d"), slot.number);
    }
    return "";
}

std::string savesFolder()
{
    const std::string data = playerDataFolder();
    return data.empty() ? "" : data + "/saves";
}

std::string saveSlotPath(const SaveSlot& slot)
{
    const std::string folder = savesFolder();
    if (folder.empty()) return "";
    switch (slot.kind) {
    case SaveSlotKind::Own: return folder + "/slot" + std::to_string(slot.number) + ".save";
    case SaveSlotKind::Quick: return folder + "/quicksave.save";
    case SaveSlotKind::Auto: return folder + "/autosave" + std::to_string(slot.number) + ".save";
    }
    return "";
}

SavedSlot readSaveSlot(const SaveSlot& slot, const std::vector<Mix_Chunk*>& sounds)
{
    SavedSlot read;
    read.slot = slot;
    const std::string path = saveSlotPath(slot);
    std::error_code error;
    // A link to nowhere is a file that stands there too, and says why it cannot be read.
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, error))) return read;
    // Set before the read, so that a file that cannot be read shows as a slot with a problem
    // rather than as an empty one.
    read.exists = true;
    std::string bytes, failure;
    if (!readFileWhole(path, kMaxSaveBytes, bytes, failure)) {
        // Drops the leading path and the two characters ": " after it. This relies on
        // readFileWhole starting its message that way; substr throws if the message is shorter
        // than that.
        read.problem = failure.substr(path.size() + 2);
        return read;
    }
    read.problem = readSaveText(bytes, sounds, read.save);
    return read;
}

// A slot's time as the file's, for the turn of the autosaves and for Continue: the save's own date says only
// seconds, and two saves may fall in one.
static std::filesystem::file_time_type writtenAt(const SaveSlot& slot, bool& found)
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(saveSlotPath(slot), error);
    found = !error;
    return time;
}

// The first slot whose time cannot be read is taken at once, so gaps fill in number order. With
// all three written at 10:05, 10:01 and 10:03, slot 2 is returned; equal times keep the lower
// number.
SaveSlot nextAutosave()
{
    SaveSlot oldest{SaveSlotKind::Auto, 1};
    std::filesystem::file_time_type oldestTime = std::filesystem::file_time_type::max();
    for (int number = 1; number <= kAutoSaveSlots; ++number) {
        const SaveSlot slot{SaveSlotKind::Auto, number};
        bool found = false;
        const auto time = writtenAt(slot, found);
        if (!found) return slot;
        if (time < oldestTime) {
            oldestTime = time;
            oldest = slot;
        }
    }
    return oldest;
}

bool newestCampaignSave(const std::vector<Mix_Chunk*>& sounds, SavedSlot& newest)
{
    bool any = false;
    std::filesystem::file_time_type newestTime = std::filesystem::file_time_type::min();
    for (const SaveSlot& slot : saveSlots()) {
        bool found = false;
        const auto time = writtenAt(slot, found);
        // Times are compared before the file is parsed, so an older save costs no full read.
        // newestTime moves only on a loadable campaign save, so a damaged newer file cannot hide a
        // good older one.
        if (!found || (any && time <= newestTime)) continue;
        SavedSlot read = readSaveSlot(slot, sounds);
        if (!read.exists || !read.problem.empty() || read.save.campaignLevel < 0) continue;
        newest = std::move(read);
        newestTime = time;
        any = true;
    }
    return any;
}

bool removeSaveSlot(const SaveSlot& slot, std::string& failure)
{
    const std::string path = saveSlotPath(slot);
    std::error_code error;
    // Removing a file that is not there sets no error, so an empty slot counts as removed.
    std::filesystem::remove(path, error);
    if (!error) return true;
    failure = path + ": " + error.message();
    return false;
}

void removeAutosaves()
{
    for (int number = 1; number <= kAutoSaveSlots; ++number) {
        std::string failure;
        if (!removeSaveSlot({SaveSlotKind::Auto, number}, failure))
            std::printf("Autosave not removed: %s\n", failure.c_str());
    }
}

//--------------------------------------------------------------------------------------------------------------
// The writer
//--------------------------------------------------------------------------------------------------------------

// One whole line at a time on standard output, which the game's thread writes to as well.
static void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

static void writeSave(const SaveSlot& slot, const SaveGame& save)
{
    const std::string path = saveSlotPath(slot);
    if (path.empty()) {
        say("Not saved: neither XDG_DATA_HOME nor HOME is set");
        return;
    }
    std::string failure;
    const std::string text = saveText(save, failure);
    if (text.empty()) {
        say("Not saved: " + path + ": its picture: " + failure);
        return;
    }
    if (!writeFileAtomically(path, text, failure)) {
        say("Not saved: " + failure);
        return;
    }
    say("Saved: " + path);
}

SaveWriter::SaveWriter() = default;

// The flag is set under the mutex so that the writer cannot miss the wake-up between testing its
// condition and going to sleep. The join then lasts until the queue is drained.
SaveWriter::~SaveWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    if (mThread.joinable()) mThread.join();
}

void SaveWriter::Write(const SaveSlot& slot, SaveGame save)
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The thread starts with the first save. It blocks on the mutex held here until the job is
    // queued.
    if (!mThread.joinable()) {
        try {
            mThread = std::thread(&SaveWriter::_writeSaves, this);
        } catch (const std::system_error& error) { // no thread to spare: the save is written now, on this one
            // The save has not been moved from yet, so it can still be written here, outside the
            // lock.
            lock.unlock();
            say(std::string("Saving without a thread of its own: ") + error.what());
            writeSave(slot, save);
            return;
        }
    }
    mJobs.push_back({slot, std::move(save)});
    lock.unlock();
    mChanged.notify_all();
}

void SaveWriter::Wait()
{
    std::unique_lock<std::mutex> lock(mMutex);
    // An empty queue is not enough: a job leaves it before its file is written, and mBusy covers
    // that time.
    mChanged.wait(lock, [this] { return mJobs.empty() && mBusy == 0; });
}

void SaveWriter::_writeSaves()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mChanged.wait(lock, [this] { return mStopping || !mJobs.empty(); });
        if (mJobs.empty()) return; // stopping, with nothing left to write
        Job job = std::move(mJobs.front());
        mJobs.pop_front();
        ++mBusy;
        // Encoding and disk work run unlocked, so that Write can queue more meanwhile.
        lock.unlock();
        writeSave(job.slot, job.save);
        lock.lock();
        --mBusy;
        mChanged.notify_all();
    }
}
