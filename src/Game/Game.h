// One campaign's play: the Game builds a World for each level, runs its ticks from the player's input or a demo's,
// hands each picture to the Renderer, starts the sounds the ticks report and feeds the captions and the cues of
// being hit from them, records and plays back demos, and opens the pause screen through its hook. The campaign
// builds one Game, calls RunGame() once, then Play() once per level. Its members are spread over Game.cpp (the play
// loop, the loading and the design's members, which forward to the world and the picture) and Cues.cpp (what the
// ticks report, turned into sounds, captions and cues).
#pragma once

#include "Cutscene/Cutscene.h"
#include "Game/Captions.h"
#include "Game/ControllerInput.h"
#include "Game/DamageCues.h"
#include "Game/Demo.h"
#include "Game/Rewind.h"
#include "Game/SaveSlots.h"
#include "Game/TickClock.h"
#include "HelperClasses/Assets.h"
#include "Platform/Sound.h"
#include "Render/Renderer.h"
#include "Settings/Controls.h"
#include "Settings/Difficulty.h"
#include "Settings/Settings.h"
#include "World/TickInput.h"
#include "World/World.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Game;

// The story's pace as the player's settings ask, for every scene player.
StoryPace storyPaceOf(const Settings& settings);

// The screen opened over play when a tick asks for it; it returns when play goes on, having set mQuit if the player
// gave up. The menus install it (Menu/Pause.h) as they make a Game; a Game without one (a demo played back, a test)
// simply plays on.
using PauseScreen = void (*)(Game& game);

// How a level played ended: won, left with the skip key (which the design counts as won, though its time counts
// for nothing), lost (the player died, gave up, or a demo's recording ran out before the level did), or a demo's
// playback stopped with Escape.
enum class LevelOutcome { Won, Skipped, Lost, Stopped };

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
    // second, the world between the last two). A level file cut short is not played: a line says so, and mQuit is
    // set.
    void Play(std::string mapName, Songs song);
    // Demos: every level played from now on recorded there (null: none).
    void setDemoRecorder(DemoWriter* writer);
    // The next Play replays that level of a demo instead of reading the player (null: the player plays);
    // timed: every tick drawn, as fast as the machine can.
    void setDemoPlayback(const DemoLevel* level, bool timed);
    const DemoLevelEnd& levelEnd() const; // how the last level played ended: its world's tick, health, ...
    LevelOutcome levelOutcome() const;
    int pace() const; // the world's pace in percent: the player's game speed, or a demo's as it was recorded
    // The same as its demo says it (recorded or played back): the ticks played, those gone back over included,
    // and whether it was left for a save.
    const DemoLevelEnd& demoLevelEnd() const;
    int firstDifferingCheck() const;     // in playback, the first checked tick whose state differed; -1: none
    bool playbackStopped() const;        // the player stopped the playback with Escape
    unsigned long picturesDrawn() const; // in the last level played
    // What a demo's check lines compare: the whole state, or for the first demos the part they hashed.
    std::uint64_t checkHash(int demoFormat) const;
    void setPlayerPos(double posX, double posY);
    int getWidth() const;
    int getHeight() const;
    void setWidth(int width); // the design names these two; nothing in the game calls them
    void setHeight(int height);
    void setDifficulty(Difficulty difficulty); // takes effect as the next level is populated
    Difficulty getDifficulty() const;
    // The player's controls, the picture's settings and the cues' at once, the difficulty as the next level is
    // populated.
    void UseSettings(const Settings& settings);
    const Controls& controls() const;
    Controls& controls();
    void setPauseScreen(PauseScreen screen);

    // Saves (Saving.cpp). Where the game stands in the campaign, which its saves keep: the level's place in it (-1:
    // a level file played alone, which no autosave keeps) and the ticks played in the levels before it.
    void setCampaignPlace(int level, long ticksBefore);
    // The next Play begins from the save's world, read from file, instead of loading its level afresh.
    void setResume(const SaveGame& save, const std::string& file);
    // A load asked for in play of another level than the one played ended Play, for the campaign to go there.
    bool loadPending() const;
    SaveGame TakePendingLoad(std::string& file);
    long ticksPlayed() const;          // in the campaign, to the end of the last level played
    SaveGame Snapshot();               // the game as it stands, with its picture
    void SaveTo(const SaveSlot& slot); // written off the tick's thread, "Saved: <file>" when done
    void WaitForSaves();
    // Loads a save into play: at once when it is of the level played, otherwise by ending Play for the campaign to
    // go there. False, after one line, when it cannot be loaded here.
    bool Load(const SaveGame& save, const std::string& file);
    bool savesAllowed() const; // in play, not in the boss's death, not in a demo played back
    // A level played from the editor is a passing copy of a level being made, which no save could find again.
    void ForbidSaves();

    // The level being played, and its picture.
    World& world();
    const World& world() const;
    Renderer& renderer();
    const Renderer& renderer() const;
    // The sound effects, indexed by Sounds: loaded by LoadSounds and freed with the Game, or another's (a test's),
    // which the Game plays and never frees.
    const std::vector<Mix_Chunk*>& sounds() const;
    void BorrowSounds(const std::vector<Mix_Chunk*>& sounds);
    const std::vector<Mix_Music*>& songs() const; // indexed by Songs

    // The design's members: the loading and the rules forward to the world, the drawing to the picture.
    void LoadMap(std::string mapName);
    void LoadTextures();
    void LoadSounds();
    void LoadEnemies(std::string mapName);
    void InitPlayer();
    void InitBoss(double posX, double posY);
    void Render(); // the view with its sprites (each band of columns drawing both), then DrawUI()
    void DrawSprites();
    void combSort(std::vector<int>& order, std::vector<double>& dist, int amount);
    void DrawUI();
    void DrawCrosshair();
    void PrintHUD();
    void DrawMap();
    // One tick as play runs it: the world's rules, then what they reported played, captioned and cued, and the
    // pause screen opened when the tick asked for it; true when won. The steps alone run the world's step and play
    // what it reported, as a test takes a tick apart.
    bool RunTick(const TickInput& input);
    void UpdateAim();
    void UpdateMovement();
    void UpdateRotation();
    void CheckShoot();
    void CheckHit();
    void CheckPickup();
    bool CheckWin();
    void CheckQuit();
    void CheckPause();
    void CheckBoss();

    // Between two ticks: RememberTick keeps the camera as a tick begins; the picture then shows the world at blend
    // (0: the tick before, 1: the latest, unblended) and the view turned by the pointer's turn no tick has taken.
    void RememberTick();
    void setPictureBlend(double blend, double pointerTurn);
    Camera viewCamera() const; // where the picture is taken from, the plane as the rules hold it
    Vector2<double> drawnPosition(const Object& object) const; // where the picture shows an object
    void DrawPicture(); // the view, the overlays, the HUD and the captions, shown by the next redraw()

    // The captions and the cues of being hit (Cues.cpp).
    const CaptionQueue& captions() const;
    const DamageCues& damageCues() const;
    void Heard(Mix_Chunk* sound); // told of every effect started in play: what is said is captioned
    // The band of captions above the HUD onto the screen, and the red edge of the view on the side of a hit into
    // the frame buffer, as the next picture draws them.
    void DrawCaptions();
    void DrawDamageEdges();

    bool mQuit; // the level ends after this tick and the campaign stops

private:
    std::uint32_t StartLevel(const std::string& mapName); // a new world for the level, seeded and loaded; its seed
    // The demo's side of a level (Game.cpp): a tick played into the recording, with its check when one is due; the
    // level's end, recorded and printed (left: for a save loaded mid-level); its ticks from playback.
    void RecordTick(DemoWriter& recorder);
    void EndDemoLevel(bool left);
    // What the world reported from its from'th event on, as the settings ask: the last tick's, or the loading's.
    void PlayEvents(size_t from = 0);
    void RunStep(void (World::*step)()); // one step alone, and what it reported
    void OpenPauseScreen();              // when the tick asked for it; a give-up there ends the level
    void NoticeHit(const WorldEvent& hit);
    void GiveHelp(); // the aim assist into the world, as the level begins, after a load and a change of settings
    void NoteHelp(); // a level played with the aim assist or below the full pace is one played with help
    void BeginDemoLevel(const World* from); // into the demo being recorded, with the help in force
    void ReportEvent(const ReportWords& words, Vector2<double> place);
    void AdvanceCues(double seconds);
    void FreeSounds();
    PlayPicture Picture() const;
    // Between the pictures of play (Saving.cpp): the save and load keys, the autosave's turn, the rewind.
    void TakeSaveKeys(const ControllerPlay& pad);
    void QuickLoad();
    void AutosaveIfDue();
    bool Rewinding(const ControllerPlay& pad) const;
    void StepBack(); // one tick of holding the rewind key

    World mWorld;
    Renderer mRenderer;
    std::vector<Mix_Chunk*> mSounds; // indexed by Sounds; null entries are silent
    bool mOwnsSounds = true;
    std::vector<Mix_Music*> mSongs; // indexed by Songs
    Difficulty mDifficulty = Difficulty::Normal;
    Controls mControls;
    PauseScreen mpPauseScreen = nullptr;
    Camera mPreviousCamera{{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}; // as the latest tick began
    double mBlend = 1.0;
    double mPointerTurn = 0.0;
    Random mSeeds; // each level's seed, drawn from the run's starting seed
    DemoWriter* mpRecorder = nullptr;
    const DemoLevel* mpPlayback = nullptr;
    bool mTimed = false;
    DemoLevelEnd mLevelEnd;
    DemoLevelEnd mDemoEnd;
    int mDemoTicks = 0;    // the level's ticks in its demo, recorded or played back: every tick played
    int mRewoundTicks = 0; // gone back since the last tick played, for the recording
    LevelOutcome mOutcome = LevelOutcome::Lost;
    int mFirstDifferingCheck = -1;
    bool mPlaybackStopped = false;
    unsigned long mPicturesDrawn = 0;
    int mMaxFps = 60;

    // Saves and the rewind.
    int mCampaignLevel = -1;
    long mTicksBefore = 0;
    std::string mLevelPath;     // the level file being played
    DemoLevelStart mLevelStart; // what it began from
    std::optional<SaveGame> mResume;
    std::string mResumeFile;
    std::optional<SaveGame> mPendingLoad;
    std::string mPendingLoadFile;
    bool mLoadedNow = false; // a load took effect this picture: no tick runs before it is shown
    bool mSavesForbidden = false;
    bool mPadSaveHeld = false, mPadLoadHeld = false;
    SaveWriter mSaveWriter;
    std::unique_ptr<Renderer> mThumbnails; // the view at a save's picture's size, made at the first save
    RewindBuffer mRewind;
    bool mRewindOn = true;
    AutosaveMode mAutosave = AutosaveMode::Smart;
    int mLastHitTick = 0, mLastSprayTick = 0, mLastAutosaveTick = 0;
    // The level was taken up from a save mid-way or gone back in: played with help. The world is told as the level
    // ends (and a save is told at once), never while it is played, so that a demo's checks are the same whether a
    // level was played through or taken up from a save of it.
    bool mHelped = false;

    // The help the player asked for: the rules' aim assist and the world's pace, a demo's own where one plays.
    AimAssist mAimAssist = AimAssist::Off;
    int mGameSpeed = TickClock::kFullPace;

    CaptionMode mCaptionMode = CaptionMode::Off;
    DamageCueMode mDamageCueMode = DamageCueMode::Sound;
    StoryPace mStoryPace;
    CaptionQueue mCaptions;
    DamageCues mDamageCues;
};
