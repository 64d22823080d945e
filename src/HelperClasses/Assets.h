// The game's asset tables: every picture, sound and song the levels use, by index. Map texture codes are
// Textures indices plus one.
#pragma once

#include "HelperClasses/PictureSize.h"

#include <array>
#include <string>

enum Textures {
    DorvWall,
    DorvCeiling,
    DorvWall2,
    DorvWall3,
    DorvWall4,
    DorvWall5,
    DorvWall6,
    DorvWall7,
    Ground,
    computer,
    computerFloor,
    computerCeiling,
    Comp4,
    Comp3,
    Comp2,
    caterpillar,
    caterpillarHurt,
    worm,
    wormHurt,
    cock,
    cockHurt,
    grasshopper,
    grasshopperHurt,
    mosquito,
    mosquitoHurt,
    spider,
    spiderHurt,
    wasp,
    waspHurt,
    geek,
    happy,
    loser,
    mad,
    nerd,
    surprised,
    mad2,
    geek2,
    nerd2,
    sad2,
    loser3,
    mad3,
    sad3,
    verysad3,
    why,
    die,
    gameover,
    breakpoint,
    GameLogo,
    UI,
    BlackMarker,
    BlueMarker,
    RedMarker,
    RaidBottle
};

enum GunTextures { Raid, RaidAnim1, RaidAnim2, RaidAnim3 };

enum Sounds {
    Absent,
    BossHit1,
    BossHit2,
    BossLaugh,
    Caterpillar,
    Cockroach,
    CockroachDeath,
    EatGuard,
    Geek,
    Grasshopper,
    Gugh,
    Hurt,
    InheritThis,
    Loser,
    MosqDeath,
    Mosquito,
    Nerd,
    PenCap,
    RaidPickup,
    Spray,
    SinkIn,
    Spider,
    StackOverflow,
    TestWrapper,
    TryCatch,
    TypeDeath,
    Urgh,
    Wasp,
    WaspDead,
    WHY,
    Worm,
    Worm2
};

enum Songs { DorvSong, BitFeel, DorvOkay, CallMe, Credits, DukeDorv, MachoBit, QuorvaneFeld, SoundDorv, TakeDorv };

static constexpr int kTextureSlots = RaidBottle + 2; // slot 53 has no enumerator and stays blank
static constexpr int kTextureSize = 64;              // world textures and sprites are kTextureSize square
static constexpr int kGunTextureSlots = RaidAnim3 + 1;
static constexpr int kGunWidth = 366;
static constexpr int kGunHeight = 342;
static constexpr int kHudWidth = kPictureWidth; // the bar spans the picture
static constexpr int kHudHeight = 150;
static constexpr int kHudPreparedHeight = 256; // the HUD slot is prepared larger than the bar it shows
static constexpr int kHudSideWidth = 200;      // a tile of the bar's sides, beyond the bar on a view wider than 4:3
static constexpr int kSharpFactor = 2;         // the sharp copies of the HUD's art are drawn this many times larger
static constexpr int kSoundSlots = Worm2 + 1;
static constexpr int kSongSlots = TakeDorv + 1;

// File of each slot, relative to the game's folder; null where a slot loads nothing (UI and slot 53). A table
// whose rows do not match its slots in number does not build.
extern const std::array<const char*, kTextureSlots> kTextureFiles;
extern const std::array<const char*, kGunTextureSlots> kGunTextureFiles;
extern const char* const kHudFile;
extern const char* const kHudWithoutKeysFile; // the same bar without the default keys' names, for rebound keys
extern const char* const kHudSideFile;        // kHudSideWidth x kHudHeight
// The sharp copy of a picture of the HUD or the gun: "Textures/UI/raid.png" has "Textures/UI/raid@2x.png".
std::string sharpFile(const std::string& file);
extern const std::array<const char*, kSoundSlots> kSoundFiles;
extern const std::array<const char*, kSongSlots> kSongFiles;
