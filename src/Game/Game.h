// One campaign: the player, the asset tables, the frame and depth buffers, the level grid and the objects of
// the level being played. The campaign builds one Game, calls RunGame() once, then Play() once per level.
// Its members are spread by concern over Game.cpp (the play loop), LoadFunctions.cpp (level and asset
// loading), DrawFunctions.cpp (with ViewColumn.cpp), DrawSprites.cpp and DrawOverlays.cpp (the frame's
// picture) and UpdateFunctions.cpp (the rules of a frame).
#pragma once

#include "Character/Player.h"
#include "Game/FrameBuffer.h"
#include "Game/KeyHints.h"
#include "Game/ViewWork.h"
#include "Settings/Controls.h"
#include "Settings/Settings.h"
#include "Settings/Difficulty.h"
#include "HelperClasses/Assets.h"
#include "HelperClasses/List.h"
#include "HelperClasses/MapTile.h"
#include "Platform/Sound.h"
#include "Objects/Object.h"
#include "Platform/quickcg.h"

#include <string>
#include <vector>

class Boss;
class Enemy;
class Game;

// Where the picture is taken from: the eye, its direction and the camera plane (the view's half width).
struct Camera {
    Vector2<double> pos, dir, plane;
};

// The screen CheckPause opens over play; it returns when play goes on, having set mQuit if the player gave up. The
// rules know it only by this hook: every Game starts with the menus' pause screen (kMenusPauseScreen, defined in
// Menu/Pause.cpp), and a game with none (null) simply plays on.
using PauseScreen = void (*)(Game& game);
extern const PauseScreen kMenusPauseScreen;

class Game {
public:
    Game(int width, int height);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void RunGame(); // load sounds and textures, set up the player
    // Plays one level to its end; mQuit tells how it ended. A level is named as in the game's Maps folder (QV1),
    // or, anywhere else, by the path of its file, which holds a slash.
    void Play(std::string mapName, Songs song);
    void setPlayerPos(double posX, double posY);
    int getWidth() const;
    int getHeight() const;
    void setWidth(int width); // the design names these two; nothing in the game calls them
    void setHeight(int height);
    void setDifficulty(Difficulty difficulty); // takes effect as the next level is populated
    Difficulty getDifficulty() const;
    // The player's controls and the frame counter at once, the difficulty as the next level is populated.
    void UseSettings(const Settings& settings);
    const Controls& controls() const;
    void setPauseScreen(PauseScreen screen);

    // Level and asset loading (LoadFunctions.cpp)
    void LoadMap(std::string mapName);
    void LoadTextures();
    void LoadSounds();
    void LoadEnemies(std::string mapName);
    void InitPlayer();
    void InitBoss(double posX, double posY);

    // The frame's picture (DrawFunctions.cpp: the 3-D view; DrawSprites.cpp; DrawOverlays.cpp)
    void Render();
    void DrawSprites();
    void combSort(std::vector<int>& order, std::vector<double>& dist, int amount);
    void DrawUI();
    void DrawCrosshair();
    void PrintHUD();
    void DrawMap();
    void DrawFrameRate();                                      // counts this frame; shows frames per second, top right
    Camera viewCamera() const;                                 // the camera the picture is drawn from
    Vector2<double> drawnPosition(const Object& object) const; // where the picture shows an object

    // The rules of a frame (UpdateFunctions.cpp), run in their order by RunFrameRules (Game.cpp)
    bool RunFrameRules(int motionX); // one frame's rules after its input is read; true when won
    void UpdateAim(); // marks the enemies under the crosshair, as the camera stands before this frame's turn
    void UpdateMovement();
    void UpdateRotation(int motionX); // the pointer's horizontal motion in the previous frame
    void CheckShoot();
    void CheckHit();
    void CheckPickup(); // markers heal; bottles refill the can while it has room
    bool CheckWin();    // won when nothing but bottles is left, or on the skip key
    void CheckQuit();
    void CheckPause();
    void CheckBoss(); // the boss's own update; removes it when its death is over

    bool mQuit; // the level ends after this frame and the campaign stops
    Player mPlayer;
    double mFrameTime; // seconds the previous frame took
    int mScreenWidth;
    int mScreenHeight;
    std::vector<Uint32> mTextures[kTextureSlots]; // 0xAARRGGBB, indexed by Textures
    std::vector<Uint32> mGuns[kGunTextureSlots];  // indexed by GunTextures
    std::vector<Uint32> mUI;                      // the HUD bar
    std::vector<Uint32> mUIWithoutKeys;           // the HUD bar without the default keys, for rebound ones
    std::vector<Mix_Chunk*> mSounds;              // indexed by Sounds; null entries are silent
    std::vector<Mix_Music*> mSongs;               // indexed by Songs
    FrameBuffer mBuffer;          // the frame being drawn, 0xRRGGBB, [row][column], of the game's width and height
    std::vector<double> mZBuffer; // per column, the distance of the wall drawn there
    bool mPause;
    bool mMini; // the minimap is shown
    mapTile mMap[kMapSize][kMapSize];
    List<Object*> mObjects; // every object of the level but the player; owns them
    int mNumProjectiles;
    int mNumEnemies; // enemies, the boss included, stand at positions 0 .. mNumEnemies - 1
    bool mIsBossLevel;
    // The boss of this level, or null. It is in mObjects too, which owns it; held directly so that no enemy
    // standing before it in the list can ever be taken for it.
    Boss* mpBoss = nullptr;

private:
    Difficulty mDifficulty = Difficulty::Normal;
    Controls mControls;
    PauseScreen mpPauseScreen = kMenusPauseScreen;
    ViewWork mViewWork; // the frame's drawing's working memory, of the buffer's size
    bool mShowFps = false;
    unsigned long mFpsSince = 0; // when the frames being counted began, in ms
    int mFpsFrames = 0;
    int mFpsShown = 0;
    std::vector<KeyHint> mKeyHints; // the keys the HUD writes itself; none while the bar's own are right

    bool writesKeyHints() const;          // the keys are rebound and the bar without the default ones is loaded
    void PlayerFires();                   // the trigger, the gun's cadence and animation, the spray
    void SprayEnemies(int damage);        // the player's shot: every enemy under the crosshair in range
    void EnemiesFire();                   // every enemy whose cadence allows fires one shot
    void AddEnemy(Enemy* enemy);          // at the front of the list, its shots scaled to the difficulty
    void ForgetEnemy(const Enemy* enemy); // counts it out before the list destroys it
};
