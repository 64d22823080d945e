#include "Game/Game.h"

#include "Cutscene/Cutscene.h"
#include "Game/TickClock.h"
#include "HelperClasses/PictureSize.h"
#include "Objects/Pickup.h"
#include "Platform/FramePacer.h"
#include "Platform/Sound.h"
#include "Platform/quickcg.h"

#include <cstring>
#include <iostream>

static constexpr int kStartHealth = 100;
static constexpr int kStartAmmo = 100;
static constexpr int kGameOverAutoSpeed = 2000;
static constexpr unsigned long kSkipWaitMs = 1000;

Game::Game(int width, int height)
    : mQuit(false), mPlayer(), mFrameTime(kTickSeconds), mScreenWidth(width), mScreenHeight(height),
      mBuffer(width, height), mZBuffer(static_cast<size_t>(mBuffer.width()), 0.0), mPause(false), mMini(false),
      mNumProjectiles(0), mNumEnemies(0), mIsBossLevel(false), mProjection(viewProjection(mView, width, height)),
      mLayout(designLayout(mBuffer.width(), mBuffer.height())), mPool(renderThreadCount(mView))
{
    std::memset(mMap, 0, sizeof(mMap));
    mSeeds.Seed(startingSeed());
    ResizeWork();
}

void Game::ResizeWork()
{
    mViewWork.resize(mBuffer.width(), mBuffer.height(), mPool.threads());
}

void Game::SetPictureSize(int width, int height)
{
    setPictureSize(width, height);
    if (width == mScreenWidth && height == mScreenHeight && mLayout == hudLayout(width, height)) return;
    mScreenWidth = width;
    mScreenHeight = height;
    mBuffer.resize(width, height);
    mZBuffer.assign(static_cast<size_t>(mBuffer.width()), 0.0);
    mProjection = viewProjection(mView, mBuffer.width(), mBuffer.height());
    mLayout = hudLayout(mBuffer.width(), mBuffer.height());
    ResizeWork();
}

void Game::FitPicture()
{
    int outputWidth = 0, outputHeight = 0, maxWidth = 0, maxHeight = 0;
    outputSize(outputWidth, outputHeight);
    largestPicture(maxWidth, maxHeight);
    const ViewSize size = viewPictureSize(mView, outputWidth, outputHeight, maxWidth, maxHeight);
    SetPictureSize(size.width, size.height);
}

void Game::BorrowPicture()
{
    Uint32* const picture = picturePixels();
    if (picture != nullptr && w == mBuffer.width() && h == mBuffer.height()) mBuffer.drawInto(picture, w, h);
    else if (mBuffer.lent()) mBuffer.resize(mBuffer.width(), mBuffer.height()); // the screen's is another size now
}

const HudLayout& Game::layout() const
{
    return mLayout;
}

const HudArt& Game::hudArt() const
{
    return mHudArt;
}

Game::~Game()
{
    waitForSoundStarts();
    for (Mix_Chunk* sound : mSounds) freeSound(sound);
    for (Mix_Music* song : mSongs) freeSong(song);
}

void Game::RunGame()
{
    LoadSounds();
    LoadTextures();
    InitPlayer();
    mPlayer.setAmmo(kStartAmmo);
}

// The tests call this too, so that they run the rules in the game's order.
bool Game::RunTick(const TickInput& input)
{
    mInput = input;
    if (mInput.isPressed(Action::Map)) mMini = !mMini;
    UpdateAim();
    UpdateRotation();
    UpdateMovement();
    CheckShoot();
    CheckHit();
    CheckPickup();
    CheckQuit();
    CheckPause();
    CheckBoss();
    return CheckWin();
}

std::uint32_t Game::StartLevel(const std::string& mapName)
{
    std::uint32_t seed = mSeeds.Next();
    if (mpPlayback != nullptr) {
        const DemoLevelStart& start = mpPlayback->start;
        seed = start.seed;
        mDifficulty = start.difficulty;
        mPlayer.setAmmo(start.ammo);
        mPlayer.setPosition(start.start.x, start.start.y);
        mPlayer.setDirection(start.direction);
        mPlayer.setCameraPlane(start.plane);
        mMini = start.map;
    }
    mRandom.Seed(seed);
    mCaptions.Clear();
    mDamageCues.Clear();
    listenToSounds([this](Mix_Chunk* sound) { Heard(sound); });
    LoadMap(mapName);
    LoadEnemies(mapName);
    RememberTick(); // the level's first pictures blend nothing from where the last level ended
    setPictureBlend(1.0, 0.0);
    return seed;
}

void Game::DrawPicture()
{
    FitPicture(); // the window may have changed its size, or the screen its mode
    Render();
    DrawDamageEdges();
    DrawCrosshair();
    PrintHUD();
    if (mMini) DrawMap();
    if (mShowFps) DrawFrameRate();
    DrawCaptions();
    ++mPicturesDrawn;
}

void Game::Play(std::string mapName, Songs song)
{
    const bool replaying = mpPlayback != nullptr;
    const std::uint32_t seed = StartLevel(mapName);
    // A player who died in the tick that won the last level begins this one alive, and every level begins with
    // the gun ready, so that a level plays the same however the last one ended.
    mPlayer.setHealth(kStartHealth);
    mPlayer.Revive();
    if (mPlayer.hasGun()) mPlayer.getCurrentGun().Reset();
    const std::string levelName = demoLevelName(mapName);
    if (mpRecorder != nullptr) {
        mpRecorder->BeginLevel({levelName, levelFileHash(levelFilePath(mapName)), mDifficulty, seed, mPlayer.getAmmo(),
                                mPlayer.getPosition(), mPlayer.getDirection(), mPlayer.getCameraPlane(), mMini});
    }
    if (!mTimed) playSong(static_cast<size_t>(song) < mSongs.size() ? mSongs[song] : nullptr);
    mQuit = false;
    mFrameTime = kTickSeconds;
    mFirstDifferingCheck = -1;
    mPlaybackStopped = false;
    mPicturesDrawn = 0;
    int tick = 0;
    size_t nextCheck = 0;
    bool won = false;
    TickClock clock(getTicks());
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
        if (!replaying) sampler.Sample(mControls, motionX);
        const int due = mTimed ? 1 : clock.Advance(getTicks());
        for (int i = 0; i < due && !mQuit && !won; ++i) {
            if (replaying && tick >= static_cast<int>(mpPlayback->ticks.size())) {
                mQuit = true; // the recording ends before the level does: play went another way
                break;
            }
            RememberTick();
            won = RunTick(replaying ? mpPlayback->ticks[static_cast<size_t>(tick)] : sampler.NextTick(mControls));
            ++tick;
            AdvanceCues(kTickSeconds);
            if (mpRecorder != nullptr) {
                mpRecorder->Tick(mInput);
                if (tick % kDemoCheckTicks == 0) mpRecorder->Check(tick, stateHash());
            }
            if (replaying && nextCheck < mpPlayback->checks.size() && mpPlayback->checks[nextCheck].tick == tick) {
                if (mFirstDifferingCheck < 0 && mpPlayback->checks[nextCheck].state != stateHash())
                    mFirstDifferingCheck = tick;
                ++nextCheck;
            }
            if (mInput.pause) { // the pause screen was open: no catch-up for the time it took
                clock.Restart(getTicks());
                sampler.Forget();
            }
            if (!won && mPlayer.isDead()) {
                if (!replaying) {
                    CutsceneManager gameOver;
                    gameOver.setPace(mStoryPace);
                    gameOver.PlayRange(GAMEOVER1, GAMEOVER5, false, "Music/SoundOfDorv.wav", kGameOverAutoSpeed);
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

    // The skip key's guard: a second in which the picture stands still and nothing the player does counts.
    if (won && mInput.isPressed(Action::SkipLevel) && !replaying) {
        const unsigned long until = getTicks() + kSkipWaitMs;
        while (getTicks() < until && !closeRequested()) {
            DrawPicture();
            redraw();
            sleep(kTickSeconds);
        }
        drainEvents();
    }

    setPictureSize(kPictureWidth, kPictureHeight); // every other screen is laid out on the design's picture
    mLevelEnd = {tick, mPlayer.getHealth(), mPlayer.getAmmo(), mNumEnemies, markersLeft()};
    if (mpRecorder != nullptr) mpRecorder->EndLevel(mLevelEnd);
    if (mpRecorder != nullptr || replaying) std::cout << demoEndLine(levelName, mLevelEnd) << '\n';
    listenToSounds(nullptr);
    mObjects.clear();
    mpBoss = nullptr;
    mNumEnemies = 0;
    mNumProjectiles = 0;
}

int Game::markersLeft() const
{
    int count = 0;
    for (Node<Object*>* node = mObjects.getHead(); node != nullptr; node = node->getNext())
        if (dynamic_cast<const Pickup*>(node->getData()) != nullptr) ++count;
    return count;
}

// Everything a tick changes that a player could see go differently: where he is and looks, what he has, what is
// left of the level and where every object stands.
std::uint64_t Game::stateHash() const
{
    const Vector2<double> pos = mPlayer.getPosition(), dir = mPlayer.getDirection();
    const double reals[] = {pos.x, pos.y, dir.x, dir.y};
    const int counts[] = {mPlayer.getHealth(), mPlayer.getAmmo(), mNumEnemies, mNumProjectiles, mObjects.size()};
    std::uint64_t hash = demoHash(reals, sizeof(reals));
    hash = demoHash(counts, sizeof(counts), hash);
    for (Node<Object*>* node = mObjects.getHead(); node != nullptr; node = node->getNext()) {
        const Vector2<double> where = node->getData()->getPosition();
        const double place[] = {where.x, where.y};
        hash = demoHash(place, sizeof(place), hash);
    }
    return hash;
}

void Game::setDemoRecorder(DemoWriter* writer)
{
    mpRecorder = writer;
}

void Game::setDemoPlayback(const DemoLevel* level, bool timed)
{
    mpPlayback = level;
    mTimed = level != nullptr && timed;
}

const DemoLevelEnd& Game::levelEnd() const
{
    return mLevelEnd;
}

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
    mPlayer.setPosition(posX, posY);
}

int Game::getWidth() const
{
    return mScreenWidth;
}

int Game::getHeight() const
{
    return mScreenHeight;
}

void Game::setWidth(int width)
{
    mScreenWidth = width;
}

void Game::setHeight(int height)
{
    mScreenHeight = height;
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

StoryPace storyPaceOf(const Settings& settings)
{
    StoryPace pace;
    pace.waitForKeys = settings.storyWaits;
    switch (settings.captionSpeed) {
    case CaptionSpeed::Design: pace.typing = CaptionTyping::Design; break;
    case CaptionSpeed::Fast: pace.typing = CaptionTyping::Fast; break;
    case CaptionSpeed::Instant: pace.typing = CaptionTyping::Instant; break;
    }
    return pace;
}

void Game::UseSettings(const Settings& settings)
{
    mView = settings.view;
    mProjection = viewProjection(mView, mBuffer.width(), mBuffer.height());
    mPool.Resize(renderThreadCount(mView));
    ResizeWork();
    mDifficulty = settings.difficulty;
    mControls = controlsOf(settings);
    mShowFps = settings.showFps;
    mMaxFps = settings.maxFps;
    mCaptionMode = settings.captions;
    mLargeCaptions = settings.largeCaptions;
    mDamageCueMode = settings.damageCues;
    mStoryPace = storyPaceOf(settings);
    mCrosshair = settings.crosshair;
    mCrosshairColor = settings.crosshairColor;
    mDetailedMap = settings.detailedMap;
    mKeyHints = keyHints(settings.keys);
}
