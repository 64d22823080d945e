// One campaign: the player, the asset tables, the frame and depth buffers, the level grid and the objects of
// the level being played. The campaign builds one Game, calls RunGame() once, then Play() once per level.
// Its members are spread by concern over Game.cpp (the play loop), LoadFunctions.cpp (level and asset
// loading), DrawFunctions.cpp (with ViewColumn.cpp), DrawSprites.cpp and DrawOverlays.cpp (the frame's
// picture), UpdateFunctions.cpp (the rules of a frame) and Cues.cpp (the captions and the cues of being hit).
#pragma once

#include "Character/Player.h"
#include "Cutscene/Cutscene.h"
#include "Game/Captions.h"
#include "Game/DamageCues.h"
#include "Game/Demo.h"
#include "Game/FrameBuffer.h"
#include "Game/HudArt.h"
#include "Game/HudLayout.h"
#include "Game/KeyHints.h"
#include "Game/TickInput.h"
#include "Game/ViewWork.h"
#include "Settings/Controls.h"
#include "Settings/Settings.h"
#include "Settings/Difficulty.h"
#include "HelperClasses/Assets.h"
#include "HelperClasses/List.h"
#include "HelperClasses/MapTile.h"
#include "HelperClasses/Random.h"
#include "HelperClasses/ViewShape.h"
#include "HelperClasses/WorkerPool.h"
#include "Platform/Sound.h"
#include "Objects/Object.h"
#include "Platform/quickcg.h"

#include <cstdint>
#include <string>
#include <vector>

class Boss;
class Enemy;
class Game;

// The story's pace as the player's settings ask, for every scene player.
StoryPace storyPaceOf(const Settings& settings);

// Where the picture is taken from: the eye, its direction and the camera plane (the view's half width).
struct Camera {
    Vector2<double> pos, dir, plane;
};

// The screen CheckPause opens over play; it returns when play goes on, having set mQuit if the player gave up. The
// rules know it only by this hook: every Game starts with the menus' pause screen (kMenusPauseScreen, defined in
// Menu/Pause.cpp), and a game with none (null) simply plays on.
using PauseScreen = void (*)(Game& game);
extern const PauseScreen kMenusPauseScreen;

// The file of a level named as Play names it.
std::string levelFilePath(const std::string& mapName);
// How a demo names a level: a campaign level by its name (QV1), any other by its file's name (Arena.txt).
std::string demoLevelName(const std::string& mapName);

class Game {
public:
    Game(int width, int height);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void RunGame(); // load sounds and textures, set up the player
    // Plays one level to its end; mQuit tells how it ended. A level is named as in the game's Maps folder (QV1),
    // or, anywhere else, by the path of its file, which holds a slash. The rules run in ticks of 1/60 s, as many
    // as the clock says are due before each picture; the picture shows the latest tick (or, above 60 pictures a
    // second, the world between the last two).
    void Play(std::string mapName, Songs song);
    // Demos: every level played from now on recorded there (null: none).
    void setDemoRecorder(DemoWriter* writer);
    // The next Play replays that level of a demo instead of reading the player (null: the player plays);
    // timed: every tick drawn, as fast as the machine can.
    void setDemoPlayback(const DemoLevel* level, bool timed);
    const DemoLevelEnd& levelEnd() const; // how the last level played ended, as a demo records it
    int firstDifferingCheck() const;      // in playback, the first checked tick whose state differed; -1: none
    bool playbackStopped() const;         // the player stopped the playback with Escape
    unsigned long picturesDrawn() const;  // in the last level played
    std::uint64_t stateHash() const;      // what a demo's check lines compare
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
    Controls& controls();
    void setPauseScreen(PauseScreen screen);

    // Level and asset loading (LoadFunctions.cpp)
    void LoadMap(std::string mapName);
    void LoadTextures();
    void LoadSounds();
    void LoadEnemies(std::string mapName);
    void InitPlayer();
    void InitBoss(double posX, double posY);

    // The frame's picture (DrawFunctions.cpp: the 3-D view; DrawSprites.cpp; DrawOverlays.cpp)
    void Render();      // the view with its sprites (each band of columns drawing both), then DrawUI()
    void DrawSprites(); // the sprites alone over the view drawn, as Render draws them
    void combSort(std::vector<int>& order, std::vector<double>& dist, int amount);
    void DrawUI();
    void DrawCrosshair();
    void PrintHUD();
    void DrawMap();
    void DrawFrameRate();         // counts this frame; shows frames per second, top right
    Camera viewCamera() const;    // where the picture is taken from, the plane as the rules hold it
    Camera drawingCamera() const; // the same with the plane as wide as the view is drawn
    // The picture at another size: the world drawn that large, the HUD laid out for it, the view projected for its
    // shape; the screen's picture made that size too. The size the Game was made with has the design's layout.
    void SetPictureSize(int width, int height);
    // In play, each picture: the size the view settings ask of the window or the screen as it is now.
    void FitPicture();
    const HudLayout& layout() const;
    const HudArt& hudArt() const; // the bar, its sides and the gun at the layout's scale
    // The captions and the hurt edge (Cues.cpp): the band of captions above the HUD, onto the screen; the red edge
    // of the view on the side of a hit, into the frame buffer before it is shown.
    void DrawCaptions();
    void DrawDamageEdges();
    const CaptionQueue& captions() const;
    void Heard(Mix_Chunk* sound); // told of every effect started in play: what is said is captioned
    const DamageCues& damageCues() const;
    Vector2<double> drawnPosition(const Object& object) const; // where the picture shows an object
    // Between two ticks: RememberTick keeps the camera as a tick begins; the picture then shows the world at blend
    // (0: the tick before, 1: the latest, unblended) and the view turned by the pointer's turn no tick has taken.
    void RememberTick();
    void setPictureBlend(double blend, double pointerTurn);

    // The rules of a tick (UpdateFunctions.cpp), run in their order by RunTick (Game.cpp), each reading mInput
    bool RunTick(const TickInput& input); // one tick's rules; true when won
    void UpdateAim(); // marks the enemies under the crosshair, as the camera stands before this tick's turn
    void UpdateMovement();
    void UpdateRotation();
    void CheckShoot();
    void CheckHit();
    void CheckPickup(); // markers heal; bottles refill the can while it has room
    bool CheckWin();    // won when nothing but bottles is left, or on the skip key
    void CheckQuit();
    void CheckPause(); // opens the pause screen for a pause request; notes in mInput a give-up there
    void CheckBoss();  // the boss's own update; removes it when its death is over

    bool mQuit; // the level ends after this frame and the campaign stops
    Player mPlayer;
    double mFrameTime; // seconds a tick of the rules stands for: always kTickSeconds in play
    TickInput mInput;  // what the player asks for in the tick being run
    Random mRandom;    // the level's chance: the markers' looks, the quips, the boss's faces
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
    ViewSettings mView;
    ViewProjection mProjection{1.0, 0.0};
    HudLayout mLayout;
    HudArt mHudArt{LoadedHudArt{mUI, mUIWithoutKeys, mGuns}};
    WorkerPool mPool; // the threads that draw the world's bands of columns
    bool mShowFps = false;
    int mMaxFps = 60;
    Camera mPreviousCamera{{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}; // as the latest tick began
    double mBlend = 1.0;
    double mPointerTurn = 0.0;
    Random mSeeds; // each level's seed, drawn from the run's starting seed
    DemoWriter* mpRecorder = nullptr;
    const DemoLevel* mpPlayback = nullptr;
    bool mTimed = false;
    DemoLevelEnd mLevelEnd;
    int mFirstDifferingCheck = -1;
    bool mPlaybackStopped = false;
    unsigned long mPicturesDrawn = 0;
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
    void DrawPicture();                   // the view, the overlays and the HUD, shown by redraw()
    // The frame is drawn straight into the screen's picture when that has the frame's size, and into the Game's
    // own memory (copied to the screen by DrawCrosshair) when it has not.
    void BorrowPicture();
    void ResizeWork();   // the drawing's working memory for the picture's size and the threads
    bool PlaceSprites(); // the frame's sprites placed, farthest first, for the bands to draw; false when none shows
    void DrawSpritesInBand(int band, int worker);         // the placed sprites over that band of columns
    int DrawingHelpers() const;                           // the pool's threads a frame of this size is worth waking
    std::uint32_t StartLevel(const std::string& mapName); // seeds the level and loads it; its seed
    int markersLeft() const;

    // What play tells the captions and the cues (Cues.cpp). The rules call these where a thing happens, with where
    // it happens; what becomes of it is the settings' business alone.
    void NoticeShot(const Enemy& enemy);
    void NoticeSprayed(const Enemy& enemy); // hurt, or killed when it is dead
    void NoticePickup(const Object& object);
    void NoticeEmptySpray();
    void NoticeHit(Vector2<double> from, int damage);
    void AdvanceCues(double seconds);
    void ReportEvent(const std::string& words, Vector2<double> place);

    CaptionMode mCaptionMode = CaptionMode::Off;
    bool mLargeCaptions = false;
    DamageCueMode mDamageCueMode = DamageCueMode::Sound;
    StoryPace mStoryPace;
    CrosshairLook mCrosshair = CrosshairLook::Design;
    CrosshairColor mCrosshairColor = CrosshairColor::Red;
    bool mDetailedMap = false;
    CaptionQueue mCaptions;
    DamageCues mDamageCues;
    bool mSprayHeld = false; // the trigger was held in the frame before: an empty can is reported once per press
};
