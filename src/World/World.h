// A level's state and its rules, apart from its picture and its sound: the grid, the objects, the player with his
// gun, the boss, the counts, the level's generator, the tick count and every timer. A World is a value: a copy is
// another world (its objects copied deep, nothing shared), two compare equal field by field, and one is written to
// text and read back exactly. Its rules run a tick at a time from a TickInput and report what the senses should get
// of it as events (World/WorldEvent.h), which the Game turns into sounds, captions and cues: the rules start no
// sound and no thread, and never read a picture, so that a world runs many ticks at once without a screen or a
// mixer. Its members are spread by concern over World.cpp (the value and the tick), LoadFunctions.cpp (the level
// and what stands in it), UpdateFunctions.cpp (the steps of a tick) and WorldText.cpp (the world as text).
#pragma once

#include "Character/Player.h"
#include "HelperClasses/List.h"
#include "HelperClasses/MapTile.h"
#include "HelperClasses/Random.h"
#include "Objects/Object.h"
#include "Platform/SoundHandle.h"
#include "Settings/Difficulty.h"
#include "World/Level.h"
#include "World/TickInput.h"
#include "World/WorldEvent.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class Boss;
class Enemy;

class World {
public:
    World();
    World(const World& other);
    World& operator=(const World& other);
    ~World() = default;
    bool operator==(const World& other) const; // every field, the reals by their bits

    // The world the next level begins from: what the design carries from one level into the next (the grid, which
    // a short level file does not wholly overwrite, and the player with what he carries), the minimap, the
    // difficulty and the sound handles; nothing of this level's objects, counts or timers.
    World NextLevel() const;
    // The mixer's handles the rules hand on in their events, indexed by Sounds: not owned, not part of the state.
    void setSounds(const std::vector<Mix_Chunk*>& sounds);
    const std::vector<Mix_Chunk*>& sounds() const;

    // The level and what stands in it (LoadFunctions.cpp). A level file that cannot be read leaves the grid as it
    // was, with a line saying why.
    void LoadMap(std::string mapName);
    void LoadEnemies(std::string mapName); // whatever the last level left is gone first
    // What LoadEnemies places, without its line: cells that place nothing the game knows are reported under that
    // file's name, or not at all for "" (a level being edited, drawn as it stands).
    void PlaceObjects(const std::string& reportAs);
    void InitPlayer();
    void InitBoss(double posX, double posY);
    // The player turned to face that way as a level file asks, his camera plane of the design's width with him.
    void FacePlayer(Facing facing);

    // One tick's rules, every step in its order, reading input; true when the level is won. The events of the
    // tick are in events() afterwards.
    bool RunTick(const TickInput& input);
    // The steps (UpdateFunctions.cpp), each reading mInput.
    void UpdateAim(); // marks the enemies under the crosshair, as the camera stands before this tick's turn
    void UpdateMovement();
    void UpdateRotation();
    void CheckShoot();
    void CheckHit();
    void CheckPickup(); // markers heal; bottles refill the can while it has room
    bool CheckWin();    // won when nothing but bottles is left, or on the skip key
    void CheckQuit();
    void CheckPause(); // notes a pause request in mPause, and a give-up on the pause screen as a quit
    void CheckBoss();  // the boss's own update; removes it when its death is over
    // The pause screen opened after this tick was left by giving up: noted in the tick's input, so that a demo
    // replays it without the screen, and the level ends.
    void GiveUpInPause();

    // What the last tick (or the level's loading) made happen, in order.
    const std::vector<WorldEvent>& events() const;
    int markersLeft() const;
    // What a demo's check lines compare: stateHash covers every field; designStateHash only where the player is and
    // looks, what he has, the counts and where every object stands, as the first demos were checked.
    std::uint64_t stateHash() const;
    std::uint64_t designStateHash() const;

    // The world as text (WorldText.cpp): a line for the state's own fields, one per row of the grid, the player's,
    // and one per object, every real as a hexadecimal float, so that Read gives back an equal world. Read keeps this
    // world's sound handles and leaves it untouched when the text is not a whole world: then it says what is wrong
    // ("line 12: expected health"), otherwise "".
    void Write(std::ostream& out) const;
    std::string Read(std::istream& in);

    // The state, under the design's names.
    bool mQuit = false; // the level ends after this tick and the campaign stops
    Player mPlayer;
    double mFrameTime;   // seconds a tick of the rules stands for: always kTickSeconds
    TickInput mInput;    // what the player asks for in the tick being run
    Random mRandom;      // the level's chance: the markers' looks, the quips, the boss's faces
    bool mPause = false; // the tick asked for the pause screen, which the Game opens after it
    bool mMini = false;  // the minimap is shown
    mapTile mMap[kMapSize][kMapSize];
    List<Object*> mObjects; // every object of the level but the player; owns them
    int mNumProjectiles = 0;
    int mNumEnemies = 0; // enemies, the boss included, stand at positions 0 .. mNumEnemies - 1
    bool mIsBossLevel = false;
    // The boss of this level, or null. It is in mObjects too, which owns it; held directly so that no enemy
    // standing before it in the list can ever be taken for it.
    Boss* mpBoss = nullptr;
    Difficulty mDifficulty = Difficulty::Normal; // what the level was populated for
    int mTick = 0;                               // ticks run in this level
    bool mSprayHeld = false; // the trigger was held in the tick before: an empty can is reported once per press
    AimAssist mAimAssist = AimAssist::Off; // the player's, or a demo's as it was recorded

    // The level's tally, counted by the rules where each thing happens, and what the level held as it was
    // populated (World/Tally.h reads them). No rule reads them back: they change nothing of play.
    int mSprays = 0;       // sprays made
    int mSpraysOnBugs = 0; // sprays that hit at least one bug
    int mBugsSprayed = 0;  // bugs sprayed dead, the boss among them
    int mMarkersTaken = 0;
    int mDamageTaken = 0; // the damage of every shot that hit the player
    int mBugsAtStart = 0; // the boss among them
    int mMarkersAtStart = 0;
    // The level was played with help (a load, a rewind, aim assist, a game speed under 100): its time is shown and
    // it counts as won, but it is never a best.
    bool mAssisted = false;

private:
    void PlayerFires();                   // the trigger, the gun's cadence and animation, the spray
    bool SprayEnemies(int damage);        // the player's shot at every enemy under the crosshair in range; any hit
    void EnemiesFire();                   // every enemy whose cadence allows fires one shot
    void AddEnemy(Enemy* enemy);          // at the front of the list, its shots scaled to the difficulty
    void ForgetEnemy(const Enemy* enemy); // counts it out before the list destroys it
    void Report(WorldEvent event);
    void ReportSound(WorldEventKind kind, Mix_Chunk* sound); // nothing for silence
    void ReportAskedSound(Character& character);             // what its last act asked for, if anything
    void CopyFrom(const World& other);
    // Every field, for the visitors that compare, hash, write and read (WorldText.cpp); a reader also makes the
    // objects it reads.
    void VisitState(FieldVisitor& visitor);
    void LookAtState(FieldVisitor& visitor) const; // the same for a visitor that only looks
    std::string CheckCounts() const;               // "" when the counts and the boss agree with the objects

    std::vector<Mix_Chunk*> mSounds;
    std::vector<WorldEvent> mEvents;
};
