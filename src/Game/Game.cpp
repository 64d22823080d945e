#include "Game/Game.h"

#include "Cutscene/Cutscene.h"
#include "Platform/Sound.h"
#include "Platform/FramePacer.h"
#include "Platform/quickcg.h"

#include <cstring>

static constexpr int kStartHealth = 100;
static constexpr int kStartAmmo = 100;
static constexpr int kGameOverAutoSpeed = 2000;

Game::Game(int width, int height)
    : mQuit(false), mPlayer(), mFrameTime(0.0), mScreenWidth(width), mScreenHeight(height), mBuffer(width, height),
      mZBuffer(static_cast<size_t>(mBuffer.width()), 0.0), mPause(false), mMini(false), mNumProjectiles(0),
      mNumEnemies(0), mIsBossLevel(false)
{
    std::memset(mMap, 0, sizeof(mMap));
    mViewWork.resize(mBuffer.width(), mBuffer.height());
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
bool Game::RunFrameRules(int motionX)
{
    UpdateAim();
    UpdateRotation(motionX);
    UpdateMovement();
    CheckShoot();
    CheckHit();
    CheckPickup();
    CheckQuit();
    CheckPause();
    CheckBoss();
    return CheckWin();
}

void Game::Play(std::string mapName, Songs song)
{
    LoadMap(mapName);
    LoadEnemies(mapName);
    // A player who died in the frame that won the last level begins this one alive.
    mPlayer.setHealth(kStartHealth);
    mPlayer.Revive();
    int motionX = 0; // pointer motion of the previous frame: turning input arrives one frame late
    playSong(static_cast<size_t>(song) < mSongs.size() ? mSongs[song] : nullptr);
    mQuit = false;
    double newTime = static_cast<double>(getTicks());
    // Paced: enemy fire and shot flight are counted in frames, so an unlimited loop would make them faster on a
    // faster machine.
    FramePacer pacer;

    while (!mQuit) {
        readKeys();
        if (mControls.pressed(Action::Map)) mMini = !mMini;

        Render();
        DrawCrosshair();
        PrintHUD();
        if (mMini) DrawMap();
        if (mShowFps) DrawFrameRate();

        const double oldTime = newTime;
        newTime = static_cast<double>(getTicks());
        mFrameTime = (newTime - oldTime) / 1000.0;

        readKeys();
        if (RunFrameRules(motionX)) break;
        if (mPlayer.isDead()) {
            CutsceneManager gameOver;
            gameOver.PlayRange(GAMEOVER1, GAMEOVER5, false, "Music/SoundOfDorv.wav", kGameOverAutoSpeed);
            mQuit = true;
        }

        int motionY;
        relativeMouseMotion(motionX, motionY);
        setRelativeMouse(true);
        redraw();
        pacer.Wait();
    }

    mObjects.clear();
    mpBoss = nullptr;
    mNumEnemies = 0;
    mNumProjectiles = 0;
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

void Game::setPauseScreen(PauseScreen screen)
{
    mpPauseScreen = screen;
}

void Game::UseSettings(const Settings& settings)
{
    mDifficulty = settings.difficulty;
    mControls = controlsOf(settings);
    mShowFps = settings.showFps;
    mKeyHints = keyHints(settings.keys);
}
