// Saving anywhere, loading, the autosaves and the rewind: the world is a value, so a save is the world written with
// where it stands in the campaign, a load is that world put back, and going back in time is a world kept a moment
// ago with the ticks since run again.
#include "Game/Game.h"

#include "Character/Boss.h"
#include "Platform/quickcg.h"

#include <cstdio>

// The smart autosave waits for a calm moment: this long without a hit or a spray, this much health, not in a
// level's first seconds, and no more often than this.
static constexpr int kCalmTicks = 3 * kTicksPerSecond;
static constexpr int kCalmHealth = 30;
static constexpr int kSettlingTicks = 10 * kTicksPerSecond;
static constexpr int kAutosaveGapTicks = 60 * kTicksPerSecond;
static constexpr int kBossLastStage = 1; // its last stage before it dies
// Going back runs at about two seconds of play a second held.
static constexpr int kRewindTicksPerTick = 2;

static void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void Game::setCampaignPlace(int level, long ticksBefore)
{
    mCampaignLevel = level;
    mTicksBefore = ticksBefore;
}

void Game::setResume(const SaveGame& save, const std::string& file)
{
    mResume = save;
    mResumeFile = file;
}

long Game::ticksPlayed() const
{
    return mTicksBefore + mLevelEnd.tick;
}

bool Game::loadPending() const
{
    return mPendingLoad.has_value();
}

SaveGame Game::TakePendingLoad(std::string& file)
{
    SaveGame save = std::move(*mPendingLoad);
    mPendingLoad.reset();
    file = mPendingLoadFile;
    return save;
}

bool Game::savesAllowed() const
{
    return !mSavesForbidden && mpPlayback == nullptr && !(mWorld.mpBoss != nullptr && mWorld.mpBoss->isDying());
}

void Game::ForbidSaves()
{
    mSavesForbidden = true;
}

SaveGame Game::Snapshot()
{
    SaveGame save;
    save.version = QUORVANE_VERSION;
    save.start = mLevelStart;
    save.campaignLevel = mCampaignLevel;
    if (mCampaignLevel < 0) save.levelFile = mLevelPath;
    save.ticksPlayed = mTicksBefore + mWorld.mTick;
    save.date = saveDateNow();
    save.seeds = mSeeds.state();
    save.world = mWorld;
    save.world.mAssisted = mWorld.mAssisted || mHelped; // the help goes with the save
    // The picture is the view and the can as the tick left them, drawn small by a renderer of its own that shares
    // the world's pictures, so that the picture of play keeps its size, its art and its threads.
    if (!mThumbnails) {
        mThumbnails = std::make_unique<Renderer>(kSavePictureWidth, kSavePictureHeight);
        Settings oneThread;
        oneThread.view.renderThreads = 1;
        mThumbnails->UseSettings(oneThread);
        mThumbnails->CopyPictures(mRenderer);
    }
    const Player& player = mWorld.mPlayer;
    mThumbnails->Render(mWorld, {player.getPosition(), player.getDirection(), player.getCameraPlane()}, 1.0);
    const FrameBuffer& picture = mThumbnails->buffer();
    save.picture.assign(picture.data(), picture.data() + picture.size());
    for (Uint32& pixel : save.picture) pixel &= 0xFFFFFF;
    save.pictureWidth = picture.width();
    save.pictureHeight = picture.height();
    return save;
}

void Game::SaveTo(const SaveSlot& slot)
{
    mSaveWriter.Write(slot, Snapshot());
}

void Game::WaitForSaves()
{
    mSaveWriter.Wait();
}

bool Game::Load(const SaveGame& save, const std::string& file)
{
    const bool thisLevel = save.start.level == mLevelStart.level && save.start.levelHash == mLevelStart.levelHash &&
                           save.campaignLevel == mCampaignLevel;
    if (!thisLevel) {
        if (mCampaignLevel >= 0 && save.campaignLevel >= 0) { // the campaign goes to the save's level
            mPendingLoad = save;
            mPendingLoadFile = file;
            return true;
        }
        say("Not loaded: " + file + ": a save of " + save.start.level + ", not of this level");
        return false;
    }
    // A demo being recorded leaves the level where it stands and takes it up again from the save's world.
    if (mpRecorder != nullptr) EndDemoLevel(true);
    mWorld = save.world;
    mWorld.setSounds(mSounds);
    mHelped = mHelped || mWorld.mTick > 0;
    mDifficulty = mWorld.mDifficulty;
    GiveHelp(); // the player's help now, whatever the save was played with
    mSeeds.setState(save.seeds);
    mTicksBefore = save.ticksPlayed - save.world.mTick;
    mRewind.Clear();
    mCaptions.Clear();
    mDamageCues.Clear();
    mLastHitTick = mLastSprayTick = mLastAutosaveTick = mWorld.mTick;
    RememberTick();
    setPictureBlend(1.0, 0.0);
    mLoadedNow = true;
    mLevelStart = save.start; // what the level began from, as later saves keep it
    if (mpRecorder != nullptr) {
        BeginDemoLevel(&mWorld);
        mDemoTicks = 0;
    }
    say("Loaded: " + file);
    return true;
}

void Game::QuickLoad()
{
    const SaveSlot quick{SaveSlotKind::Quick, 1};
    const std::string file = saveSlotPath(quick);
    mSaveWriter.Wait(); // a quicksave still being written is the one to load
    const SavedSlot read = readSaveSlot(quick, mSounds);
    if (!read.exists) say("Not loaded: " + file + ": no quicksave yet");
    else if (!read.problem.empty()) say("Not loaded: " + file + ": " + read.problem);
    else Load(read.save, file);
}

void Game::TakeSaveKeys(const ControllerPlay& pad)
{
    // The controller's chords count once per press, as the keys do.
    const bool padSave = pad.quickSave && !mPadSaveHeld, padLoad = pad.quickLoad && !mPadLoadHeld;
    mPadSaveHeld = pad.quickSave;
    mPadLoadHeld = pad.quickLoad;
    // Both keys are asked, so that neither press is left to act later.
    const bool save = mControls.pressed(Action::QuickSave) || padSave;
    const bool load = mControls.pressed(Action::QuickLoad) || padLoad;
    if (!savesAllowed()) return;
    if (save) SaveTo({SaveSlotKind::Quick, 1});
    if (load) QuickLoad();
}

bool calmMoment(const World& world, int lastHitTick, int lastSprayTick)
{
    if (world.mTick < kSettlingTicks || world.mTick - lastHitTick < kCalmTicks) return false;
    if (world.mTick - lastSprayTick < kCalmTicks || world.mPlayer.getHealth() < kCalmHealth) return false;
    return world.mpBoss == nullptr || world.mpBoss->getStage() > kBossLastStage;
}

void Game::AutosaveIfDue()
{
    if (mAutosave != AutosaveMode::Smart || mCampaignLevel < 0 || !savesAllowed()) return;
    if (mWorld.mTick - mLastAutosaveTick < kAutosaveGapTicks || !calmMoment(mWorld, mLastHitTick, mLastSprayTick))
        return;
    SaveTo(nextAutosave());
    mLastAutosaveTick = mWorld.mTick;
}

bool Game::Rewinding(const ControllerPlay& pad) const
{
    return mRewindOn && savesAllowed() && (mControls.held(Action::Rewind) || pad.rewind) && mRewind.ticksKept() > 0;
}

void Game::StepBack()
{
    const int kept = mRewind.ticksKept();
    mHelped = mRewind.StepBack(mWorld, kRewindTicksPerTick) || mHelped;
    mRewoundTicks += kept - mRewind.ticksKept(); // for the demo being recorded
    // The calm of the smart autosave is counted again from where play goes on.
    mLastHitTick = std::min(mLastHitTick, mWorld.mTick);
    mLastSprayTick = std::min(mLastSprayTick, mWorld.mTick);
    mLastAutosaveTick = std::min(mLastAutosaveTick, mWorld.mTick);
}
