#include "Game/Game.h"

#include "Cutscene/Cutscene.h"
#include "Game/InputSampler.h"
#include "Game/TickClock.h"
#include "HelperClasses/PictureSize.h"
#include "Platform/FramePacer.h"
#include "Platform/Sound.h"
#include "Platform/SoundFiles.h"
#include "Platform/quickcg.h"
#include "World/Level.h"

#include <cmath>
#include <iostream>

static constexpr int kStartHealth = 100;
static constexpr int kStartAmmo = 100;
static constexpr int kGameOverAutoSpeed = 2000;
static constexpr unsigned long kSkipWaitMs = 1000;
// Further than any tick walks: a move this long is a jump (a new level, a start set), never blended.
static constexpr double kLongestStep = 0.5;

Game::Game(int width, int height) : mQuit(false), mRenderer(width, height)
{
    mSeeds.Seed(startingSeed());
}

Game::~Game()
{
    FreeSounds();
    for (Mix_Music* song : mSongs) freeSong(song);
}

void Game::FreeSounds()
{
    waitForSoundStarts();
    if (mOwnsSounds)
        for (Mix_Chunk* sound : mSounds) freeSound(sound);
    mSounds.clear();
}

void Game::RunGame()
{
    LoadSounds();
    LoadTextures();
    InitPlayer();
    mWorld.mPlayer.setAmmo(kStartAmmo);
}

void Game::LoadSounds()
{
    FreeSounds();
    mOwnsSounds = true;
    mSounds.assign(kSoundSlots, nullptr);
    bool allSounds = true;
    for (int i = 0; i < kSoundSlots; ++i) {
        if (!refusedSoundFile(kSoundFiles[i])) mSounds[i] = loadSound(kSoundFiles[i]);
        allSounds = allSounds && mSounds[i] != nullptr;
        if (mSounds[i] == nullptr) mSounds[i] = silentSound();
    }
    mWorld.setSounds(mSounds);
    std::cout << (allSounds ? "Sound Chunks Loaded" : "Sound Chunks NOT Loaded") << '\n';

    mSongs.assign(kSongSlots, nullptr);
    bool allSongs = true;
    // The mixer's word on the first song it could not load, taken at once (a later load may clear it), goes on a
    // line of its own before the summary: without a mixer every song fails for the same reason.
    std::string firstError;
    for (int i = 0; i < kSongSlots; ++i) {
        std::string failure;
        mSongs[i] = loadSong(kSongFiles[i], failure);
        if (!failure.empty() && firstError.empty()) firstError = std::string(kSongFiles[i]) + ": " + failure;
        allSongs = allSongs && mSongs[i] != nullptr;
    }
    if (!firstError.empty()) std::cout << firstError << '\n';
    std::cout << (allSongs ? "Music Loaded" : "Music NOT Loaded") << '\n';
}

void Game::BorrowSounds(const std::vector<Mix_Chunk*>& sounds)
{
    FreeSounds();
    mSounds = sounds;
    mOwnsSounds = false;
    mWorld.setSounds(mSounds);
}

const std::vector<Mix_Chunk*>& Game::sounds() const
{
    return mSounds;
}

const std::vector<Mix_Music*>& Game::songs() const
{
    return mSongs;
}

// The tests call this too, so that they run a tick as play does.
bool Game::RunTick(const TickInput& input)
{
    const bool won = mWorld.RunTick(input);
    PlayEvents();
    OpenPauseScreen();
    return won;
}

void Game::OpenPauseScreen()
{
    if (mWorld.mQuit) mQuit = true;
    if (mWorld.mPause && mpPauseScreen != nullptr) {
        const bool quitBefore = mQuit;
        mpPauseScreen(*this);
        if (mQuit && !quitBefore) mWorld.GiveUpInPause();
    }
    mWorld.mPause = false;
}

void Game::RunStep(void (World::*step)())
{
    const size_t before = mWorld.events().size();
    (mWorld.*step)();
    PlayEvents(before);
}

// The help the rules give: the player's, or while a demo plays, what it was recorded with.
void Game::GiveHelp()
{
    mWorld.mAimAssist = mpPlayback != nullptr ? mpPlayback->start.aimAssist : mAimAssist;
    NoteHelp();
}

void Game::NoteHelp()
{
    mHelped = mHelped || mWorld.mAimAssist != AimAssist::Off || pace() != TickClock::kFullPace;
}

int Game::pace() const
{
    return mpPlayback != nullptr ? mpPlayback->start.gameSpeed : mGameSpeed;
}

// A demo's level begins with the help it is played with.
void Game::BeginDemoLevel(const World* from)
{
    DemoLevelStart start = mLevelStart;
    start.aimAssist = mWorld.mAimAssist;
    start.gameSpeed = pace();
    mpRecorder->BeginLevel(start, from);
}

// Where the design carries something from one level into the next, the new world is made from the last one.
std::uint32_t Game::StartLevel(const std::string& mapName)
{
    mCaptions.Clear();
    mDamageCues.Clear();
    mRewind.Clear();
    listenToSounds([this](Mix_Chunk* sound) { Heard(sound); });
    RememberTick(); // the level's first pictures blend nothing from where the last level ended
    setPictureBlend(1.0, 0.0);
    if (mResume) { // the level as it was saved, its generators where they stood
        mWorld = mResume->world;
        mWorld.setSounds(mSounds);
        mHelped = mWorld.mTick > 0; // a save of a level's very start (an autosave as it begins) is only its start
        mDifficulty = mWorld.mDifficulty;
        mSeeds.setState(mResume->seeds);
        mLevelStart = mResume->start;
        mCampaignLevel = mResume->campaignLevel;
        mTicksBefore = mResume->ticksPlayed - mWorld.mTick;
        mLastHitTick = mLastSprayTick = mLastAutosaveTick = mWorld.mTick;
        GiveHelp();
        RememberTick();
        if (!mResumeFile.empty()) std::cout << "Loaded: " << mResumeFile << '\n'; // a demo's world has no file
        return mLevelStart.seed;
    }
    std::uint32_t seed = mSeeds.Next();
    World next = mWorld.NextLevel();
    next.mDifficulty = mDifficulty;
    if (mpPlayback != nullptr) {
        const DemoLevelStart& start = mpPlayback->start;
        seed = start.seed;
        next.mDifficulty = start.difficulty;
        next.mPlayer.setAmmo(start.ammo);
        next.mPlayer.setPosition(start.start.x, start.start.y);
        next.mPlayer.setDirection(start.direction);
        next.mPlayer.setCameraPlane(start.plane);
        next.mMini = start.map;
    }
    mWorld = next;
    mDifficulty = mWorld.mDifficulty;
    GiveHelp();
    mWorld.mRandom.Seed(seed);
    mWorld.LoadMap(mapName);
    mWorld.LoadEnemies(mapName);
    PlayEvents();
    // A player who died in the tick that won the last level begins this one alive, and every level begins with
    // the gun ready, so that a level plays the same however the last one ended.
    Player& player = mWorld.mPlayer;
    player.setHealth(kStartHealth);
    player.Revive();
    if (player.hasGun()) player.getCurrentGun().Reset();
    mLevelStart = {demoLevelName(mapName),
                   levelFileHash(levelFilePath(mapName)),
                   mWorld.mDifficulty,
                   seed,
                   player.getAmmo(),
                   player.getPosition(),
                   player.getDirection(),
                   player.getCameraPlane(),
                   mWorld.mMini};
    mLastHitTick = mLastSprayTick = mLastAutosaveTick = 0;
    mHelped = false;
    RememberTick();
    return seed;
}

PlayPicture Game::Picture() const
{
    PlayPicture picture;
    picture.camera = viewCamera();
    picture.blend = mBlend;
    picture.ticksBefore = mTicksBefore;
    picture.captions = mCaptions.lines(mWorld.mPlayer.getPosition(), mWorld.mPlayer.getDirection());
    if (mDamageCueMode == DamageCueMode::All) {
        picture.edges[static_cast<size_t>(ViewEdge::Top)] = mDamageCues.edgeStrength(Quarter::Front);
        picture.edges[static_cast<size_t>(ViewEdge::Left)] = mDamageCues.edgeStrength(Quarter::Left);
        picture.edges[static_cast<size_t>(ViewEdge::Right)] = mDamageCues.edgeStrength(Quarter::Right);
        picture.edges[static_cast<size_t>(ViewEdge::Bottom)] = mDamageCues.edgeStrength(Quarter::Behind);
    }
    return picture;
}

void Game::DrawPicture()
{
    mRenderer.DrawPlay(mWorld, Picture());
    ++mPicturesDrawn;
}

void Game::Play(std::string mapName, Songs song)
{
    mQuit = false;
    mPendingLoad.reset();
    mLevelPath = levelFilePath(mapName);
    const std::string cut = mResume ? "" : levelFileCut(mLevelPath);
    mOutcome = LevelOutcome::Lost;
    if (!cut.empty()) {
        std::cout << cut << '\n';
        mQuit = true;
        return;
    }
    const bool replaying = mpPlayback != nullptr;
    const bool resumed = mResume.has_value();
    StartLevel(mapName);
    mResume.reset();
    Player& player = mWorld.mPlayer;
    // A demo tells a level from its start, or from the world of the save it was resumed from.
    DemoWriter* const recorder = mpRecorder;
    if (recorder != nullptr) BeginDemoLevel(resumed ? &mWorld : nullptr);
    // A demo's ticks are counted from the level's start, or from the save of a level that begins from one; a save
    // resumed in the playback of a level from its start (as the tests resume one) takes the demo up at its tick.
    mDemoTicks = replaying && mpPlayback->world.empty() ? mWorld.mTick : 0;
    mRewoundTicks = 0;
    size_t nextRewind = 0;
    bool ranOut = false; // of the demo's ticks, in playback
    if (!replaying && !resumed && mCampaignLevel >= 0 && mAutosave != AutosaveMode::Off) SaveTo(nextAutosave());
    if (!mTimed) playSong(static_cast<size_t>(song) < mSongs.size() ? mSongs[song] : nullptr);
    mFirstDifferingCheck = -1;
    mPlaybackStopped = false;
    mPicturesDrawn = 0;
    size_t nextCheck = 0;
    bool won = false;
    NoteHelp(); // the level's start has forgotten the help of the level before
    TickClock clock(getTicks(), pace());
    InputSampler sampler;
    FramePacer pacer(mTimed ? 0 : mMaxFps);

    while (!mQuit && !won) {
        readKeys();
        int motionX = 0, motionY = 0;
        relativeMouseMotion(motionX, motionY);
        setRelativeMouse(true);
        if (replaying && keyPressed(kKeyEscape)) {
            mPlaybackStopped = true;
            break;
        }
        bool rewinding = false;
        if (!replaying) {
            sampler.Sample(mControls, motionX);
            const ControllerPlay pad = controllerPlay(currentControllerState());
            TakeSaveKeys(pad);
            if (mPendingLoad) break; // a save of another level: the campaign goes there
            rewinding = Rewinding(pad);
        }
        int due = mTimed ? 1 : clock.Advance(getTicks());
        if (mLoadedNow) { // the world as it was saved is shown before any tick runs on it, and nothing catches up
            due = 0;
            clock.Restart(getTicks());
            sampler.Forget();
            mLoadedNow = false;
        }
        for (int i = 0; i < due && !mQuit && !won; ++i) {
            RememberTick();
            if (rewinding) { // what the player does meanwhile is not play
                sampler.NextTick(mControls);
                StepBack();
                AdvanceCues(kTickSeconds);
                continue;
            }
            if (replaying) {
                // What the player went back over, as it was recorded, from the worlds kept as they were then.
                const std::vector<DemoRewind>& rewinds = mpPlayback->rewinds;
                while (nextRewind < rewinds.size() && rewinds[nextRewind].at < mDemoTicks) ++nextRewind;
                for (; nextRewind < rewinds.size() && rewinds[nextRewind].at == mDemoTicks; ++nextRewind)
                    mHelped = mRewind.StepBack(mWorld, rewinds[nextRewind].ticks) || mHelped;
                if (mDemoTicks >= static_cast<int>(mpPlayback->ticks.size())) {
                    // The recording ends before the level does: left for a save, or play went another way.
                    ranOut = true;
                    mQuit = true;
                    break;
                }
            }
            mRewind.Keep(mWorld);
            won =
                RunTick(replaying ? mpPlayback->ticks[static_cast<size_t>(mDemoTicks)] : sampler.NextTick(mControls));
            mRewind.Record(mWorld.mInput);
            AdvanceCues(kTickSeconds);
            if (recorder != nullptr) RecordTick(*recorder);
            else ++mDemoTicks;
            // A level resumed from a save begins past the checks of the ticks before it.
            while (replaying && nextCheck < mpPlayback->checks.size() &&
                   mpPlayback->checks[nextCheck].tick < mDemoTicks)
                ++nextCheck;
            if (replaying && nextCheck < mpPlayback->checks.size() &&
                mpPlayback->checks[nextCheck].tick == mDemoTicks) {
                if (mFirstDifferingCheck < 0 && mpPlayback->checks[nextCheck].state != checkHash(mpPlayback->format))
                    mFirstDifferingCheck = mDemoTicks;
                ++nextCheck;
            }
            if (mWorld.mInput.pause) { // the pause screen was open: no catch-up for the time it took, and its
                                       // options may have changed the pace
                clock = TickClock(getTicks(), pace());
                NoteHelp();
                sampler.Forget();
            }
            if (!replaying && !won) AutosaveIfDue();
            if (!won && player.isDead()) {
                if (!replaying) {
                    CutsceneManager gameOver;
                    gameOver.setPace(mStoryPace);
                    gameOver.PlayRange(GAMEOVER1, GAMEOVER5, false, kSongFiles[SoundDorv], kGameOverAutoSpeed);
                }
                mQuit = true;
            }
        }
        if (mQuit || won) break;
        // Above the design's pace a picture shows the world between the last two ticks; at it, the latest tick.
        if (mMaxFps != FramePacer::kDefaultRate && !mTimed)
            setPictureBlend(clock.Blend(), replaying ? 0.0 : sampler.PendingPointerTurn(mControls));
        DrawPicture();
        redraw();
        // At the design's pace each picture waits for its tick, so that every tick is shown once, as it happens.
        if (mMaxFps == FramePacer::kDefaultRate && !mTimed) {
            const unsigned long wait = clock.MsUntilNextTick();
            if (wait > 0) sleep(wait / 1000.0);
        } else {
            pacer.Wait();
        }
    }
    setPictureBlend(1.0, 0.0);

    const bool skipped = won && mWorld.mInput.isPressed(Action::SkipLevel);
    if (mPlaybackStopped) mOutcome = LevelOutcome::Stopped;
    else if (won) mOutcome = skipped ? LevelOutcome::Skipped : LevelOutcome::Won;
    // The skip key's guard: a second in which the picture stands still and nothing the player does counts.
    if (skipped && !replaying) {
        const unsigned long until = getTicks() + kSkipWaitMs;
        while (getTicks() < until && !closeRequested()) {
            DrawPicture();
            redraw();
            sleep(kTickSeconds);
        }
        drainEvents();
    }

    setPictureSize(kPictureWidth, kPictureHeight); // every other screen is laid out on the design's picture
    mLevelEnd = {mWorld.mTick, player.getHealth(), player.getAmmo(), mWorld.mNumEnemies, mWorld.markersLeft()};
    mWorld.mAssisted = mWorld.mAssisted || mHelped; // for the tally, after the demo's last check
    // Left, in playback, when its ticks ran out before the level ended; in the recording, for a save of another.
    if (recorder != nullptr || replaying) EndDemoLevel(replaying ? ranOut : mPendingLoad.has_value());
    listenToSounds(nullptr);
    mWorld.mObjects.clear();
    mWorld.mpBoss = nullptr;
    mWorld.mNumEnemies = 0;
    mWorld.mNumProjectiles = 0;
}

std::uint64_t Game::checkHash(int demoFormat) const
{
    return demoFormat == kFirstDemoFormat ? mWorld.designStateHash() : mWorld.stateHash();
}

void Game::RecordTick(DemoWriter& recorder)
{
    recorder.Rewind(mRewoundTicks);
    mRewoundTicks = 0;
    recorder.Tick(mWorld.mInput);
    if (++mDemoTicks % kDemoCheckTicks == 0) recorder.Check(mDemoTicks, checkHash(kDemoFormat));
}

void Game::EndDemoLevel(bool left)
{
    const Player& player = mWorld.mPlayer;
    mDemoEnd = {mDemoTicks, player.getHealth(), player.getAmmo(), mWorld.mNumEnemies, mWorld.markersLeft(), left};
    if (mpRecorder != nullptr) {
        mpRecorder->Rewind(mRewoundTicks);
        mRewoundTicks = 0;
        mpRecorder->EndLevel(mDemoEnd);
    }
    std::cout << demoEndLine(mLevelStart.level, mDemoEnd) << '\n';
}

//--------------------------------------------------------------------------------------------------------------
// Between two ticks
//--------------------------------------------------------------------------------------------------------------

static Vector2<double> between(const Vector2<double>& from, const Vector2<double>& to, double blend)
{
    return from + blend * (to - from);
}

static Vector2<double> turned(const Vector2<double>& v, double angle)
{
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    return {v.x * cosA - v.y * sinA, v.x * sinA + v.y * cosA};
}

void Game::RememberTick()
{
    const Player& player = mWorld.mPlayer;
    mPreviousCamera = {player.getPosition(), player.getDirection(), player.getCameraPlane()};
}

void Game::setPictureBlend(double blend, double pointerTurn)
{
    mBlend = blend;
    mPointerTurn = pointerTurn;
}

// At the design's pace (blend 1, no pointer turn) exactly the player's camera, so the picture is the tick's.
Camera Game::viewCamera() const
{
    const Player& player = mWorld.mPlayer;
    Camera view{player.getPosition(), player.getDirection(), player.getCameraPlane()};
    if (mBlend < 1.0 && mPreviousCamera.pos.distanceTo(view.pos) <= kLongestStep) {
        view.pos = between(mPreviousCamera.pos, view.pos, mBlend);
        // Under mouse look the view follows the pointer itself, so it is never taken back to the tick before.
        if (!mControls.mouseLook()) {
            const Vector2<double>& before = mPreviousCamera.dir;
            const double angle = std::atan2(before.x * view.dir.y - before.y * view.dir.x,
                                            before.x * view.dir.x + before.y * view.dir.y);
            view.dir = turned(before, mBlend * angle);
            view.plane = turned(mPreviousCamera.plane, mBlend * angle);
        }
    }
    if (mPointerTurn != 0.0) {
        view.dir = turned(view.dir, mPointerTurn);
        view.plane = turned(view.plane, mPointerTurn);
    }
    return view;
}

Vector2<double> Game::drawnPosition(const Object& object) const
{
    return ::drawnPosition(object, mBlend);
}

//--------------------------------------------------------------------------------------------------------------
// The design's members, and the rest of the interface
//--------------------------------------------------------------------------------------------------------------

void Game::LoadMap(std::string mapName)
{
    mWorld.LoadMap(mapName);
}

void Game::LoadTextures()
{
    mRenderer.LoadTextures();
}

void Game::LoadEnemies(std::string mapName)
{
    mWorld.mDifficulty = mDifficulty;
    mWorld.LoadEnemies(mapName);
    PlayEvents();
}

void Game::InitPlayer()
{
    mWorld.InitPlayer();
}

void Game::InitBoss(double posX, double posY)
{
    mWorld.InitBoss(posX, posY);
}

void Game::Render()
{
    mRenderer.Render(mWorld, viewCamera(), mBlend);
}

void Game::DrawSprites()
{
    mRenderer.DrawSprites(mWorld, viewCamera(), mBlend);
}

void Game::combSort(std::vector<int>& order, std::vector<double>& dist, int amount)
{
    Renderer::combSort(order, dist, amount);
}

void Game::DrawUI()
{
    mRenderer.DrawUI(mWorld);
}

void Game::DrawCrosshair()
{
    mRenderer.DrawCrosshair();
}

void Game::PrintHUD()
{
    mRenderer.PrintHUD(mWorld);
}

void Game::DrawMap()
{
    mRenderer.DrawMap(mWorld);
}

void Game::UpdateAim()
{
    RunStep(&World::UpdateAim);
}

void Game::UpdateMovement()
{
    RunStep(&World::UpdateMovement);
}

void Game::UpdateRotation()
{
    RunStep(&World::UpdateRotation);
}

void Game::CheckShoot()
{
    RunStep(&World::CheckShoot);
}

void Game::CheckHit()
{
    RunStep(&World::CheckHit);
}

void Game::CheckPickup()
{
    RunStep(&World::CheckPickup);
}

bool Game::CheckWin()
{
    return mWorld.CheckWin();
}

void Game::CheckQuit()
{
    RunStep(&World::CheckQuit);
    if (mWorld.mQuit) mQuit = true;
}

void Game::CheckPause()
{
    RunStep(&World::CheckPause);
    OpenPauseScreen();
}

void Game::CheckBoss()
{
    RunStep(&World::CheckBoss);
}

void Game::setDemoRecorder(DemoWriter* writer)
{
    // Only the pointer is kept and the destructor does not free it, so the writer must outlive
    // every Play that uses it. Null turns recording off.
    mpRecorder = writer;
}

// Play reads the level throughout, so it must stay alive until Play returns. Without a level,
// timed is ignored and play keeps to the clock.
void Game::setDemoPlayback(const DemoLevel* level, bool timed)
{
    mpPlayback = level;
    mTimed = level != nullptr && timed;
}

const DemoLevelEnd& Game::levelEnd() const
{
    return mLevelEnd;
}

const DemoLevelEnd& Game::demoLevelEnd() const
{
    return mDemoEnd;
}

LevelOutcome Game::levelOutcome() const
{
    return mOutcome;
}

// The tick of the first check that failed in the latest Play, or -1 if none did.
int Game::firstDifferingCheck() const
{
    return mFirstDifferingCheck;
}

bool Game::playbackStopped() const
{
    return mPlaybackStopped;
}

unsigned long Game::picturesDrawn() const
{
    return mPicturesDrawn;
}

void Game::setPlayerPos(double posX, double posY)
{
    mWorld.mPlayer.setPosition(posX, posY);
}

int Game::getWidth() const
{
    return mRenderer.getWidth();
}

int Game::getHeight() const
{
    return mRenderer.getHeight();
}

void Game::setWidth(int width)
{
    mRenderer.setWidth(width);
}

void Game::setHeight(int height)
{
    mRenderer.setHeight(height);
}

void Game::setDifficulty(Difficulty difficulty)
{
    mDifficulty = difficulty;
}

Difficulty Game::getDifficulty() const
{
    return mDifficulty;
}

const Controls& Game::controls() const
{
    return mControls;
}

Controls& Game::controls()
{
    return mControls;
}

void Game::setPauseScreen(PauseScreen screen)
{
    mpPauseScreen = screen;
}

World& Game::world()
{
    return mWorld;
}

const World& Game::world() const
{
    return mWorld;
}

Renderer& Game::renderer()
{
    return mRenderer;
}

const Renderer& Game::renderer() const
{
    return mRenderer;
}

StoryPace storyPaceOf(const Settings& settings)
{
    StoryPace pace;
    pace.waitForKeys = settings.storyWaits;
    // There is no default case: a value outside the enum leaves the typing StoryPace starts with.
    switch (settings.captionSpeed) {
    case CaptionSpeed::Design: pace.typing = CaptionTyping::Design; break;
    case CaptionSpeed::Fast: pace.typing = CaptionTyping::Fast; break;
    case CaptionSpeed::Instant: pace.typing = CaptionTyping::Instant; break;
    }
    return pace;
}

void Game::UseSettings(const Settings& settings)
{
    mRenderer.UseSettings(settings);
    mDifficulty = settings.difficulty;
    mControls = controlsOf(settings);
    mMaxFps = settings.maxFps;
    mAutosave = settings.autosave;
    mRewindOn = settings.rewind;
    mAimAssist = settings.aimAssist;
    mGameSpeed = settings.gameSpeed;
    // Changed on the pause screen: from the next tick on, but in a demo being recorded from the next level, whose
    // start records it.
    if (mpRecorder == nullptr) GiveHelp();
    mCaptionMode = settings.captions;
    mDamageCueMode = settings.damageCues;
    mDamageCues.setReducedFlashes(settings.reducedFlashes);
    mStoryPace = storyPaceOf(settings);
}
